// Tests of extract/pdf_document.cpp and, through it, extract/html_output_dev.cpp:
// the date rule, opening errors, document information and the intermediate
// documents of the fixture PDFs, compared byte for byte with golden files.
#include "extract/pdf_document.h"

#include <Error.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace malvo {
namespace {

namespace fs = std::filesystem;

const fs::path kPdfDir = fs::path(MALVO_TEST_DATA) / "pdf";
const fs::path kGoldenDir = fs::path(MALVO_TEST_DATA) / "extract";

TEST(FormatPdfDateTest, NormalisesSixNumbers) {
  struct Case {
    const char* raw;
    const char* expected;
  };
  constexpr Case kCases[] = {
      {"D:20080102030405+01'00'", "2008-01-02T03:04:05+00:00"},  // time zone ignored
      {"D:20080102030405Z", "2008-01-02T03:04:05+00:00"},
      {"20080102030405", "2008-01-02T03:04:05+00:00"},           // without "D:"
      {"D:20081301000000", "2009-01-01T00:00:00+00:00"},         // month 13
      {"D:20080230120000", "2008-03-01T12:00:00+00:00"},         // 30 February
      {"D:20081231235960", "2009-01-01T00:00:00+00:00"},
      {"D:00990101000000", "0099-01-01T00:00:00+00:00"},        // four-digit year (was "99-01-01...")
      {"D:2008", "2008"},                                       // fewer than six numbers: text kept
      {"D:200801020304", "200801020304"},
      {"D:", ""},
      {"", ""},
      {"Tuesday", "Tuesday"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(FormatPdfDate(c.raw), c.expected);
  }
}

TEST(CPdfDocumentTest, OpenReportsWhyItFailed) {
  const CPdfEngineConfig config;
  struct Case {
    const char* file;
    const char* owner;
    const char* user;
    EPdfError expected;
  };
  constexpr Case kCases[] = {
      {"missing.pdf", "", "", EPdfError::kFileNotFound},
      {"not-a-pdf.pdf", "", "", EPdfError::kDamaged},
      {"truncated.pdf", "", "", EPdfError::kDamaged},
      {"encrypted.pdf", "", "", EPdfError::kPasswordNeeded},
      {"encrypted.pdf", "wrong", "", EPdfError::kPasswordNeeded},
      {"encrypted.pdf", "", "wrong", EPdfError::kPasswordNeeded},
      {"encrypted.pdf", "owner", "", EPdfError::kNone},
      {"encrypted.pdf", "", "secret", EPdfError::kNone},
      {"encrypted.pdf", "secret", "", EPdfError::kNone},  // the user password typed as the only password
      {"hello.pdf", "", "", EPdfError::kNone},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.file) + " owner '" + c.owner + "' user '" + c.user + "'");
    EPdfError why = EPdfError::kOther;
    const auto pdf = CPdfDocument::Open((kPdfDir / c.file).string(), c.owner, c.user, &why);
    EXPECT_EQ(why, c.expected);
    EXPECT_EQ(pdf != nullptr, c.expected == EPdfError::kNone);
    if (pdf) {
      EXPECT_EQ(pdf->PageCount(), 1);
    }
  }
}

TEST(CPdfDocumentTest, OpenNeedsTheEngineConfiguration) {
  ASSERT_FALSE(CPdfEngineConfig::Exists());
  EPdfError why = EPdfError::kNone;
  EXPECT_EQ(CPdfDocument::Open((kPdfDir / "hello.pdf").string(), "", "", &why), nullptr);
  EXPECT_EQ(why, EPdfError::kOther);
  {
    const CPdfEngineConfig config;
    EXPECT_TRUE(CPdfEngineConfig::Exists());
    const CPdfEngineConfig replacement;  // replaces the first one
    EXPECT_TRUE(CPdfEngineConfig::Exists());
  }
  EXPECT_FALSE(CPdfEngineConfig::Exists());
}

TEST(CPdfDocumentTest, DescribesEveryError) {
  const EPdfError kErrors[] = {EPdfError::kNone, EPdfError::kFileNotFound, EPdfError::kDamaged,
                               EPdfError::kPasswordNeeded, EPdfError::kOther};
  std::vector<std::string> seen;
  for (const EPdfError e : kErrors) {
    const std::string text = DescribePdfError(e);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), text), seen.end()) << text;
    seen.push_back(text);
  }
}

TEST(CPdfDocumentTest, Info) {
  const CPdfEngineConfig config;
  struct Case {
    const char* file;
    PdfDocumentInfo expected;
  };
  const Case kCases[] = {
      {"hello.pdf", {}},
      {"info-moddate.pdf", {"A title", "Ann Author", "one two", "Greeting", "2008-01-02T03:04:05+00:00"}},
      {"info-short-date.pdf", {"", "", "", "", "2008"}},
      // UTF-16 and UTF-8 text with byte-order marks through Latin-1 (the
      // Euro sign has no byte); a ModDate that is no string falls back to
      // CreationDate.
      {"info-unicode.pdf", {"", "Zo\xEB ", "caf\xE9 ", "Line\nbreak", "2009-01-01T00:00:00+00:00"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    const auto pdf = CPdfDocument::Open((kPdfDir / c.file).string(), "", "");
    ASSERT_TRUE(pdf);
    const PdfDocumentInfo info = pdf->Info();
    EXPECT_EQ(info.title, c.expected.title);
    EXPECT_EQ(info.author, c.expected.author);
    EXPECT_EQ(info.keywords, c.expected.keywords);
    EXPECT_EQ(info.subject, c.expected.subject);
    EXPECT_EQ(info.date, c.expected.date);
  }
}

/// A private folder for the intermediates a test writes.
class ExtractTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("malvo_extract_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  /// The intermediate of a fixture PDF, or a failure.
  std::string Extract(const std::string& name) {
    const auto pdf = CPdfDocument::Open((kPdfDir / (name + ".pdf")).string(), "", "");
    if (!pdf) {
      ADD_FAILURE() << name << ".pdf does not open";
      return {};
    }
    const std::string base = (folder_ / name).string();
    EXPECT_TRUE(ExtractText(*pdf, base, pdf->Info()));
    return test::ReadFile(base + ".xml");
  }

  CPdfEngineConfig config_;
  fs::path folder_;
};

TEST_F(ExtractTextTest, MatchesGoldenIntermediates) {
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(kGoldenDir)) {
    if (entry.path().extension() != ".xml") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const std::string golden = test::ReadFile(entry.path());
    ASSERT_NE(golden.find("\r\n"), std::string::npos) << "golden file lost its CR LF line ends";
    EXPECT_EQ(Extract(name), golden) << "regenerate with tests/tools/update_extract_goldens.sh and review";
    ++compared;
  }
  EXPECT_GE(compared, 10);
}

/// The contents of the <data> lines of an intermediate, in file order.
std::vector<std::string> Contents(const std::string& xml) {
  std::vector<std::string> out;
  for (size_t pos = 0; (pos = xml.find("\n<data ", pos)) != std::string::npos;) {
    const size_t start = xml.find('>', pos) + 1;
    const size_t end = xml.find("\r\n", start);
    out.push_back(xml.substr(start, end - start));
    pos = end;
  }
  return out;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t pos = 0; (pos = text.find(what, pos)) != std::string::npos; pos += what.size()) ++n;
  return n;
}

TEST_F(ExtractTextTest, RunsAndElements) {
  // Touching operators make one element, a gap two; a word spacing widens
  // the blank's own advance and so keeps one run; a kerning gap between the
  // strings of one TJ keeps them apart; different character spacing keeps
  // touching pieces apart.
  EXPECT_EQ(Contents(Extract("runs")),
            (std::vector<std::string>{"Hello", "Hel", "lo", "a b", "a", "b", "Hel", "lo"}));
  // Inside one string: a glyph with two Unicode values shares its advance
  // between them, so the next glyph follows without a gap (the full advance
  // for each letter split "fi" from "xy"); a large character spacing leaves
  // a gap after every glyph and splits the run.
  EXPECT_EQ(Contents(Extract("glyphs")), (std::vector<std::string>{"fixy", "a", "b"}));
  EXPECT_EQ(Contents(Extract("bottom-first")), (std::vector<std::string>{"Second", "First"}));

  const std::string invisible = Extract("invisible");
  EXPECT_EQ(Contents(invisible), std::vector<std::string>{"Seen"});
  EXPECT_NE(invisible.find("family=\"Times-Roman\""), std::string::npos) << "the invisible text's font is registered";
}

// A scan's text layer: text drawn invisibly over the picture (page 1) and
// text drawn first and then hidden under the picture (page 2) is the page's
// text, and its boxes are noted for blanking the picture; invisible text over
// no picture (the watermark) stays out. Before, the layer was dropped.
TEST_F(ExtractTextTest, TextLayerOverAScanIsKept) {
  const auto pdf = CPdfDocument::Open((fs::path(MALVO_TEST_DATA) / "scans" / "scan-layer.pdf").string(), "", "");
  ASSERT_TRUE(pdf);
  std::vector<PageTextSurvey> surveys;
  ASSERT_TRUE(ExtractText(*pdf, (folder_ / "layer").string(), pdf->Info(), nullptr, &surveys));
  const std::vector<std::string> lines = {"Scanned pages become text", "Quick brown foxes jump over",
                                          "the lazy dog at noon", "Invoice 2024 total 318"};
  std::vector<std::string> both = lines;
  both.insert(both.end(), lines.begin(), lines.end());
  EXPECT_EQ(Contents(test::ReadFile((folder_ / "layer.xml").string())), both);
  ASSERT_EQ(surveys.size(), 2u);
  for (const PageTextSurvey& survey : surveys) {
    EXPECT_EQ(survey.layerBoxes.size(), 4u) << "page " << survey.page;
    EXPECT_DOUBLE_EQ(survey.pictureCover, 1.0);
    EXPECT_EQ(survey.characters, survey.charactersOverPicture);
    EXPECT_GT(survey.characters, 80);
  }
}

TEST_F(ExtractTextTest, PicturesAndTextOfAScanAreSurveyed) {
  const auto pdf = CPdfDocument::Open((fs::path(MALVO_TEST_DATA) / "scans" / "scan-degenerate.pdf").string(), "", "");
  ASSERT_TRUE(pdf);
  std::vector<PageTextSurvey> surveys;
  ASSERT_TRUE(ExtractText(*pdf, (folder_ / "degenerate").string(), pdf->Info(), nullptr, &surveys));
  ASSERT_EQ(surveys.size(), 5u);
  EXPECT_EQ(surveys[0].largestPicturePixels, 0) << "a 0 x 0 image is no picture";
  EXPECT_EQ(surveys[1].largestImageWidth, 100000);
  EXPECT_EQ(surveys[2].largestPicturePixels, int64_t{100000} * 100000);
  for (size_t i = 1; i < surveys.size(); ++i) {
    EXPECT_DOUBLE_EQ(surveys[i].pictureCover, 1.0) << "page " << i + 1;
    EXPECT_EQ(surveys[i].characters, 0);
  }
}

TEST_F(ExtractTextTest, EveryPageInOrder) {
  const std::string xml = Extract("ten-pages");
  std::vector<std::string> expected;
  for (int n = 1; n <= 10; ++n) {
    expected.push_back("Page " + std::to_string(n));
    EXPECT_NE(xml.find("<page pnumber=\"" + std::to_string(n) + "\""), std::string::npos) << n;
  }
  EXPECT_EQ(Contents(xml), expected);
  EXPECT_EQ(Count(xml, "<fontspec"), 1u) << "a font is written once, on its first page";
  EXPECT_EQ(Count(xml, "\r\n"), Count(xml, "\n"));
  EXPECT_TRUE(xml.ends_with("</page>\r\n</pdf2xml>\r\n"));
}

TEST_F(ExtractTextTest, EncryptedDocumentWithItsPassword) {
  const auto pdf = CPdfDocument::Open((kPdfDir / "encrypted.pdf").string(), "", "secret");
  ASSERT_TRUE(pdf);
  const std::string base = (folder_ / "encrypted").string();
  ASSERT_TRUE(ExtractText(*pdf, base, pdf->Info()));
  EXPECT_EQ(Contents(test::ReadFile(base + ".xml")), std::vector<std::string>{"Hello"});
}

TEST_F(ExtractTextTest, StopFlagEndsTheRendering) {
  const auto pdf = CPdfDocument::Open((kPdfDir / "ten-pages.pdf").string(), "", "");
  ASSERT_TRUE(pdf);
  struct Case {
    int32_t flag;
    size_t pages;
  };
  // Set before the first page, the flag used to be asked only inside long
  // pages, and all ten short pages were still rendered.
  constexpr Case kCases[] = {{0, 10}, {1, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.flag);
    const std::atomic<int32_t> stop{c.flag};
    const std::string base = (folder_ / "stopped").string();
    EXPECT_TRUE(ExtractText(*pdf, base, pdf->Info(), &stop));
    const std::string xml = test::ReadFile(base + ".xml");
    EXPECT_EQ(Count(xml, "<page "), c.pages);
    EXPECT_EQ(Count(xml, "</page>"), c.pages);
    EXPECT_TRUE(xml.ends_with("</pdf2xml>\r\n")) << "the document is still closed";
  }
}

/// Messages of the engine's error channel while a test runs.
std::vector<std::string>* g_errors = nullptr;
void CollectError(ErrorCategory, Goffset, const char* message) {
  if (g_errors) g_errors->push_back(message);
}

TEST_F(ExtractTextTest, UnwritableOutputIsReported) {
  std::vector<std::string> errors;
  g_errors = &errors;
  setErrorCallback(CollectError);
  const auto pdf = CPdfDocument::Open((kPdfDir / "hello.pdf").string(), "", "");
  ASSERT_TRUE(pdf);
  const std::string base = (folder_ / "no-such-folder" / "hello").string();
  EXPECT_FALSE(ExtractText(*pdf, base, pdf->Info()));
  setErrorCallback(nullptr);
  g_errors = nullptr;
  EXPECT_EQ(errors, std::vector<std::string>{"Couldn't open html file '" + base + ".xml'"});
  EXPECT_FALSE(fs::exists(base + ".xml"));
}

TEST_F(ExtractTextTest, FullDiskIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const auto pdf = CPdfDocument::Open((kPdfDir / "ten-pages.pdf").string(), "", "");
  ASSERT_TRUE(pdf);
  fs::create_symlink("/dev/full", folder_ / "full.xml");
  EXPECT_FALSE(ExtractText(*pdf, (folder_ / "full").string(), pdf->Info()));
}

}  // namespace
}  // namespace malvo
