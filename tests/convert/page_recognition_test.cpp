// Tests of convert/page_recognition.cpp and the recognition path of a job:
// which pages are read, and each kind of scan converted from end to end.

#include "convert/page_recognition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "convert/conversion_worker.h"
#include "convert/convert_doc.h"
#include "ocr/text_recognizer.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

const fs::path kScans = fs::path(MALVO_TEST_DATA) / "scans";

// Sets characters equal to charactersOverPicture, so every character of a case lies over the
// picture; fields not passed keep their defaults.
PageTextSurvey Survey(double cover, int32_t charactersOverPicture, int32_t glyphs, int32_t withoutUnicode) {
  PageTextSurvey survey;
  survey.pictureCover = cover;
  survey.charactersOverPicture = charactersOverPicture;
  survey.characters = charactersOverPicture;
  survey.glyphs = glyphs;
  survey.glyphsWithoutUnicode = withoutUnicode;
  return survey;
}

// The cases come in neighbouring pairs that pin each threshold: a picture cover of 0.5 is read but
// 0.49 is not, 19 characters over a scan still leave it to be read but 20 do not, and 50 of 100
// glyphs without Unicode are read but 49 are not. Below 20 glyphs the encoding is not judged at
// all, while 20 glyphs all without Unicode are read.
TEST(PageRecognitionTest, PagesThatNeedReading) {
  struct Case {
    double cover;
    int32_t overPicture;
    int32_t glyphs;
    int32_t withoutUnicode;
    bool expected;
    const char* why;
  };
  constexpr Case kCases[] = {
      {1.0, 0, 0, 0, true, "a page-size scan without text"},
      {0.5, 0, 0, 0, true, "a picture over half the page"},
      {0.49, 0, 0, 0, false, "a smaller picture: a photo beside text"},
      {1.0, 19, 19, 0, true, "a few characters over the scan (a stamp)"},
      {1.0, 20, 20, 0, false, "text over the picture: a text layer, or text over a photo"},
      {0.0, 0, 0, 0, false, "a blank page"},
      {0.0, 100, 100, 50, true, "half the glyphs without characters"},
      {0.0, 100, 100, 49, false, "most glyphs have characters"},
      {0.0, 19, 19, 19, false, "too few glyphs to judge their encoding"},
      {0.0, 20, 20, 20, true, "enough glyphs, none with characters"},
  };
  for (const Case& c : kCases) {
    // The case's why text is printed with a failure, naming the case that broke.
    EXPECT_EQ(PageNeedsRecognition(Survey(c.cover, c.overPicture, c.glyphs, c.withoutUnicode)), c.expected) << c.why;
  }
}

// 200,000,000 pixels is the largest picture that is still decoded, so it gives no obstacle (an
// empty string) and one pixel more gives the message.
TEST(PageRecognitionTest, HugeImageDataIsNotDecoded) {
  PageTextSurvey survey = Survey(1.0, 0, 0, 0);
  survey.largestPicturePixels = 200'000'000;
  EXPECT_EQ(RecognitionObstacle(survey), "");
  survey.largestPicturePixels = 200'000'001;
  survey.largestImageWidth = 20001;
  survey.largestImageHeight = 10000;
  // The message quotes the width and height fields, not largestPicturePixels, so their product
  // need not equal the pixel count for the text to match.
  EXPECT_EQ(RecognitionObstacle(survey), "its image of 20001 x 10000 pixels is too large to read");
}

TEST(PageRecognitionTest, ModesChooseThePages) {
  // Page 1 is a full-page scan with no text, and page 2 has 500 characters and no picture: auto
  // picks only page 1, always picks both, and never picks none.
  std::vector<PageTextSurvey> surveys = {Survey(1.0, 0, 0, 0), Survey(0.0, 500, 500, 0)};
  surveys[0].page = 1;
  surveys[1].page = 2;
  CConvertPara para;
  para.pageFlags = kAllPages;
  EXPECT_EQ(PagesToRecognize(surveys, kOcrAuto, para).size(), 1u);
  EXPECT_EQ(PagesToRecognize(surveys, kOcrAlways, para).size(), 2u);
  EXPECT_EQ(PagesToRecognize(surveys, kOcrNever, para).size(), 0u);
  // With pageFlags cleared, the page list decides which pages are converted; only page 2 is
  // listed, and it needs no reading under auto, so nothing is read.
  para.pageFlags = 0;
  ASSERT_TRUE(para.ParsePageList("2"));
  EXPECT_EQ(PagesToRecognize(surveys, kOcrAuto, para).size(), 0u) << "pages not converted are not read";
}

TEST(PageRecognitionTest, LanguagesFollowTheOptionThenThePreference) {
  CConvertPara para;
  para.preferences.language = "German";
  const std::vector<std::string> installed = InstalledRecognitionLanguages();
  const bool hasGerman = std::find(installed.begin(), installed.end(), "deu") != installed.end();
  // A preference name becomes a recognition code only when that code's data is installed;
  // otherwise eng is used, as it is for a name with no code.
  EXPECT_EQ(RecognitionLanguagesOf(para), hasGerman ? "deu" : "eng");
  para.preferences.language = "Klingon";
  EXPECT_EQ(RecognitionLanguagesOf(para), "eng");
  // An explicit ocrLanguages replaces the preference, and its text is passed on as it stands.
  para.ocrLanguages = "eng+deu";
  EXPECT_EQ(RecognitionLanguagesOf(para), "eng+deu");
}

/// Records what a job reports and can stop it at a status.
class CRecordingPara : public CConvertPara {
 public:
  // Each status is kept in order, and one equal to stopAtStatus sets the inherited stopRequested
  // flag, so a test can stop a job at a chosen point. An empty stopAtStatus never stops the job.
  void ShowStatus(const std::string& text) override {
    statuses.push_back(text);
    if (!stopAtStatus.empty() && text == stopAtStatus) stopRequested = 1;
  }
  std::vector<std::string> statuses;
  std::string stopAtStatus;
};

class ScanJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skips every test of the fixture in builds without text recognition instead of failing them.
    if (!TextRecognitionBuiltIn()) GTEST_SKIP() << "built without text recognition";
  }
  /// Converts the scan `name` and returns the RTF ("" when the job failed).
  std::string Convert(const std::string& name, int32_t mode = kOcrAuto) {
    para_.pdfPath = (kScans / (name + ".pdf")).string();
    para_.destFolder = scratch_.Path();
    para_.pageFlags = kAllPages;
    para_.ocrMode = mode;
    // result_ is kept so a test can check the status, the message and the notices after an empty
    // return.
    result_ = RunConversionJob(&para_, "");
    if (!result_.ok()) return {};
    // The RTF takes the PDF's base name and is written to the scratch folder.
    return test::ReadFile((fs::path(scratch_.Path()) / (name + ".rtf")).string());
  }
  // Reading is detected from the statuses: any status that begins with this text counts.
  bool Recognised() const {
    return std::any_of(para_.statuses.begin(), para_.statuses.end(),
                       [](const std::string& s) { return s.starts_with("Recognising text on page"); });
  }

  test::CTempFolder scratch_;
  CRecordingPara para_;
  JobResult result_;
};

// Words that occur on the scan fixtures; the tests look for each of them in the RTF.
const char* const kWords[] = {"Scanned", "become", "Quick", "brown", "foxes", "lazy", "Invoice", "2024", "318"};

TEST_F(ScanJobTest, ImageOnlyPageIsRead) {
  const std::string rtf = Convert("scan-text");
  ASSERT_TRUE(result_.ok()) << result_.message;
  for (const char* word : kWords) EXPECT_NE(rtf.find(word), std::string::npos) << word;
  EXPECT_TRUE(Recognised());
  EXPECT_NE(std::find(para_.statuses.begin(), para_.statuses.end(), "Recognising text on page 1 of 1"),
            para_.statuses.end());
  EXPECT_TRUE(result_.notices.empty());
  // Exactly one picture remains after reading.
  EXPECT_EQ(test::CountOf(rtf, "\\pict"), 1) << "the scan stays under the text, its words blanked";
}

TEST_F(ScanJobTest, NeverLeavesTheScanAPicture) {
  const std::string rtf = Convert("scan-text", kOcrNever);
  ASSERT_TRUE(result_.ok()) << result_.message;
  EXPECT_EQ(rtf.find("Quick"), std::string::npos);
  EXPECT_FALSE(Recognised());
}

TEST_F(ScanJobTest, TextLayerIsKeptWithoutReading) {
  const std::string rtf = Convert("scan-layer");
  ASSERT_TRUE(result_.ok()) << result_.message;
  for (const char* line : {"Scanned pages become text", "Quick brown foxes jump over", "the lazy dog at noon",
                           "Invoice 2024 total 318"}) {
    // scan-layer has two pages with the same text layer, so each line is expected twice.
    EXPECT_EQ(test::CountOf(rtf, line), 2) << line << ": once on each page";
  }
  EXPECT_EQ(rtf.find("Watermark"), std::string::npos) << "invisible text over no picture stays out";
  EXPECT_FALSE(Recognised()) << "a page with a text layer needs no reading";
}

TEST_F(ScanJobTest, AlwaysReadsPagesThatHaveText) {
  const std::string rtf = Convert("scan-layer", kOcrAlways);
  ASSERT_TRUE(result_.ok()) << result_.message;
  EXPECT_TRUE(Recognised());
  // Reading pages that already have text adds no copy of their words: there is still one Invoice
  // on each page.
  EXPECT_EQ(test::CountOf(rtf, "Invoice"), 2);
}

TEST_F(ScanJobTest, TurnedScanIsSetUpright) {
  const std::string rtf = Convert("scan-turned");
  ASSERT_TRUE(result_.ok()) << result_.message;
  for (const char* word : kWords) EXPECT_NE(rtf.find(word), std::string::npos) << word;
  // The page was portrait with its lines running up it; set upright it is landscape.
  const size_t width = rtf.find("\\paperw");
  const size_t height = rtf.find("\\paperh");
  ASSERT_NE(width, std::string::npos);
  // Adding 7 skips the seven characters of the control word, and stoi reads the number of twips
  // after it; width greater than height means landscape.
  EXPECT_GT(std::stoi(rtf.substr(width + 7)), std::stoi(rtf.substr(height + 7)));
}

TEST_F(ScanJobTest, PhotoStaysAndTextBesideItIsRead) {
  const std::string rtf = Convert("scan-photo");
  ASSERT_TRUE(result_.ok()) << result_.message;
  for (const char* word : {"Quick", "foxes", "lazy", "Invoice", "318"}) {
    EXPECT_NE(rtf.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(rtf.find("Scanned"), std::string::npos);
  // The single picture left is the photo, while the lines beside it became text.
  EXPECT_EQ(test::CountOf(rtf, "\\pict"), 1);
}

TEST_F(ScanJobTest, DegenerateImagesNeitherCrashNorHang) {
  const std::string rtf = Convert("scan-degenerate");
  ASSERT_TRUE(result_.ok()) << result_.message;
  // Section breaks come between pages, so four of them mean five pages.
  EXPECT_EQ(test::CountOf(rtf, "\\sbkpage"), 4) << "five pages";
  ASSERT_EQ(result_.notices.size(), 1u);
  // Only page 3 gives a notice: its image is over the pixel limit and stays unread, and the other
  // degenerate pages convert without one.
  EXPECT_EQ(result_.notices[0], "page 3: text not recognised: its image of 100000 x 100000 pixels is too large to read");
}

// A page mostly of Chinese read with English data stays the picture it is
// without reading, and the notice says which script it seems to be in.
TEST_F(ScanJobTest, OtherScriptStaysThePictureWithANotice) {
  const std::string read = Convert("scan-han");
  ASSERT_TRUE(result_.ok()) << result_.message;
  EXPECT_TRUE(Recognised());
  ASSERT_EQ(result_.notices.size(), 1u);
  const std::string& notice = result_.notices[0];
  EXPECT_EQ(notice.rfind("page 1: text not recognised: it seems to be in Han script, which the recognition "
                         "languages (eng) do not read",
                         0),
            0u)
      << notice;
  EXPECT_NE(notice.find("--ocr-lang eng+chi_sim"), std::string::npos) << notice;
  // The whole reading of the page is thrown away, so even the lines that eng could read are
  // missing.
  EXPECT_EQ(read.find("General"), std::string::npos) << "not even the English lines under the Chinese ones";
  // The same file converted with no reading is the baseline for the comparison below.
  const std::string never = Convert("scan-han", kOcrNever);
  // Shapes are numbered on through the process.
  const std::regex shapeNumber("\\\\shplid[0-9]+");
  // Once the shape numbers are removed, the two outputs must match byte for byte, which shows that
  // a rejected reading leaves the page exactly as it is without reading.
  EXPECT_EQ(std::regex_replace(read, shapeNumber, ""), std::regex_replace(never, shapeNumber, ""));
}

TEST(PageRecognitionTest, WhatBecomesOfTheTextRead) {
  // Builds a reading with one line of `words` empty words and the given mean confidence, doubtful
  // share and doubtful script.
  auto page = [](int words, float confidence, double doubtful, const char* script) {
    OcrPage read;
    read.lines.emplace_back();
    read.lines.back().words.resize(static_cast<size_t>(words));
    read.meanConfidence = confidence;
    read.doubtfulShare = doubtful;
    read.doubtfulScript = script;
    return read;
  };
  struct Case {
    OcrPage read;
    const char* languages;
    bool keep;
    const char* why;  ///< the start of the notice
  };
  // Kept: 20 words at 95, Han with chi_sim among the languages, and doubtful Latin. Rejected
  // without a notice: 2 words. Rejected with a notice: low confidence, which quotes 45 and the
  // languages, and 90% Han read with eng only.
  const Case kCases[] = {
      {page(20, 95, 0, ""), "eng", true, ""},
      {page(2, 95, 0, ""), "eng", false, ""},  // a photo: nothing to tell
      {page(20, 45, 0.1, ""), "eng+deu", false,
       "its words were read with little confidence (45 of 100): if it is not in the recognition languages "
       "(eng+deu), choose its language with --ocr-lang"},
      {page(20, 50, 0.9, "Han"), "eng", false, "it seems to be in Han script"},
      {page(20, 80, 0.5, "Han"), "eng+chi_sim", true, ""},
      {page(20, 80, 0.5, "Latin"), "eng", true, ""},
  };
  for (const Case& c : kCases) {
    const ReadingVerdict verdict = JudgeReading(c.read, c.languages);
    EXPECT_EQ(verdict.keep, c.keep) << c.read.meanConfidence << " " << c.read.doubtfulScript;
    // rfind with position 0 is a starts-with test; an empty prefix always matches, so the check
    // below requires that why be empty.
    EXPECT_EQ(verdict.why.rfind(c.why, 0), 0u) << verdict.why;
    if (*c.why == '\0') {
      EXPECT_EQ(verdict.why, "");
    }
  }
}

TEST_F(ScanJobTest, StopWithinReading) {
  // The stop is asked for at the status that comes just before page 1 is read, so the job ends as
  // kStopped.
  para_.stopAtStatus = "Recognising text on page 1 of 1";
  Convert("scan-text");
  EXPECT_EQ(result_.status, EJobStatus::kStopped);
}

/// A host that converts the same scan twice and records what it is told.
class CScanHost : public IConversionHost {
 public:
  explicit CScanHost(std::string destination) : destination_(std::move(destination)) {}
  int RowCount() override { return 2; }
  // Row 0 is scan-text and any other row is scan-photo.
  std::string RowPath(int row) override { return (kScans / (row == 0 ? "scan-text.pdf" : "scan-photo.pdf")).string(); }
  std::string RowPassword(int) override { return {}; }
  std::string Destination() override { return destination_; }
  bool RtfChosen() override { return true; }
  // Always agrees, so outputs already present never block the run.
  bool ConfirmReplace(const std::string&) override { return true; }
  void FileConverted(const std::string&, const std::string&) override { ++converted; }
  void FileSkipped(const std::string&, const std::string&) override {}
  void FileFailed(const std::string&, const std::string& message) override { failures.push_back(message); }
  void RunFinished(bool) override {}
  void ShowMessage(const std::string& text, const std::string& caption) override {
    // The caption and text are joined so that one prefix check covers both.
    messages.push_back(caption + ": " + text);
  }
  int converted = 0;
  std::vector<std::string> failures;
  std::vector<std::string> messages;

 private:
  std::string destination_;
};

// Without a recogniser (here: the language asked for has no data) scans
// still convert, as pictures, and the run says so once, not once a file.
TEST(PageRecognitionTest, WithoutRecognitionScansStayPicturesWithOneNotice) {
  test::CTempFolder scratch;
  CConvertPara para;
  para.pageFlags = kAllPages;
  // No recognition data exists for this code, so the run has no recogniser.
  para.ocrLanguages = "xyz";
  CScanHost host(scratch.Path());
  ConversionWorker(host, para);
  EXPECT_EQ(host.converted, 2);
  EXPECT_TRUE(host.failures.empty());
  // Two scans still give a single message for the whole run.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].rfind("Text recognition: Scanned pages are converted as pictures: ", 0), 0u)
      << host.messages[0];
  // scan-text was not read, so its words are absent.
  EXPECT_EQ(test::ReadFile((fs::path(scratch.Path()) / "scan-text.rtf").string()).find("Quick"), std::string::npos);
}

}  // namespace
}  // namespace malvo
