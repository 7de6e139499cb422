// End-to-end with LibreOffice Writer (headless, each start with a private
// profile): the RTF of every layout and the Word documents pdf2word writes
// open there with the source's pages and words. Skipped where "soffice" is
// not installed; ./test.sh installs it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/rtf2doc.h"
#include "ocr/text_recognizer.h"
#include "platform/process.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

const fs::path kPdfs = fs::path(MALVO_TEST_DATA) / "pdf";
const fs::path kTwoColumns = fs::path(MALVO_TEST_DATA) / "layout" / "two-columns.pdf";
const std::string kProgram = std::string(MALVO_BINARY_DIR) + "/bin/pdf2word";

/// Page count and size of page 1 in points, read with pdfinfo.
struct PdfPages {
  int count = 0;
  double width = 0;
  double height = 0;
};

PdfPages ReadPdfPages(const fs::path& pdf) {
  PdfPages pages;
  ProcessResult info = RunProcess({"pdfinfo", pdf.string()});
  std::smatch match;
  if (std::regex_search(info.output, match, std::regex("Pages:\\s+(\\d+)"))) pages.count = std::stoi(match[1]);
  if (std::regex_search(info.output, match, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))) {
    pages.width = std::stod(match[1]);
    pages.height = std::stod(match[2]);
  }
  return pages;
}

/// The words of a PDF's text, as pdftotext reads them.
std::multiset<std::string> PdfWords(const fs::path& pdf) {
  std::istringstream text(RunProcess({"pdftotext", pdf.string(), "-"}).output);
  std::multiset<std::string> words;
  for (std::string word; text >> word;) words.insert(word);
  return words;
}

/// The source's words that the other PDF lacks.
std::vector<std::string> MissingWords(const fs::path& source, const fs::path& printed) {
  const std::multiset<std::string> want = PdfWords(source), have = PdfWords(printed);
  std::vector<std::string> missing;
  std::set_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(missing));
  return missing;
}

class LibreOfficeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FindOnPath("soffice").empty()) GTEST_SKIP() << "LibreOffice Writer (soffice) is not installed";
  }

  /// Runs pdf2word with a private TMPDIR and settings folder.
  ProcessResult Convert(std::vector<std::string> args) {
    args.insert(args.begin(), kProgram);
    ProcessOptions options;
    options.timeout = std::chrono::minutes(5);
    options.environment = {{"TMPDIR", (scratch_ / "tmp").string()},
                           {"MALVO_CONFIG_DIR", (scratch_ / "config").string()}};
    fs::create_directories(scratch_ / "tmp");
    return RunProcess(args, options);
  }

  /// Has LibreOffice print every file (of distinct base names) to a PDF in `folder`, in one start.
  void PrintToPdf(const std::vector<fs::path>& files, const fs::path& folder) {
    ProcessOptions options;
    options.timeout = std::chrono::minutes(5);
    options.environment = {{"HOME", scratch_.string()}};
    std::vector<std::string> args = {"soffice", "--headless", "--norestore", "--nologo",
                                     "-env:UserInstallation=file://" + (scratch_ / "profile").string(),
                                     "--convert-to", "pdf", "--outdir", folder.string()};
    for (const fs::path& file : files) args.push_back(file.string());
    ProcessResult office = RunProcess(args, options);
    ASSERT_TRUE(office.Succeeded()) << office.error << office.output << office.errors;
  }

  test::CTempFolder folder_;
  fs::path scratch_{folder_.Path()};
};

TEST_F(LibreOfficeTest, OpensTheRtfWithTheSelectedPagesAndPaperSize) {
  ProcessResult converted =
      Convert({"-q", "-p", "1,3,5-7", "-o", (scratch_ / "out").string(), (kPdfs / "ten-pages.pdf").string()});
  ASSERT_EQ(converted.exitCode, 0) << converted.errors;
  PrintToPdf({scratch_ / "out" / "ten-pages.rtf"}, scratch_ / "lo");

  PdfPages source = ReadPdfPages(kPdfs / "ten-pages.pdf");
  PdfPages printed = ReadPdfPages(scratch_ / "lo" / "ten-pages.pdf");
  EXPECT_EQ(printed.count, 5);
  // The paper is the source's own, to the point.
  EXPECT_NEAR(printed.width, source.width, 0.5);
  EXPECT_NEAR(printed.height, source.height, 0.5);
}

TEST_F(LibreOfficeTest, EachLayoutOpensWithTheSourcesWords) {
  std::vector<fs::path> rtfs;
  for (const char* layout : {"flowing", "frames", "styles", "plain"}) {
    const fs::path out = scratch_ / layout;
    ProcessResult converted = Convert({"-q", "--layout", layout, "-o", out.string(), kTwoColumns.string()});
    ASSERT_EQ(converted.exitCode, 0) << layout << converted.errors;
    rtfs.push_back(scratch_ / (std::string(layout) + ".rtf"));
    fs::rename(out / "two-columns.rtf", rtfs.back());
  }
  PrintToPdf(rtfs, scratch_ / "lo");
  for (const fs::path& rtf : rtfs) {
    const fs::path printed = scratch_ / "lo" / rtf.filename().replace_extension(".pdf");
    EXPECT_EQ(ReadPdfPages(printed).count, 1) << rtf;
    EXPECT_EQ(MissingWords(kTwoColumns, printed), std::vector<std::string>{}) << rtf;
  }
}

// A scan whose recognised text opens with two columns, with a line across
// the page under them: the page's picture sat in the columns' section, and
// LibreOffice moved the line to a second page.
TEST_F(LibreOfficeTest, RecognisedColumnsAboveALineStayOnOnePage) {
  if (!TextRecognitionBuiltIn()) GTEST_SKIP() << "built without text recognition";
  const fs::path scan = fs::path(MALVO_TEST_DATA) / "scans" / "scan-columns.pdf";
  ProcessResult converted = Convert({"-q", "-o", (scratch_ / "out").string(), scan.string()});
  ASSERT_EQ(converted.exitCode, 0) << converted.errors;
  PrintToPdf({scratch_ / "out" / "scan-columns.rtf"}, scratch_ / "lo");
  const fs::path printed = scratch_ / "lo" / "scan-columns.pdf";
  EXPECT_EQ(ReadPdfPages(printed).count, 1);
  const std::multiset<std::string> words = PdfWords(printed);
  for (const char* word : {"Scanned", "foxes", "Invoice", "month"}) EXPECT_EQ(words.count(word), 1u) << word;
}

// .doc and .docx: the file is what its extension says, and LibreOffice reads
// it back with the source's pages and words; two files of a run, and a page
// selection.
TEST_F(LibreOfficeTest, WordDocumentsOpenWithTheSourcesPagesAndWords) {
  const fs::path tenPages = kPdfs / "ten-pages.pdf";
  for (const char* format : {"doc", "docx"}) {
    ProcessResult converted =
        Convert({"-f", format, "-o", (scratch_ / format).string(), kTwoColumns.string(), tenPages.string()});
    ASSERT_EQ(converted.exitCode, 0) << format << converted.errors;
    const std::string extension = std::string(".") + format;
    EXPECT_EQ(converted.output, (scratch_ / format / ("two-columns" + extension)).string() + "\n" +
                                    (scratch_ / format / ("ten-pages" + extension)).string() + "\n");
  }
  ProcessResult selected = Convert({"-p", "2", "-f", "doc", "-o", (scratch_ / "p2").string(), tenPages.string()});
  ASSERT_EQ(selected.exitCode, 0) << selected.errors;
  EXPECT_TRUE(fs::is_empty(scratch_ / "tmp")) << "no temporary file is left";

  struct Case {
    fs::path document;
    fs::path source;
    int pages;
  };
  const Case kCases[] = {
      {scratch_ / "doc" / "two-columns.doc", kTwoColumns, 1},
      {scratch_ / "doc" / "ten-pages.doc", tenPages, 10},
      {scratch_ / "docx" / "two-columns.docx", kTwoColumns, 1},
      {scratch_ / "docx" / "ten-pages.docx", tenPages, 10},
      {scratch_ / "p2" / "ten-pages.doc", tenPages, 1},
  };
  std::vector<fs::path> documents;
  for (const Case& c : kCases) {
    EXPECT_TRUE(LooksLikeWordDocument(c.document.string())) << c.document;
    // Distinct names for one start of LibreOffice.
    const std::string folder = c.document.parent_path().filename().string();
    documents.push_back(scratch_ / (folder + "-" + c.document.filename().string()));
    fs::copy_file(c.document, documents.back());
  }
  PrintToPdf(documents, scratch_ / "lo");
  for (size_t i = 0; i < documents.size(); ++i) {
    const fs::path printed = scratch_ / "lo" / documents[i].filename().replace_extension(".pdf");
    EXPECT_EQ(ReadPdfPages(printed).count, kCases[i].pages) << documents[i];
    if (kCases[i].pages == 1 && kCases[i].source == tenPages) {
      EXPECT_EQ(PdfWords(printed), (std::multiset<std::string>{"Page", "2"})) << documents[i];
    } else {
      EXPECT_EQ(MissingWords(kCases[i].source, printed), std::vector<std::string>{}) << documents[i];
    }
  }
}

}  // namespace
}  // namespace malvo
