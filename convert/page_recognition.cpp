/*
 * Decides which surveyed pages need their text read, and reads them on worker threads. Each worker
 * makes its own recogniser and opens its own copy of the PDF. It then takes pages one at a time
 * from a shared index, renders each in grey and judges what was read. Shared counters under one
 * mutex and condition variable let the job's thread show status and progress and pass the stop
 * request on. Kept pages and skip messages are gathered into the result after every worker has
 * been joined.
 */
#include "convert/page_recognition.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "extract/pdf_document.h"
#include "ocr/recognition_rules.h"
#include "ocr/text_recognizer.h"
#include "platform/strings.h"
#include "raster/page_render.h"

namespace malvo {

namespace {

// Placeholders until measured.
constexpr double kScanCover = 0.5;
constexpr int32_t kMaxCharactersOverScan = 20;
constexpr int32_t kMinGlyphsForEncodingTest = 20;
constexpr double kUnusableGlyphShare = 0.5;

/// Image data larger than this is not decoded for recognition: 200 million
/// pixels is an A3 page scanned at 1000 dots per inch.
constexpr int64_t kMaxRecognizedImagePixels = 200'000'000;
/// Pages are read at this resolution (lower for pages larger than the renderer's bound).
constexpr int kRecognitionDpi = 300;
/// Time one page may take to render and to read.
constexpr std::chrono::seconds kRenderTimeLimit{60};
constexpr std::chrono::seconds kRecognitionTimeLimit{180};
/// Pages read side by side at most (one recogniser each).
constexpr unsigned kMaxWorkers = 8;
/// How often the job looks at the stop flag and the workers' progress.
constexpr std::chrono::milliseconds kPollInterval{100};

/// Layout units per inch.
constexpr double kLayoutDpi = 108;

/// The recognised page in layout units of the page turned upright.
RecognizedPage ToLayout(const OcrPage& read, int dpi) {
  RecognizedPage page;
  page.turn = read.turn;
  page.monospaced = read.monospaced;
  // Scales recogniser pixels to layout units: at 300 dpi a word starting at x 600 lands at 600 *
  // 108 / 300 = 216.
  const double scale = kLayoutDpi / dpi;
  for (const OcrLine& line : read.lines) {
    RecognizedLine out;
    out.baseline = line.baseline * scale;
    out.size = line.size * scale;
    for (const OcrWord& word : line.words) {
      out.words.push_back({word.text, word.x0 * scale, word.x1 * scale});
      page.wordBoxes.push_back({word.x0 * scale, word.y0 * scale, word.x1 * scale, word.y1 * scale});
    }
    page.lines.push_back(std::move(out));
  }
  return page;
}

}  // namespace

ReadingVerdict JudgeReading(const OcrPage& page, const std::string& languages) {
  RecognizedTextEvidence evidence;
  // The evidence counts words over all lines; confidence and the doubtful share come straight from
  // the recogniser.
  for (const OcrLine& line : page.lines) evidence.words += static_cast<int>(line.words.size());
  evidence.meanConfidence = page.meanConfidence;
  evidence.doubtfulShare = page.doubtfulShare;
  // A page with no doubtful script counts as covered, so only a named script outside the languages
  // can yield kOtherScript.
  evidence.scriptCovered = page.doubtfulScript.empty() || LanguagesCoverScript(languages, page.doubtfulScript);
  switch (JudgeRecognizedText(evidence)) {
    case ERecognizedTextVerdict::kKeep: return {true, {}};
    case ERecognizedTextVerdict::kTooFewWords: return {false, {}};
    case ERecognizedTextVerdict::kOtherScript: return {false, ScriptAdvice(page.doubtfulScript, languages)};
    case ERecognizedTextVerdict::kLowConfidence:
      return {false, Format("its words were read with little confidence (%.0f of 100): if it is not in the recognition "
                    "languages (%s), choose its language with --ocr-lang",
                    static_cast<double>(page.meanConfidence), languages.c_str())};
  }
  return {false, {}};
}

bool PageNeedsRecognition(const PageTextSurvey& survey) {
  // Either test is enough. A cover of 0.8 with 5 characters over it is a scan. 20 of 40 glyphs
  // without Unicode (20 >= 0.5 * 40) is unusable text. Fewer than 20 glyphs never trigger the
  // encoding test.
  const bool scan = survey.pictureCover >= kScanCover && survey.charactersOverPicture < kMaxCharactersOverScan;
  const bool unusable = survey.glyphs >= kMinGlyphsForEncodingTest &&
                        survey.glyphsWithoutUnicode >= kUnusableGlyphShare * survey.glyphs;
  return scan || unusable;
}

std::string RecognitionObstacle(const PageTextSurvey& survey) {
  // The test is on the pixel count, but the message gives the width and height.
  if (survey.largestPicturePixels > kMaxRecognizedImagePixels) {
    return Format("its image of %d x %d pixels is too large to read", survey.largestImageWidth,
                  survey.largestImageHeight);
  }
  return {};
}

std::vector<const PageTextSurvey*> PagesToRecognize(const std::vector<PageTextSurvey>& surveys, int32_t mode,
                                                    const CConvertPara& para) {
  std::vector<const PageTextSurvey*> pages;
  // Without kOcrNever, pages outside the selection are still dropped unless kAllPages is set. The
  // pointers refer into `surveys`, which must outlive the returned list.
  if (mode == kOcrNever) return pages;
  for (const PageTextSurvey& survey : surveys) {
    if (!(para.pageFlags & kAllPages) && !para.IsPageSelected(survey.page)) continue;
    if (mode == kOcrAlways || PageNeedsRecognition(survey)) pages.push_back(&survey);
  }
  return pages;
}

std::string RecognitionLanguagesOf(const CConvertPara& para) {
  if (!para.ocrLanguages.empty()) return para.ocrLanguages;
  // The preference's code is used only when its data is installed, so a Language without installed
  // data falls back to English.
  const std::string code = RecognitionCodeOf(para.preferences.language);
  const std::vector<std::string> installed = InstalledRecognitionLanguages();
  if (!code.empty() && std::find(installed.begin(), installed.end(), code) != installed.end()) return code;
  return "eng";
}

RecognitionResult RecognizePages(const std::string& pdfPath, const std::string& ownerPassword,
                                 const std::string& userPassword, const std::vector<const PageTextSurvey*>& pages,
                                 int32_t pageCount, CConvertPara& para) {
  RecognitionResult result;
  // An empty list returns at once, before the languages are checked or any thread is started.
  if (pages.empty()) return result;
  const std::string languages = RecognitionLanguagesOf(para);
  if (std::string problem = CheckRecognitionLanguages(languages); !problem.empty()) {
    result.unavailable = "Scanned pages are converted as pictures: " + problem + ".";
    return result;
  }

  // Shared between the workers and this thread.
  std::mutex mutex;
  std::condition_variable changed;
  size_t next = 0;     // the next page to take
  size_t done = 0;     // pages finished
  int32_t started = 0; // the page taken last, for the status line
  std::string failure; // why a recogniser could not be made
  size_t active = 0;   // workers still running
  std::vector<std::pair<int32_t, std::string>> skippedPages;

  auto read = [&] {
    std::string error;
    // Recogniser and PDF are made before the lock is taken, so workers build them side by side. A
    // worker whose setup failed still takes no page.
    std::unique_ptr<ITextRecognizer> recognizer = CreateTextRecognizer(languages, &error);
    EPdfError pdfError = EPdfError::kNone;
    std::unique_ptr<CPdfDocument> pdf = CPdfDocument::Open(pdfPath, ownerPassword, userPassword, &pdfError);
    while (true) {
      const PageTextSurvey* survey = nullptr;
      {
        std::lock_guard<std::mutex> lock(mutex);
        // The stop flag is read here under the lock, so no new page is taken after a stop. A page
        // already taken finishes or is cut short by the flag passed to render and recognise.
        if (next >= pages.size() || para.stopRequested) return;
        if (!recognizer || !pdf) {
          // Only the first failure is kept. A missing recogniser reports its error; otherwise the
          // PDF's error is described.
          if (failure.empty()) failure = recognizer ? DescribePdfError(pdfError) : error;
          return;
        }
        survey = pages[next++];
        started = survey->page;
      }
      // Wakes the job's thread so that the status line shows the page just taken.
      changed.notify_all();
      std::string skipped = RecognitionObstacle(*survey);
      std::optional<RecognizedPage> recognized;
      if (skipped.empty()) {
        CGreyPage picture;
        switch (RenderPageGrey(pdf->Engine(), survey->page, kRecognitionDpi, &para.stopRequested,
                               kRenderTimeLimit, picture)) {
          case ERenderOutcome::kDone: {
            const GreyImage image{picture.pixels.data(), picture.width, picture.height, picture.stride, picture.dpi};
            OcrPage page = recognizer->Recognize(image, &para.stopRequested, kRecognitionTimeLimit);
            if (page.outcome == EOcrOutcome::kTimedOut) {
              skipped = "reading its text took too long";
            } else if (page.outcome == EOcrOutcome::kFailed) {
              skipped = "its picture could not be read";
            } else if (page.outcome == EOcrOutcome::kDone) {
              ReadingVerdict verdict = JudgeReading(page, languages);
              if (verdict.keep) recognized = ToLayout(page, picture.dpi);
              skipped = std::move(verdict.why);
            }
            break;
          }
          case ERenderOutcome::kTooLarge: skipped = "the page is too large to read"; break;
          case ERenderOutcome::kTimedOut: skipped = "drawing the page took too long"; break;
          case ERenderOutcome::kFailed: skipped = "the page could not be drawn"; break;
          // A stopped render leaves `skipped` empty, so the page gets no message.
          case ERenderOutcome::kStopped: break;
        }
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++done;
        if (recognized) result.pages.emplace(survey->page, std::move(*recognized));
        // Skip messages are dropped once a stop is requested, so pages cut short are not reported
        // as unreadable.
        if (!skipped.empty() && !para.stopRequested) skippedPages.emplace_back(survey->page, skipped);
      }
      changed.notify_all();
    }
  };

  auto work = [&] {
    read();
    {
      std::lock_guard<std::mutex> lock(mutex);
      --active;
    }
    changed.notify_all();
  };

  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // At least one worker, since `pages` is not empty here. There are never more workers than pages,
  // cores or eight.
  const size_t workers = std::min<size_t>({cores, kMaxWorkers, pages.size()});
  std::vector<std::thread> threads;
  threads.reserve(workers);
  // `active` is set before any thread starts, so the loop below cannot see 0 before the workers
  // have run.
  active = workers;
  for (size_t i = 0; i < workers; ++i) threads.emplace_back(work);

  int32_t shown = 0;
  // SIZE_MAX differs from any real count, so the first pass always reports progress, 0 included.
  size_t shownDone = SIZE_MAX;
  while (true) {
    int32_t page = 0;
    size_t finished = 0;
    bool over = false;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // Wakes on any change or after the poll interval, so StopCheck is asked at least that often.
      changed.wait_for(lock, kPollInterval);
      page = started;
      finished = done;
      over = active == 0;
    }
    if (page != shown && page != 0) {
      shown = page;
      para.ShowStatus(Format("Recognising text on page %d of %d", page, pageCount));
    }
    if (finished != shownDone) {
      shownDone = finished;
      // Whole percent of pages done: 3 of 8 gives 300 / 8 = 37.
      para.SetProgress(static_cast<int32_t>(finished * 100 / pages.size()));
    }
    // Asked here, on the job's thread: a front end may hold the job while it asks the user.
    if (para.StopCheck()) para.stopRequested = 1;
    if (over || para.stopRequested) break;
  }
  // After a stop the workers end once their current page returns, so joining waits at most for
  // those pages.
  for (std::thread& thread : threads) thread.join();
  result.stopped = para.stopRequested != 0;
  // A failed worker does not hide the pages other workers read; the notice appears only when
  // nothing was read.
  if (!failure.empty() && result.pages.empty()) {
    result.unavailable = "Scanned pages are converted as pictures: " + failure + ".";
  }
  // Sorting the pairs puts the messages in page order, whatever order the workers finished in.
  std::sort(skippedPages.begin(), skippedPages.end());
  for (const auto& [page, why] : skippedPages) {
    result.skipped.push_back(Format("page %d: text not recognised: %s", page, why.c_str()));
  }
  return result;
}

}  // namespace malvo
