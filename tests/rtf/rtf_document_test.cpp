// Tests of rtf/rtf_document.cpp and rtf/rtf_file.cpp: the document frame
// (header, paper and margins, page breaks, closing brace), the temporary
// output name, and golden files of whole conversions from intermediate
// documents in tests/data/rtf.
//
// Set MALVO_UPDATE_GOLDENS=1 (tests/tools/update_goldens.sh rtf) to rewrite
// the expected files from the current output; read every change by eye.

#include "rtf/rtf_document.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/rtf_page.h"
#include "model/rtf_xml_parse.h"
#include "rtf/rtf_file.h"
#include "tests/fonts/fake_font_service.h"
#include "tests/support/test_files.h"

namespace malvo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
constexpr const char* kEmptyRoot = "<pdf2xml author=\"\" keywords=\"\" date=\"\" subject=\"\">";
constexpr const char* kBoldData =
    "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"1\" cRise=\"+0000.00\" "
    "cLeading=\"+0000.00\">";
constexpr const char* kPlainData =
    "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" "
    "cLeading=\"+0000.00\">";

// Header of a document without fonts or information when Times New Roman is installed.
constexpr const char* kPlainHeader =
    "{\\rtf\\ansi\\deff0\\ansicpg1252\r\n{\\fonttbl\r\n{\\f0\\froman Times New Roman;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;}\r\n\\jexpand\\viewkind1\\viewscale100\r\n";

std::string PageLine(int number, int height = 792, int width = 612) {
  return "<page pnumber=\"" + std::to_string(number) + "\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"" +
         std::to_string(height) + "\" pwidth=\"" + std::to_string(width) + "\" protation=\"0\">";
}

// A one-element text block at (60, 100), 40 x 12 units.
std::vector<std::string> TextBlock(const char* data, const std::string& text) {
  return {"<text top=\"100\" left=\"60\" width=\"40\" height=\"12\" direction=\"1\">", data + text, "</text>"};
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RtfDocumentTest : public ::testing::Test {
 protected:
  RtfDocumentTest() {
    char pattern[] = "/tmp/rtf_document_test.XXXXXX";
    folder_ = ::mkdtemp(pattern);
    fs::create_directory(folder_ / "out");
  }
  ~RtfDocumentTest() override { fs::remove_all(folder_); }

  // Writes an intermediate document with CR LF line ends.
  fs::path WriteXml(const std::vector<std::string>& lines, const char* name = "doc.xml") {
    fs::path path = folder_ / name;
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
    return path;
  }

  fs::path OutputPath() const { return folder_ / "out" / "doc.rtf"; }

  // Converts the pages in order (the first with mode bit 1, the last with 2)
  // and returns the RTF file's bytes.
  std::string Convert(const fs::path& xml, std::initializer_list<int> pages, int32_t layout = kLayoutFlowing) {
    std::unique_ptr<CRtfDocument> doc = CRtfDocument::Open(xml, OutputPath());
    if (doc == nullptr) {
      ADD_FAILURE() << "cannot open " << xml;
      return {};
    }
    doc->layoutNumber = layout;
    EXPECT_TRUE(doc->OpenOutput());
    for (int n : pages) {
      uint32_t mode = (n == *pages.begin() ? uint32_t{kFirstPageOfRange} : 0u) |
                      (n == *(pages.end() - 1) ? uint32_t{kLastPageOfRange} : 0u);
      EXPECT_TRUE(doc->ReadPage(n));
      EXPECT_TRUE(doc->WritePage(mode));
    }
    EXPECT_TRUE(doc->Close());
    return test::ReadFile(OutputPath());
  }

  test::CFakeFontService fonts_{"Times New Roman"};
  test::CScopedFontService useFonts_{fonts_};
  fs::path folder_;
};

TEST_F(RtfDocumentTest, OnePageConversion) {
  std::vector<std::string> lines = {kDeclaration, kEmptyRoot, PageLine(1, 1188, 918),
                                    "<margin mleft=\"0050\" mtop=\"+0050\" mbottom=\"+0050\" mright=\"+0050\">"};
  for (const std::string& line : TextBlock(kPlainData, "Hi")) lines.push_back(line);
  lines.insert(lines.end(), {"</page>", "</pdf2xml>"});

  // 918 x 1188 units with margins of 50 are 12545 x 16235 twips with margins of 683.
  EXPECT_EQ(Convert(WriteXml(lines), {1}),
            std::string(kPlainHeader) +
                "\\paperw12240\\paperh15840\\margl666\\margr666\\margt666\\margb666\r\n"
                "\\pard \\pvpg\\phpg\\posx800\\posy1333\\absw613\\absh184\\nowrap "
                "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {Hi}\\par}");
}

TEST_F(RtfDocumentTest, PageBreaksAndTheLastPagesTrailingParagraphEnd) {
  std::vector<std::string> lines = {kDeclaration, kEmptyRoot, PageLine(1)};
  for (const std::string& line : TextBlock(kBoldData, "A")) lines.push_back(line);
  lines.insert(lines.end(), {"</page>", PageLine(2)});
  for (const std::string& line : TextBlock(kBoldData, "B")) lines.push_back(line);
  lines.insert(lines.end(), {"</page>", "</pdf2xml>"});

  const std::string frame = "\\pard \\pvpg\\phpg\\posx800\\posy1333\\absw613\\absh184\\nowrap ";
  EXPECT_EQ(Convert(WriteXml(lines), {1, 2}),
            std::string(kPlainHeader) + "\\paperw8160\\paperh10560\\margl0\\margr0\\margt0\\margb0\r\n" + frame +
                "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100\\b {A}\\b0 \\par"
                "\\pard\\sect\\sectd\\sbkpage\\pgwsxn8160\\pghsxn10560\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0" +
                frame + "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100\\b {B}\\b0}");
}

TEST_F(RtfDocumentTest, EmptyFirstAndLaterPages) {
  std::vector<std::string> lines = {kDeclaration, kEmptyRoot, PageLine(1), "</page>", PageLine(2)};
  for (const std::string& line : TextBlock(kPlainData, "two")) lines.push_back(line);
  lines.insert(lines.end(), {"</page>", PageLine(3), "</page>", PageLine(4)});
  for (const std::string& line : TextBlock(kPlainData, "four")) lines.push_back(line);
  lines.insert(lines.end(), {"</page>", "</pdf2xml>"});

  const std::string frame = "\\pard \\pvpg\\phpg\\posx800\\posy1333\\absw613\\absh184\\nowrap ";
  const std::string section = "\\pgwsxn8160\\pghsxn10560\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0";
  // Page 1 writes nothing, so the document-wide paper size is never written;
  // the empty page 3 writes only its page break.
  EXPECT_EQ(Convert(WriteXml(lines), {1, 2, 3, 4}),
            std::string(kPlainHeader) + "\\pard\\sect\\sectd\\sbkpage" + section + frame +
                "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {two}\\par"
                "\\pard\\sect\\sectd\\sbkpage"
                "\\pard\\sect\\sectd\\sbkpage" +
                section + frame + "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {four}\\par}");
}

// The page writer marks the first page frame of the file for the body
// writers, counts an empty first page as handled, and reports a frame it has
// nothing to write for.
TEST_F(RtfDocumentTest, FirstPageFlagAndFramesWithNothingToWrite) {
  CRtfDocument doc(nullptr, OutputPath().string());
  ASSERT_TRUE(doc.OpenOutput());
  CRtfFile& file = *doc.output;
  EXPECT_FALSE(file.WritePage(&doc, kFirstPageOfRange)) << "no page record";
  EXPECT_EQ(file.pageWritten, 0);

  struct Step {
    uint32_t mode;
    uint8_t firstOutputPage;  // the flag the page record gets
    bool reported;            // what WritePage reports
  };
  constexpr Step kSteps[] = {
      {kFirstPageOfRange, 1, true},   // empty first page: nothing written, but handled
      {0, 0, true},                   // empty later page: its page break alone
      {kFirstPageOfRange, 0, false},  // no page break and nothing else: a failure
      {kLastPageOfRange, 0, true},
  };
  int number = 0;
  for (const Step& step : kSteps) {
    SCOPED_TRACE(testing::Message() << "page " << number + 1);
    doc.page = std::make_unique<CRtfPage>(&doc, ++number);
    doc.page->firstOutputPage = 7;  // whatever it was, the writer decides
    EXPECT_EQ(file.WritePage(&doc, step.mode), step.reported);
    EXPECT_EQ(doc.page->firstOutputPage, step.firstOutputPage);
    EXPECT_EQ(file.pageWritten, 1);
  }
  doc.page.reset();
  ASSERT_TRUE(doc.Close());
  EXPECT_EQ(test::ReadFile(OutputPath()),
            std::string(kPlainHeader) + "\\pard\\sect\\sectd\\sbkpage\\pard\\sect\\sectd\\sbkpage}");
}

TEST_F(RtfDocumentTest, InformationGroup) {
  struct Case {
    const char* root;
    const char* group;
  };
  constexpr Case kCases[] = {
      {"<pdf2xml author=\"\" keywords=\"\" date=\"2008\" subject=\"\">", ""},
      {"<pdf2xml author=\"\" keywords=\"k\" date=\"\" subject=\"\">", "{\\info{\\operator k}}\r\n"},
      {"<pdf2xml author=\"Ann Lee\" keywords=\"k\" date=\"2008\" subject=\"s\">",
       "{\\info{\\author Ann}{\\subject s}{\\operator k}}\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.root);
    const std::string rtf = Convert(WriteXml({kDeclaration, c.root, PageLine(1), "</page>", "</pdf2xml>"}), {1});
    EXPECT_EQ(rtf, std::string(kPlainHeader).insert(std::string(kPlainHeader).find("\\jexpand"), c.group) + "}");
  }
}

TEST_F(RtfDocumentTest, OutputHasItsFinalNameOnlyAfterClose) {
  const fs::path xml = WriteXml({kDeclaration, kEmptyRoot, PageLine(1), "</page>", "</pdf2xml>"});
  const fs::path out = folder_ / "out";
  {
    std::unique_ptr<CRtfDocument> doc = CRtfDocument::Open(xml, OutputPath());
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->OpenOutput());
    std::vector<std::string> entries = FolderEntries(out);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].starts_with(".doc.rtf.")) << entries[0];
    ASSERT_TRUE(doc->ReadPage(1));
    ASSERT_TRUE(doc->WritePage(kFirstPageOfRange | kLastPageOfRange));
    EXPECT_FALSE(fs::exists(OutputPath()));
    EXPECT_TRUE(doc->Close());
    EXPECT_EQ(FolderEntries(out), std::vector<std::string>{"doc.rtf"});
    EXPECT_FALSE(doc->Close()) << "nothing left to close";
  }
  EXPECT_EQ(test::ReadFile(OutputPath()), std::string(kPlainHeader) + "}");

  // The file gets the permissions of any file the user creates, not those of a private temporary file.
  mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(OutputPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(RtfDocumentTest, DiscardAndDestructionLeaveNoTemporaryFile) {
  const fs::path xml = WriteXml({kDeclaration, kEmptyRoot, PageLine(1), "</page>", "</pdf2xml>"});
  const fs::path out = folder_ / "out";
  {
    std::unique_ptr<CRtfDocument> doc = CRtfDocument::Open(xml, OutputPath());
    ASSERT_TRUE(doc->OpenOutput());
    doc->ReadPage(1);
    doc->Discard();
    EXPECT_TRUE(FolderEntries(out).empty());
    EXPECT_FALSE(doc->Close());
  }
  EXPECT_TRUE(FolderEntries(out).empty()) << "destroying a discarded document writes nothing";

  {
    std::unique_ptr<CRtfDocument> doc = CRtfDocument::Open(xml, OutputPath());
    ASSERT_TRUE(doc->OpenOutput());
  }
  EXPECT_EQ(FolderEntries(out), std::vector<std::string>{"doc.rtf"}) << "destruction closes the document";
  EXPECT_EQ(test::ReadFile(OutputPath()), std::string(kPlainHeader) + "}");
}

TEST_F(RtfDocumentTest, OutputFolderMissing) {
  const fs::path xml = WriteXml({kDeclaration, kEmptyRoot, "</pdf2xml>"});
  std::unique_ptr<CRtfDocument> doc = CRtfDocument::Open(xml, folder_ / "missing" / "doc.rtf");
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->OpenOutput());
  EXPECT_EQ(doc->output, nullptr);
  EXPECT_FALSE(doc->Close());
}

TEST_F(RtfDocumentTest, OpenFailsWithoutRootEnd) {
  EXPECT_EQ(CRtfDocument::Open(WriteXml({kDeclaration, kEmptyRoot, PageLine(1), "</page>"}), OutputPath()),
            nullptr);
  EXPECT_EQ(CRtfDocument::Open(folder_ / "missing.xml", OutputPath()), nullptr);
}

// A write that fails (here: the file-size limit of the process) makes Close
// report failure, and neither the final nor the temporary file remains.
TEST_F(RtfDocumentTest, FailedWriteIsReportedAndLeavesNothing) {
  std::vector<std::string> lines = {kDeclaration, kEmptyRoot, PageLine(1)};
  for (const std::string& line : TextBlock(kPlainData, std::string(20000, 'x'))) lines.push_back(line);
  lines.insert(lines.end(), {"</page>", "</pdf2xml>"});
  const fs::path xml = WriteXml(lines);

  std::unique_ptr<CRtfDocument> doc = CRtfDocument::Open(xml, OutputPath());
  ASSERT_TRUE(doc->OpenOutput());
  ASSERT_TRUE(doc->ReadPage(1));

  constexpr rlim_t kLimit = 4096;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = kLimit;
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  doc->WritePage(kFirstPageOfRange | kLastPageOfRange);
  const bool closed = doc->Close();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(closed);
  EXPECT_TRUE(FolderEntries(folder_ / "out").empty());
}

TEST_F(RtfDocumentTest, DocumentWithoutReader) {
  CRtfDocument doc(nullptr, "");
  EXPECT_EQ(doc.outputPath, "local.rtf");
  EXPECT_TRUE(doc.ReadPage(1));
  EXPECT_EQ(doc.page, nullptr);
  EXPECT_TRUE(doc.WritePage(kFirstPageOfRange));
  EXPECT_FALSE(doc.Close());
}

struct GoldenCase {
  const char* input;     // intermediate document in tests/data/rtf
  const char* expected;  // RTF file in tests/data/rtf
  int32_t layout;
  std::vector<int> pages;
  std::array<std::string_view, 2> installedFaces;  // unused slots are empty
};

const GoldenCase kGoldenCases[] = {
    {"basic.xml", "basic_flowing.rtf", kLayoutFlowing, {1, 2}, {"Times New Roman", ""}},
    {"basic.xml", "basic_frames.rtf", kLayoutFrames, {1, 2}, {"Times New Roman", ""}},
    {"basic.xml", "basic_styled.rtf", kLayoutStyled, {1, 2}, {"Times New Roman", ""}},
    {"basic.xml", "basic_plain.rtf", kLayoutPlain, {1, 2}, {"Times New Roman", ""}},
    {"basic.xml", "basic_page2.rtf", kLayoutFlowing, {2}, {"Times New Roman", ""}},
    // The default face is not installed: entry 0 has no name, the first font
    // uses its alternate's face, the second shares it by name, the third (a
    // name nobody knows) has the default entry.
    {"alternates.xml", "alternates.rtf", kLayoutFlowing, {1}, {"Arial", "Courier New"}},
};

TEST(RtfGoldenTest, ConversionsMatchTheExpectedFiles) {
  const fs::path data = fs::path(MALVO_TEST_DATA) / "rtf";
  const bool update = std::getenv("MALVO_UPDATE_GOLDENS") != nullptr;
  char pattern[] = "/tmp/rtf_golden_test.XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  for (const GoldenCase& c : kGoldenCases) {
    SCOPED_TRACE(c.expected);
    test::CFakeFontService fonts{c.installedFaces[0], c.installedFaces[1]};
    test::CScopedFontService useFonts(fonts);
    const fs::path output = folder / c.expected;
    {
      std::unique_ptr<CRtfDocument> doc = CRtfDocument::Open(data / c.input, output);
      ASSERT_NE(doc, nullptr);
      doc->layoutNumber = c.layout;
      ASSERT_TRUE(doc->OpenOutput());
      for (size_t i = 0; i < c.pages.size(); ++i) {
        uint32_t mode = (i == 0 ? uint32_t{kFirstPageOfRange} : 0u) |
                        (i + 1 == c.pages.size() ? uint32_t{kLastPageOfRange} : 0u);
        ASSERT_TRUE(doc->ReadPage(c.pages[i]));
        ASSERT_TRUE(doc->WritePage(mode));
      }
      ASSERT_TRUE(doc->Close());
    }
    const std::string actual = test::ReadFile(output);
    for (size_t pos = actual.find('\n'); pos != std::string::npos; pos = actual.find('\n', pos + 1)) {
      ASSERT_TRUE(pos > 0 && actual[pos - 1] == '\r') << "bare line feed at " << pos;
    }
    if (update) {
      fs::copy_file(output, data / c.expected, fs::copy_options::overwrite_existing);
      continue;
    }
    EXPECT_EQ(actual, test::ReadFile(data / c.expected)) << "regenerate with tests/tools/update_goldens.sh rtf";
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace malvo
