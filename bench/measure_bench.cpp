// Speed of word measurement (model/text_measure.cpp on the fontconfig and
// FreeType service): a million words of a realistic mix of lengths, faces,
// sizes and styles, measured once with cold caches and once warm. Prints words
// per second; run it from a Release build.
//
// With --intermediate FILE.xml it instead measures every word of every page of
// a conversion's intermediate document in its RTF face, at the element's size
// and one point smaller (as fitting a line does), and prints the seconds spent
// measuring, which bench/run_bench.py sets against the whole conversion.

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fonts/system_font_service.h"
#include "model/rtf_document_model.h"
#include "model/rtf_xml_parse.h"
#include "model/text_measure.h"

namespace {

using namespace malvo;
using Clock = std::chrono::steady_clock;

constexpr int kWords = 1'000'000;
constexpr int kWordsPerElement = 1000;
constexpr int kWordsPerLine = 20;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

/// A word of `length` letters in the proportions of English text, sometimes
/// capitalised, sometimes with punctuation or a character above 256.
std::string MakeWord(std::mt19937& random, int length) {
  static const std::string kLetters = "eeeeeeeeeeeetttttttttaaaaaaaaooooooooiiiiiiinnnnnnnsssssshhhhhhrrrrrrdddllluuccmmwwffggyyppbbvkjxqz";
  std::string word;
  for (int i = 0; i < length; ++i) word += kLetters[random() % kLetters.size()];
  if (random() % 8 == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
  if (random() % 10 == 0) word += (random() % 2) ? "," : ".";
  if (random() % 200 == 0) word += "\\uc1\\u8364X";
  return word;
}

struct Sample {
  TRtfWord<void>* word;  ///< owned by its element
  int size;
  const char* face;
};

double MeasureAll(const std::vector<Sample>& samples, int64_t& checksum) {
  Clock::time_point start = Clock::now();
  for (const Sample& s : samples) checksum += MeasureText(*s.word, s.size, s.face).cx;
  return Seconds(start);
}

/// Measures the words of every page of an intermediate document; prints the
/// measuring time alone (reading is not counted).
int MeasureIntermediate(const char* path) {
  CSystemFontService service;
  SetFontService(&service);
  CRtfDocumentModel document;
  document.reader = std::make_unique<CRtfXmlParse>(path);
  if (!document.reader->ReadFonts(&document)) {
    std::fprintf(stderr, "measure_bench: cannot read %s\n", path);
    return 1;
  }
  double measuring = 0;
  int64_t words = 0;
  int64_t checksum = 0;
  for (int n = 1;; ++n) {
    document.page = std::make_unique<CRtfPage>(&document, n);
    if (!document.reader->ReadPage(&document, n) || !document.page->textStore) break;
    Clock::time_point start = Clock::now();
    for (CRtfXmlText* element : document.page->textStore->flowing) {
      const TRtfFontData<void>* entry = FindEntryByNumber(document.fontTable, element->fontIndex);
      if (entry == nullptr) continue;
      for (TRtfWord<void>* word : element->words) {
        checksum += MeasureText(*word, element->fontSize, entry->name).cx;
        checksum += MeasureText(*word, element->fontSize - 1, entry->name).cx;
        ++words;
      }
    }
    measuring += Seconds(start);
  }
  document.page.reset();
  SetFontService(nullptr);
  std::printf("measured %lld words twice in %.3f s (checksum %lld)\n", static_cast<long long>(words), measuring,
              static_cast<long long>(checksum));
  std::printf("measuring seconds: %.6f\n", measuring);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--intermediate") return MeasureIntermediate(argv[2]);

  static const char* kFaces[] = {"Times New Roman", "Times New Roman", "Arial", "Arial", "Helvetica",
                                 "Calibri",         "Courier New",     "Cambria", "Symbol", "Unknown Face"};
  static const int kSizes[] = {8, 9, 9, 10, 10, 10, 11, 11, 12, 12, 14, 18, 24};
  static const int kLengths[] = {1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 7, 7, 8, 9, 10, 12, 14};

  std::mt19937 random(42);
  std::vector<std::unique_ptr<CRtfXmlText>> elements;
  std::vector<Sample> samples;
  samples.reserve(kWords);
  for (int i = 0; i < kWords; ++i) {
    if (i % kWordsPerElement == 0) elements.push_back(std::make_unique<CRtfXmlText>());
    TRtfWord<void>* word = elements.back()->AddWord();
    word->text = MakeWord(random, kLengths[random() % std::size(kLengths)]);
    int styleRoll = static_cast<int>(random() % 10);
    word->style = styleRoll < 2 ? kStyleBold : styleRoll < 3 ? kStyleItalic : 0;
    samples.push_back({word, kSizes[random() % std::size(kSizes)], kFaces[random() % std::size(kFaces)]});
  }

  Clock::time_point start = Clock::now();
  CSystemFontService service;
  SetFontService(&service);
  service.HasFace("Arial");  // loads fontconfig's list of families
  double startup = Seconds(start);

  int64_t checksum = 0;
  double cold = MeasureAll(samples, checksum);
  double warm = MeasureAll(samples, checksum);

  // A line of a corrupt font size that never fits shrinks from 65535 down to 6.
  CRtfDocumentModel document;
  CRtfXmlText line;
  for (int i = 0; i < kWordsPerLine; ++i) line.AddWord()->text = MakeWord(random, 5);
  line.fontSize = 65535;
  line.SetRect(0, 0, -1, 10);
  start = Clock::now();
  int fitted = FitFontSize(&document, &line);
  double shrink = Seconds(start);
  SetFontService(nullptr);

  std::printf("font service start (fontconfig, family list): %8.1f ms\n", startup * 1e3);
  std::printf("%d words, cold caches: %10.0f words/s (%6.0f ns/word)\n", kWords, kWords / cold, cold * 1e9 / kWords);
  std::printf("%d words, warm caches: %10.0f words/s (%6.0f ns/word)\n", kWords, kWords / warm, warm * 1e9 / kWords);
  std::printf("fit of a %d-word line from size 65535 to %d: %8.1f ms\n", kWordsPerLine, fitted, shrink * 1e3);
  std::printf("(checksum %lld)\n", static_cast<long long>(checksum));
  return 0;
}
