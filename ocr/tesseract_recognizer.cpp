// Text recognition through Tesseract's C++ interface.
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ocr/recognition_rules.h"
#include "ocr/text_recognizer.h"

namespace malvo {

namespace {

/// Font size in ascender heights above the baseline plus descender depths
/// below it (Tesseract's row height and descenders).
constexpr double kSizePerRowExtent = 1.0;
/// At most this many times the tallest word's box: the capital height of
/// Helvetica and Times is 0.72 of the size. A form's line of capitals at
/// 10.4 points was given 16 points by the row's extent.
constexpr double kSizePerTallestWord = 1 / 0.72;
/// Orientation detection below this confidence is not trusted (Tesseract
/// calls 15 reasonably confident).
constexpr float kMinTurnConfidence = 2;

/// The code points of UTF-8 text; a malformed sequence is skipped.
std::u32string DecodeUtf8(const char* text) {
  std::u32string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    const unsigned lead = *p;
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0) {
      ++p;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    int i = 1;
    for (; i < length && (p[i] & 0xC0) == 0x80; ++i) c = (c << 6) | (p[i] & 0x3F);
    if (i == length) out.push_back(c);
    p += i;
  }
  return out;
}

/// A word's box in pixels.
struct CBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

/// A grey picture of its own, turned by quarter turns.
struct COwnedGrey {
  std::vector<uint8_t> pixels;
  GreyImage image;
};

/// `image` turned clockwise by `turn` degrees (90, 180 or 270).
COwnedGrey Turned(const GreyImage& image, int turn) {
  COwnedGrey out;
  const int w = image.width;
  const int h = image.height;
  const bool swap = turn == 90 || turn == 270;
  const int ow = swap ? h : w;
  const int oh = swap ? w : h;
  out.pixels.resize(static_cast<size_t>(ow) * static_cast<size_t>(oh));
  for (int y = 0; y < oh; ++y) {
    uint8_t* row = &out.pixels[static_cast<size_t>(y) * static_cast<size_t>(ow)];
    for (int x = 0; x < ow; ++x) {
      int sx = x;
      int sy = y;
      switch (turn) {
        case 90: sx = y; sy = h - 1 - x; break;
        case 180: sx = w - 1 - x; sy = h - 1 - y; break;
        case 270: sx = w - 1 - y; sy = x; break;
        default: break;
      }
      row[x] = image.pixels[static_cast<size_t>(sy) * static_cast<size_t>(image.stride) + static_cast<size_t>(sx)];
    }
  }
  out.image = GreyImage{out.pixels.data(), ow, oh, ow, image.dpi};
  return out;
}

/// What the monitor's cancel function looks at.
struct CCancelState {
  const std::atomic<int32_t>* stop = nullptr;
};

bool CancelRequested(void* data, int /*words*/) {
  const auto* state = static_cast<const CCancelState*>(data);
  return state->stop != nullptr && state->stop->load() != 0;
}

class CTesseractRecognizer : public ITextRecognizer {
 public:
  bool Init(const std::string& languages, std::string* error) {
    // Tesseract's diagnostics are not the user's business.
    api_.SetVariable("debug_file", "/dev/null");
    if (api_.Init(nullptr, languages.c_str(), tesseract::OEM_DEFAULT) != 0) {
      if (error != nullptr) *error = "the text recognition data for '" + languages + "' cannot be loaded";
      return false;
    }
    api_.SetPageSegMode(tesseract::PSM_AUTO);
    return true;
  }

  OcrPage Recognize(const GreyImage& image, const std::atomic<int32_t>* stop,
                    std::chrono::milliseconds timeLimit) override {
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    // Pages are read side by side, one a core: the engine's own threads (a
    // team of four per layer) would only contend with the other pages' and
    // spin. Settings of the calling thread.
    omp_set_dynamic(1);
    omp_set_num_threads(1);
    int sideways = 0;
    std::vector<CBox> confident;
    OcrPage page = Read(image, stop, deadline, &sideways, &confident);
    if (page.outcome != EOcrOutcome::kDone) return page;
    int words = 0;
    for (const OcrLine& line : page.lines) words += static_cast<int>(line.words.size());
    // Lines that run down or up the picture are read on the picture set
    // upright, as lines across it: as read they cannot be placed.
    if (sideways == 0 && !ShouldCheckOrientation(words, page.meanConfidence)) {
      IdentifyDoubtfulScript(image, confident, page);
      return page;
    }
    int turn = DetectTurn(image);
    std::vector<int> turns;
    if (sideways != 0 && turn != 90 && turn != 270) {
      turns = {90, 270};
    } else if (turn != 0) {
      turns = {turn};
    }
    const double uprightScore = page.meanConfidence * words;
    OcrPage best = std::move(page);
    std::vector<CBox> bestConfident = std::move(confident);
    double bestTurnedScore = -1;
    for (int candidate : turns) {
      COwnedGrey turned = Turned(image, candidate);
      std::vector<CBox> turnedConfident;
      OcrPage other = Read(turned.image, stop, deadline, nullptr, &turnedConfident);
      if (other.outcome != EOcrOutcome::kDone) return other;
      double score = 0;
      for (const OcrLine& line : other.lines) score += other.meanConfidence * static_cast<double>(line.words.size());
      if (score > bestTurnedScore && TurnedReadingWins(score, uprightScore, sideways != 0)) {
        best = std::move(other);
        best.turn = candidate;
        bestConfident = std::move(turnedConfident);
        bestTurnedScore = score;
      }
    }
    IdentifyDoubtfulScript(image, bestConfident, best);
    return best;
  }

 private:
  /// Orientation and script detection, made when first needed; null when its data is missing.
  tesseract::TessBaseAPI* Osd() {
    if (!osdReady_) {
      osdReady_ = true;
      osd_ = std::make_unique<tesseract::TessBaseAPI>();
      osd_->SetVariable("debug_file", "/dev/null");
      if (osd_->Init(nullptr, "osd", tesseract::OEM_DEFAULT) != 0) osd_.reset();
    }
    return osd_.get();
  }

  /// Sets `page.doubtfulScript` to the script that script detection sees
  /// in the doubtful words of `page`, read from `image` turned by
  /// `page.turn`: the words read well (`confident`, in the turned picture)
  /// are painted white first, so that only what could not be read is judged.
  void IdentifyDoubtfulScript(const GreyImage& image, const std::vector<CBox>& confident, OcrPage& page) {
    if (!ShouldIdentifyScript(page.doubtfulShare) || Osd() == nullptr) return;
    COwnedGrey rest = Turned(image, page.turn);
    for (const CBox& box : confident) {
      const int x0 = std::clamp(box.x0, 0, rest.image.width);
      const int x1 = std::clamp(box.x1, 0, rest.image.width);
      const int y0 = std::clamp(box.y0, 0, rest.image.height);
      const int y1 = std::clamp(box.y1, 0, rest.image.height);
      for (int y = y0; y < y1; ++y) {
        std::fill_n(&rest.pixels[static_cast<size_t>(y) * static_cast<size_t>(rest.image.stride) +
                                 static_cast<size_t>(x0)],
                    x1 - x0, uint8_t{255});
      }
    }
    osd_->SetPageSegMode(tesseract::PSM_OSD_ONLY);
    osd_->SetImage(rest.pixels.data(), rest.image.width, rest.image.height, 1, rest.image.stride);
    osd_->SetSourceResolution(rest.image.dpi);
    int degrees = 0;
    float confidence = 0;
    const char* script = nullptr;
    float scriptConfidence = 0;
    if (osd_->DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence) && script != nullptr) {
      page.doubtfulScript = script;
    }
    osd_->Clear();
  }

  /// Clockwise degrees that set the picture upright; 0 when unsure.
  int DetectTurn(const GreyImage& image) {
    if (Osd() == nullptr) return 0;
    osd_->SetPageSegMode(tesseract::PSM_OSD_ONLY);
    osd_->SetImage(image.pixels, image.width, image.height, 1, image.stride);
    osd_->SetSourceResolution(image.dpi);
    int degrees = 0;
    float confidence = 0;
    const char* script = nullptr;
    float scriptConfidence = 0;
    const bool found = osd_->DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence);
    osd_->Clear();
    if (!found || confidence < kMinTurnConfidence) return 0;
    // The picture is turned clockwise by `degrees`; turning it on by the rest of a full turn sets it upright.
    return (360 - degrees) % 360;
  }

  /// Reads `image`. `sideways` (may be null) receives the clockwise turn
  /// that would set most of the words upright, when the engine found them turned.
  OcrPage Read(const GreyImage& image, const std::atomic<int32_t>* stop,
               std::chrono::steady_clock::time_point deadline, int* sideways, std::vector<CBox>* confident) {
    OcrPage page;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      page.outcome = EOcrOutcome::kTimedOut;
      return page;
    }
    api_.SetImage(image.pixels, image.width, image.height, 1, image.stride);
    api_.SetSourceResolution(image.dpi);
    CCancelState cancel{stop};
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &CancelRequested;
    monitor.cancel_this = &cancel;
    monitor.set_deadline_msecs(static_cast<int32_t>(std::min<int64_t>(left.count(), INT32_MAX)));
    const int status = api_.Recognize(&monitor);
    if (CancelRequested(&cancel, 0)) {
      page.outcome = EOcrOutcome::kStopped;
    } else if (monitor.deadline_exceeded()) {
      page.outcome = EOcrOutcome::kTimedOut;
    } else if (status != 0) {
      page.outcome = EOcrOutcome::kFailed;
    }
    if (page.outcome != EOcrOutcome::kDone) {
      api_.Clear();
      return page;
    }
    Collect(page, sideways, confident);
    api_.Clear();
    return page;
  }

  /// The words of the last recognition, line by line; `confident` receives
  /// the boxes of the words that are not doubtful.
  void Collect(OcrPage& page, int* sideways, std::vector<CBox>* confident) {
    std::unique_ptr<tesseract::ResultIterator> it(api_.GetIterator());
    if (!it) return;
    double confidenceSum = 0;
    int kept = 0;
    OcrLine* line = nullptr;
    // Words of three letters or more, and those of them taller than wide:
    // lines read down or up the picture.
    int longWords = 0;
    int tallWords = 0;
    // Area of all words, and of those read with little confidence.
    double wordArea = 0;
    double doubtfulArea = 0;
    do {
      if (it->Empty(tesseract::RIL_WORD)) continue;
      if (line == nullptr || it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
        page.lines.emplace_back();
        line = &page.lines.back();
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
        it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom);
        if (it->Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2) && x2 != x1) {
          const double middle = (left + right) / 2.0;
          line->baseline = y1 + (y2 - y1) * (middle - x1) / static_cast<double>(x2 - x1);
        } else {
          line->baseline = bottom;
        }
        float rowHeight = 0, descenders = 0, ascenders = 0;
        it->RowAttributes(&rowHeight, &descenders, &ascenders);
        line->size = kSizePerRowExtent * (rowHeight - descenders);
        if (!(line->size > 0)) line->size = bottom - top;
        line->tallestWord = 0;
      }
      std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
      if (!text || text[0] == '\0') continue;
      OcrWord word;
      word.text = DecodeUtf8(text.get());
      if (word.text.empty()) continue;
      word.confidence = it->Confidence(tesseract::RIL_WORD);
      it->BoundingBox(tesseract::RIL_WORD, &word.x0, &word.y0, &word.x1, &word.y1);
      if (word.text.size() >= 3) {
        ++longWords;
        if (word.y1 - word.y0 > word.x1 - word.x0) ++tallWords;
      }
      const double area = static_cast<double>(std::max(0, word.x1 - word.x0)) * std::max(0, word.y1 - word.y0);
      wordArea += area;
      if (IsDoubtfulWord(word.confidence)) {
        doubtfulArea += area;
      } else {
        confident->push_back({word.x0, word.y0, word.x1, word.y1});
      }
      if (!IsRecognizedWordKept(word.confidence)) continue;
      confidenceSum += word.confidence;
      ++kept;
      line->tallestWord = std::max(line->tallestWord, word.y1 - word.y0);
      line->words.push_back(std::move(word));
    } while (it->Next(tesseract::RIL_WORD));
    std::erase_if(page.lines, [](const OcrLine& l) { return l.words.empty(); });
    // The row's extent is the engine's guess; in forms and tables it takes in
    // rules and boxes. No face is larger than its capitals make it.
    for (OcrLine& l : page.lines) {
      if (l.tallestWord > 0) l.size = std::min(l.size, kSizePerTallestWord * l.tallestWord);
    }
    page.monospaced = Monospaced(page);
    if (sideways != nullptr) *sideways = LooksSideways(longWords, tallWords) ? 1 : 0;
    page.meanConfidence = kept > 0 ? static_cast<float>(confidenceSum / kept) : 0;
    page.doubtfulShare = wordArea > 0 ? doubtfulArea / wordArea : 0;
  }

  static bool Monospaced(const OcrPage& page) {
    std::vector<double> pitches;
    for (const OcrLine& line : page.lines) {
      for (const OcrWord& word : line.words) {
        const int letters = static_cast<int>(word.text.size());
        if (CountsForPitch(letters, word.confidence)) pitches.push_back((word.x1 - word.x0) / (letters - 0.2));
      }
    }
    if (pitches.empty()) return false;
    double sum = 0;
    for (double p : pitches) sum += p;
    const double mean = sum / static_cast<double>(pitches.size());
    double squares = 0;
    for (double p : pitches) squares += (p - mean) * (p - mean);
    const double spread = mean > 0 ? std::sqrt(squares / static_cast<double>(pitches.size())) / mean : 1;
    return LooksMonospaced(static_cast<int>(pitches.size()), spread);
  }

  tesseract::TessBaseAPI api_;
  std::unique_ptr<tesseract::TessBaseAPI> osd_;  ///< orientation detection, made when first needed
  bool osdReady_ = false;
};

}  // namespace

bool TextRecognitionBuiltIn() { return true; }

std::unique_ptr<ITextRecognizer> CreateTextRecognizer(const std::string& languages, std::string* error) {
  if (std::string problem = CheckRecognitionLanguages(languages); !problem.empty()) {
    if (error != nullptr) *error = problem;
    return nullptr;
  }
  auto recognizer = std::make_unique<CTesseractRecognizer>();
  if (!recognizer->Init(languages, error)) return nullptr;
  return recognizer;
}

}  // namespace malvo
