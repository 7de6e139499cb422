// Tests of ocr/: the languages offered and installed, the rules on
// recognised text, and Tesseract reading a page drawn by the PDF engine
// (raster/page_render.cpp), upright and turned.

#include "ocr/text_recognizer.h"

#include <gtest/gtest.h>

#include <PDFDoc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "extract/pdf_document.h"
#include "ocr/recognition_rules.h"
#include "raster/page_render.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

const fs::path kScans = fs::path(MALVO_TEST_DATA) / "scans";

TEST(RecognitionLanguagesTest, NamesAndCodes) {
  // The first row of the language table must be English, code eng. The name lookup ignores case
  // ("english" gives eng), and a name the table lacks gives an empty code.
  EXPECT_EQ(RecognitionLanguageTable().front().code, std::string("eng"));
  EXPECT_EQ(RecognitionCodeOf("German"), "deu");
  EXPECT_EQ(RecognitionCodeOf("english"), "eng");
  EXPECT_EQ(RecognitionCodeOf("Klingon"), "");
  // Without text recognition built in, even "eng" must be reported as a problem. The rest needs
  // installed data, so the test stops here.
  if (!TextRecognitionBuiltIn()) {
    EXPECT_NE(CheckRecognitionLanguages("eng"), "");
    return;
  }
  EXPECT_EQ(CheckRecognitionLanguages("eng"), "");
  EXPECT_EQ(CheckRecognitionLanguages("eng+deu"), "");
  // The trailing plus makes an empty language, which the message shows as "(empty)" after xyz, in
  // the order written. Only the start of the message is compared, because the installed list that
  // follows depends on the machine.
  const std::string problem = CheckRecognitionLanguages("eng+xyz+");
  EXPECT_EQ(problem.rfind("text recognition language not installed: xyz, (empty) (installed: ", 0), 0u) << problem;
  const std::vector<std::string> installed = InstalledRecognitionLanguages();
  // The orientation data may be installed beside the languages, but it must never be offered as
  // one of them.
  EXPECT_EQ(std::count(installed.begin(), installed.end(), "osd"), 0) << "orientation data is no language";
}

// The settings offer a language only where its data is installed; the
// install script brings the data of every language they may offer.
TEST(RecognitionLanguagesTest, InstallScriptBringsEveryLanguage) {
  // The install script lies two folders above the test data root. If it is not found the text
  // stays empty, and the assertion below stops the test.
  std::ifstream script(fs::path(MALVO_TEST_DATA) / ".." / ".." / "scripts" / "install-deps.sh");
  const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  for (const RecognitionLanguage& language : RecognitionLanguageTable()) {
    const size_t at = text.find(language.package);
    ASSERT_NE(at, std::string::npos) << language.package;
    // The byte after the package name must be a blank or a line end. A name found only as the
    // start of a longer package name therefore does not count.
    const char after = text[at + std::string(language.package).size()];
    EXPECT_TRUE(after == ' ' || after == '\n') << language.package;
  }
  // The orientation package has no row in the language table, so it is looked for on its own.
  EXPECT_NE(text.find("tesseract-ocr-osd"), std::string::npos);
}

TEST(RecognitionRulesTest, Thresholds) {
  struct Case {
    int words;
    float confidence;
    bool check;
  };
  // Orientation is checked when there are fewer than 10 words or the confidence is below 60. The
  // rows sit on each side of both bars: 9 against 10 words, 59.9 against 60.
  constexpr Case kCases[] = {
      {9, 90, true},    // few words: maybe a turned page
      {10, 90, false},  // enough confident words
      {10, 59.9f, true},
      {10, 60, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ShouldCheckOrientation(c.words, c.confidence), c.check) << c.words << " words at " << c.confidence;
  }
  // With a first argument of 100, a second of 85 counts as sideways and 84 does not. Zero and zero
  // is never sideways.
  EXPECT_TRUE(LooksSideways(100, 85));
  EXPECT_FALSE(LooksSideways(100, 84));
  EXPECT_FALSE(LooksSideways(0, 0));
  // With the third argument true, 80 against 100 wins and 79 does not. With it false, the turned
  // reading must beat 150 against 100, so 151 wins and 150 does not.
  EXPECT_TRUE(TurnedReadingWins(80, 100, true));
  EXPECT_FALSE(TurnedReadingWins(79, 100, true));
  EXPECT_FALSE(TurnedReadingWins(150, 100, false));
  EXPECT_TRUE(TurnedReadingWins(151, 100, false));
  // Fixed-pitch text: the spread of the width per letter, over enough words.
  EXPECT_TRUE(LooksMonospaced(20, 0.06));
  EXPECT_FALSE(LooksMonospaced(20, 0.061));
  EXPECT_FALSE(LooksMonospaced(19, 0.01));
  // A word counts toward the pitch only with at least 4 letters and a confidence of at least 60.
  EXPECT_TRUE(CountsForPitch(4, 60));
  EXPECT_FALSE(CountsForPitch(3, 90));
  EXPECT_FALSE(CountsForPitch(4, 59.9f));
  // Words below a confidence of 20 are dropped and 20 itself is kept.
  EXPECT_FALSE(IsRecognizedWordKept(19.9f));
  EXPECT_TRUE(IsRecognizedWordKept(20));
}

TEST(RecognitionRulesTest, TextIsKeptOnlyWhereTheLanguagesReadIt) {
  using V = ERecognizedTextVerdict;
  struct Case {
    int words;
    float confidence;
    double doubtful;
    bool covered;
    V verdict;
    const char* what;
  };
  // The rows fix the order of the checks. Fewer than 3 words gives kTooFewWords before anything
  // else, as the last row shows despite a doubtful share of 0.9. A share of 0.3 or more in a
  // script the languages do not cover gives kOtherScript, even at a confidence of 50.1. When the
  // script is covered, the share does not matter and only confidence below 60 gives
  // kLowConfidence.
  constexpr Case kCases[] = {
      {2, 95, 0, true, V::kTooFewWords, "two words in a photo"},
      {3, 95, 0, true, V::kKeep, "three words read well"},
      {100, 59.9f, 0.1, true, V::kLowConfidence, "read badly"},
      {100, 60, 0.1, true, V::kKeep, "read well enough"},
      {100, 70.8f, 0.299, false, V::kKeep, "a little of another script: the rest is kept"},
      {100, 70.8f, 0.3, false, V::kOtherScript, "English under Chinese lines"},
      {240, 50.1f, 0.876, false, V::kOtherScript, "Chinese read as English: the script is named"},
      {83, 74.7f, 0.603, true, V::kKeep, "doubtful words of the languages' own script (turned text boxes)"},
      {83, 55, 0.603, true, V::kLowConfidence, "doubtful in its own script and read badly"},
      {2, 40, 0.9, false, V::kTooFewWords, "too few words to tell anything"},
  };
  for (const Case& c : kCases) {
    // The brace list fills the judged fields in order: words, confidence, doubtful share, covered.
    EXPECT_EQ(JudgeRecognizedText({c.words, c.confidence, c.doubtful, c.covered}), c.verdict) << c.what;
  }
  // Both bars match the verdict table: a word below 60 is doubtful, and script detection starts at
  // the same 0.3 share that gives kOtherScript.
  EXPECT_TRUE(IsDoubtfulWord(59.9f));
  EXPECT_FALSE(IsDoubtfulWord(60));
  EXPECT_FALSE(ShouldIdentifyScript(0.299));
  EXPECT_TRUE(ShouldIdentifyScript(0.3));
}

TEST(RecognitionLanguagesTest, ScriptsTheLanguagesRead) {
  struct Case {
    const char* languages;
    const char* script;
    bool covered;
  };
  // A plus-joined list covers a script when any of its languages does (eng+chi_sim reads Han). The
  // Common script counts as read by eng. An empty list covers nothing.
  constexpr Case kCases[] = {
      {"eng", "Latin", true},          {"eng+deu", "Latin", true},       {"eng", "Common", true},
      {"deu", "Fraktur", true},        {"eng", "Han", false},            {"eng+chi_sim", "Han", true},
      {"chi_tra", "Han", true},        {"jpn", "Han", true},             {"jpn", "Japanese", true},
      {"chi_sim", "Latin", false},     {"kor", "Hangul", true},          {"kor", "Korean", true},
      {"eng", "Korean", false},        {"rus", "Cyrillic", true},        {"eng+deu", "Cyrillic", false},
      {"ell", "Greek", true},          {"", "Latin", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(LanguagesCoverScript(c.languages, c.script), c.covered) << c.languages << " / " << c.script;
  }
}

// The advice names the Debian package of a language whose data is missing,
// and only the --ocr-lang choice where it is installed.
TEST(RecognitionLanguagesTest, ScriptAdviceSaysWhatToInstallAndChoose) {
  if (!TextRecognitionBuiltIn()) GTEST_SKIP() << "built without text recognition";
  test::CTempFolder data;
  // setenv changes the whole test process, and it may overwrite what getenv returned. The old
  // value is therefore copied first, then put back or removed before the expectations run.
  const char* saved = std::getenv("TESSDATA_PREFIX");
  const std::string restore = saved != nullptr ? saved : "";
  // Each file holds just "x". The advice below changes only as these files are removed, one after
  // another.
  for (const char* file : {"eng.traineddata", "chi_sim.traineddata", "chi_tra.traineddata"}) {
    std::ofstream(fs::path(data.Path()) / file) << "x";
  }
  setenv("TESSDATA_PREFIX", data.Path().c_str(), 1);
  const std::string installed = ScriptAdvice("Han", "eng");
  // The advice is taken in this order: all three files, then without chi_tra, then without
  // chi_sim. Cyrillic and Korean data were never in the folder.
  fs::remove(fs::path(data.Path()) / "chi_tra.traineddata");
  const std::string halfInstalled = ScriptAdvice("Han", "eng");
  fs::remove(fs::path(data.Path()) / "chi_sim.traineddata");
  const std::string missing = ScriptAdvice("Cyrillic", "eng+deu");
  const std::string korean = ScriptAdvice("Korean", "eng");
  const std::string unknown = ScriptAdvice("Ogham", "eng");
  if (saved != nullptr) {
    setenv("TESSDATA_PREFIX", restore.c_str(), 1);
  } else {
    unsetenv("TESSDATA_PREFIX");
  }
  EXPECT_EQ(installed,
            "it seems to be in Han script, which the recognition languages (eng) do not read: choose its language "
            "with --ocr-lang eng+chi_sim or eng+chi_tra");
  EXPECT_EQ(halfInstalled,
            "it seems to be in Han script, which the recognition languages (eng) do not read: choose its language "
            "with --ocr-lang eng+chi_sim");
  // With two possible packages, both are named, and each code is appended to the current list with
  // a plus.
  EXPECT_EQ(missing,
            "it seems to be in Cyrillic script, which the recognition languages (eng+deu) do not read: install its "
            "language data (Debian package tesseract-ocr-rus or tesseract-ocr-ukr), then choose it with --ocr-lang "
            "eng+deu+rus or eng+deu+ukr");
  EXPECT_EQ(korean,
            "it seems to be in Korean script, which the recognition languages (eng) do not read: install its "
            "language data (Debian package tesseract-ocr-kor), then choose it with --ocr-lang eng+kor")
      << "the data for vertical lines is not suggested";
  // Ogham has no language in the table, so the advice ends after naming the script.
  EXPECT_EQ(unknown, "it seems to be in Ogham script, which the recognition languages (eng) do not read");
}

class RecognizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TextRecognitionBuiltIn()) GTEST_SKIP() << "built without text recognition";
  }
  /// Page 1 of the scan `name` read in English.
  OcrPage ReadPage(const std::string& name) {
    CPdfEngineConfig config;
    auto pdf = CPdfDocument::Open((kScans / (name + ".pdf")).string(), "", "");
    EXPECT_TRUE(pdf);
    // An empty page has no lines, so a failed open or create makes the word comparison fail
    // instead of crashing.
    if (!pdf) return {};
    CGreyPage picture;
    // Page 1 is rendered in grey at 300 dpi with a 60-second limit.
    EXPECT_EQ(RenderPageGrey(pdf->Engine(), 1, 300, nullptr, std::chrono::seconds(60), picture), ERenderOutcome::kDone);
    std::string error;
    auto recognizer = CreateTextRecognizer("eng", &error);
    EXPECT_TRUE(recognizer) << error;
    if (!recognizer) return {};
    OcrPage page = recognizer->Recognize(
        GreyImage{picture.pixels.data(), picture.width, picture.height, picture.stride, picture.dpi}, nullptr,
        std::chrono::seconds(120));
    EXPECT_EQ(page.outcome, EOcrOutcome::kDone);
    return page;
  }
  /// The words of page 1 of the scan `name` as read, and the turn found.
  std::vector<std::string> Read(const std::string& name, int* turn = nullptr) {
    const OcrPage page = ReadPage(name);
    if (turn != nullptr) *turn = page.turn;
    std::vector<std::string> words;
    for (const OcrLine& line : page.lines) {
      // 14 points is 14/72 inch, and at 300 dpi that is about 58 pixels, hence the bounds of 40
      // and 80.
      EXPECT_GT(line.size, 40) << "14-point text at 300 dpi is about 58 pixels";
      EXPECT_LT(line.size, 80);
      for (const OcrWord& word : line.words) {
        words.emplace_back(word.text.begin(), word.text.end());
        // The top of each word must lie above its line's baseline. Its bottom may end at most 2
        // pixels above it.
        EXPECT_LT(word.y0, line.baseline);
        EXPECT_GE(word.y1 + 2, line.baseline);
      }
    }
    return words;
  }
};

// The expected words are listed line by line, top to bottom, as Read collects them.
const std::vector<std::string> kScanWords = {"Scanned", "pages", "become", "text", "Quick", "brown", "foxes",
                                             "jump", "over", "the", "lazy", "dog", "at", "noon", "Invoice",
                                             "2024", "total", "318"};

TEST_F(RecognizerTest, ReadsAnUprightPage) {
  int turn = -1;
  EXPECT_EQ(Read("scan-text", &turn), kScanWords);
  EXPECT_EQ(turn, 0);
}

TEST_F(RecognizerTest, SetsATurnedPageUpright) {
  int turn = -1;
  EXPECT_EQ(Read("scan-turned", &turn), kScanWords);
  EXPECT_EQ(turn, 270) << "lines running up the page are set upright by three quarter turns clockwise";
}

// The doubtful words of a page mostly of Chinese are shown to script
// detection; a page read well has too few of them to ask.
TEST_F(RecognizerTest, ScriptOfTheDoubtfulWords) {
  const OcrPage han = ReadPage("scan-han");
  // The share must reach the 0.3 bar that ShouldIdentifyScript uses, or no script would be named.
  EXPECT_GE(han.doubtfulShare, 0.3);
  EXPECT_EQ(han.doubtfulScript, "Han");
  const OcrPage english = ReadPage("scan-text");
  EXPECT_LT(english.doubtfulShare, 0.1);
  EXPECT_EQ(english.doubtfulScript, "");
}

TEST_F(RecognizerTest, LanguageDataMissing) {
  std::string error;
  // Missing language data gives no recognizer, and the error text names the language asked for.
  EXPECT_EQ(CreateTextRecognizer("xyz", &error), nullptr);
  EXPECT_NE(error.find("xyz"), std::string::npos);
}

TEST(PageRenderTest, ResolutionIsBounded) {
  struct Case {
    double width;
    double height;
    int dpi;
    const char* what;
  };
  // The bar is 64 million pixels. A2 is 1684 by 2384 points, or 23.39 by 33.11 inches, which at
  // 300 dpi is 69.7 million pixels. At 287 dpi it is 6712 by 9503, or 63.8 million, while 288
  // would give 64.2 million. The page of 4900 by 6900 points still has 65.2 million pixels at the
  // floor of 100 dpi, so it gets 0.
  constexpr Case kCases[] = {
      {612, 792, 300, "a Letter page at the resolution asked for"},
      {1684, 2384, 287, "A2 a little lower: 64 million pixels at most"},
      {2384, 3370, 203, "A0"},
      {4800, 6800, 100, "four A0 sheets: the lowest resolution allowed"},
      {4900, 6900, 0, "larger: not rendered"},
      {0, 792, 0, "an empty page"},
  };
  // The third argument is the resolution asked for. It is used whenever the page stays within the
  // pixel bar.
  for (const Case& c : kCases) EXPECT_EQ(RenderDpiFor(c.width, c.height, 300), c.dpi) << c.what;
}

}  // namespace
}  // namespace malvo
