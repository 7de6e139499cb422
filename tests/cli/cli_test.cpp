// End-to-end tests of the pdf2word command (cli/main.cpp, cli/cli_host.cpp):
// exit status, messages, outputs, temporary folders.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

const fs::path kPdfs = fs::path(MALVO_TEST_DATA) / "pdf";
const std::string kProgram = std::string(MALVO_BINARY_DIR) + "/bin/pdf2word";

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "cli-test-XXXXXX").string();
    scratch_ = mkdtemp(pattern.data());
    tmp_ = scratch_ / "tmp";
    out_ = scratch_ / "out";
    fs::create_directories(tmp_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  /// Runs pdf2word with a private TMPDIR and no terminal.
  ProcessResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), kProgram);
    ProcessOptions options;
    options.environment = {{"TMPDIR", tmp_.string()}};
    options.timeout = std::chrono::minutes(2);
    return RunProcess(args, options);
  }

  fs::path scratch_, tmp_, out_;
};

TEST_F(CliTest, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> kCases = {
      {},
      {"--bogus", "x.pdf"},
      {"-f", "docx", "x.pdf"},
      {"-p", "1;3", "x.pdf"},
      {"-p", ",", "x.pdf"},
      {"--keep-work", "x.pdf"},
      {"-o"},
  };
  for (const auto& args : kCases) {
    ProcessResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(args);
    EXPECT_NE(result.errors.find("pdf2word: "), std::string::npos) << result.errors;
  }
  ProcessResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("Usage: pdf2word"), std::string::npos);
  EXPECT_EQ(Run({"--version"}).exitCode, 0);
}

TEST_F(CliTest, ConvertsAndPrintsTheOutputPath) {
  ProcessResult result = Run({"-o", out_.string(), (kPdfs / "hello.pdf").string()});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(result.output, (out_ / "hello.rtf").string() + "\n");
  EXPECT_EQ(result.errors, "") << "nothing on standard error off a terminal";
  std::string rtf = test::ReadFile(out_ / "hello.rtf");
  EXPECT_EQ(rtf.rfind("{\\rtf\\ansi\\deff0\\ansicpg1252\r\n", 0), 0u);
  EXPECT_EQ(rtf.back(), '}');
  EXPECT_TRUE(fs::is_empty(tmp_)) << "the private temporary folder is removed";
}

TEST_F(CliTest, BadFilesAreNamedAndTheOthersStillConvert) {
  fs::create_directory(scratch_ / "dir.pdf");
  const std::string missing = (scratch_ / "missing.pdf").string();
  const std::string notPdf = (kPdfs / "not-a-pdf.pdf").string();
  const std::string truncated = (kPdfs / "truncated.pdf").string();
  const std::string encrypted = (kPdfs / "encrypted.pdf").string();
  const std::string folder = (scratch_ / "dir.pdf").string();
  ProcessResult result =
      Run({"-o", out_.string(), missing, notPdf, encrypted, folder, (kPdfs / "hello.pdf").string()});
  EXPECT_EQ(result.exitCode, 1);
  for (const std::string& bad : {missing, notPdf, encrypted, folder}) {
    EXPECT_EQ(test::CountOf(result.errors, "pdf2word: " + bad + ": "), 1) << bad << "\n" << result.errors;
  }
  EXPECT_NE(result.errors.find("password"), std::string::npos) << result.errors;
  EXPECT_EQ(result.output, (out_ / "hello.rtf").string() + "\n");
  EXPECT_FALSE(fs::exists(out_ / "not-a-pdf.rtf"));
  EXPECT_TRUE(fs::is_empty(tmp_));

  ProcessResult damaged = Run({"-o", out_.string(), truncated});
  // A truncated file either converts what the engine recovers or is named; it never crashes.
  EXPECT_TRUE(damaged.exitCode == 0 || damaged.exitCode == 1) << damaged.exitCode << damaged.errors;
  EXPECT_TRUE(fs::is_empty(tmp_));
}

TEST_F(CliTest, PasswordOpensAnEncryptedFile) {
  ProcessResult wrong = Run({"-o", out_.string(), "--password", "wrong", (kPdfs / "encrypted.pdf").string()});
  EXPECT_EQ(wrong.exitCode, 1);
  ProcessResult right = Run({"-o", out_.string(), "--password", "secret", (kPdfs / "encrypted.pdf").string()});
  EXPECT_EQ(right.exitCode, 0) << right.errors;
  EXPECT_TRUE(fs::exists(out_ / "encrypted.rtf"));
}

TEST_F(CliTest, ExistingOutputIsSkippedUnlessForced) {
  fs::create_directories(out_);
  std::ofstream(out_ / "hello.rtf") << "mine";
  ProcessResult skipped = Run({"-o", out_.string(), (kPdfs / "hello.pdf").string()});
  EXPECT_EQ(skipped.exitCode, 1);
  EXPECT_NE(skipped.errors.find("already exists"), std::string::npos) << skipped.errors;
  EXPECT_EQ(test::ReadFile(out_ / "hello.rtf"), "mine");

  ProcessResult forced = Run({"--force", "-o", out_.string(), (kPdfs / "hello.pdf").string()});
  EXPECT_EQ(forced.exitCode, 0) << forced.errors;
  EXPECT_NE(test::ReadFile(out_ / "hello.rtf"), "mine");
}

TEST_F(CliTest, UnwritableDestinationIsReported) {
  std::ofstream(scratch_ / "plain-file") << "x";
  ProcessResult result = Run({"-o", (scratch_ / "plain-file" / "sub").string(), (kPdfs / "hello.pdf").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.errors.find("plain-file"), std::string::npos) << result.errors;
}

TEST_F(CliTest, PageListSelectsFivePageFrames) {
  ProcessResult result = Run({"-p", "1,3,5-7", "-o", out_.string(), (kPdfs / "ten-pages.pdf").string()});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  std::string rtf = test::ReadFile(out_ / "ten-pages.rtf");
  EXPECT_EQ(test::CountOf(rtf, "\\paperw"), 1) << "the first frame has the document-wide paper line";
  EXPECT_EQ(test::CountOf(rtf, "\\pard\\sect\\sectd\\sbkpage"), 4);
  EXPECT_EQ(test::CountOf(rtf, "\\pgwsxn"), 4);
  for (const char* page : {"Page 1", "Page 3", "Page 5", "Page 6", "Page 7"}) {
    EXPECT_NE(rtf.find(page), std::string::npos) << page;
  }
  for (const char* page : {"Page 2", "Page 4", "Page 8", "Page 9", "Page 10"}) {
    EXPECT_EQ(rtf.find(page), std::string::npos) << page;
  }
}

TEST_F(CliTest, KeptWorkFolderHoldsTheIntermediate) {
  fs::path work = scratch_ / "work";
  ProcessResult result =
      Run({"--keep-work", "--work-dir", work.string(), "-o", out_.string(), (kPdfs / "hello.pdf").string()});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  std::string xml = test::ReadFile(work / "tmpd" / "hello.xml");
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<pdf2xml", 0), 0u);
  EXPECT_TRUE(fs::exists(work / "tmpd" / "hello.pdf"));

  result = Run({"--force", "--work-dir", work.string(), "-o", out_.string(), (kPdfs / "hello.pdf").string()});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_FALSE(fs::exists(work / "tmpd"));
}

// The shape identifiers of a fresh process start at 2028 and run on from
// document to document; the picture files stay in the kept work folder.
TEST_F(CliTest, ShapeIdsStartAt2028AndRunOnAcrossDocuments) {
  const fs::path pictures = fs::path(MALVO_TEST_DATA) / "pictures";
  fs::path work = scratch_ / "work";
  ProcessResult result = Run({"--keep-work", "--work-dir", work.string(), "-o", out_.string(),
                              (pictures / "drawings.pdf").string(), (pictures / "images.pdf").string()});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const std::string drawings = test::ReadFile(out_ / "drawings.rtf");
  EXPECT_NE(drawings.find("\\shplid2028\\shpz0\\"), std::string::npos);
  const std::string images = test::ReadFile(out_ / "images.rtf");
  EXPECT_EQ(images.find("\\shplid2028\\"), std::string::npos);
  EXPECT_NE(images.find("\\jpegblip"), std::string::npos);
  EXPECT_TRUE(fs::exists(work / "tmpd" / "images-1" / "imagefile1.jpeg"));
  EXPECT_TRUE(fs::exists(work / "tmpd" / "images-1" / "imagefile4.txt"));
}

TEST_F(CliTest, LayoutDescriptionGoesToAFileOrToStandardError) {
  const std::string pdf = (kPdfs / "pages.pdf").string();
  fs::path dump = scratch_ / "layout.txt";
  ProcessResult toFile = Run({"-q", "--dump-layout=" + dump.string(), "-o", out_.string(), pdf});
  ASSERT_EQ(toFile.exitCode, 0) << toFile.errors;
  const std::string text = test::ReadFile(dump);
  EXPECT_EQ(text.rfind("page 1: box (", 0), 0u) << text;
  EXPECT_NE(text.find("\n  section 1: rect ("), std::string::npos) << text;
  EXPECT_NE(text.find("\n    column 1: bounds ("), std::string::npos) << text;
  EXPECT_NE(text.find("\n      line line ("), std::string::npos) << text;
  EXPECT_NE(text.find("\npage 2: box ("), std::string::npos) << text;

  ProcessResult toStderr = Run({"-q", "--force", "--dump-layout", "-o", out_.string(), pdf});
  ASSERT_EQ(toStderr.exitCode, 0) << toStderr.errors;
  EXPECT_EQ(toStderr.errors, text);

  ProcessResult unwritable =
      Run({"-q", "--force", "--dump-layout=" + (scratch_ / "missing" / "x.txt").string(), "-o", out_.string(), pdf});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.errors.find("cannot write the layout description"), std::string::npos) << unwritable.errors;
}

}  // namespace
}  // namespace malvo
