// End-to-end tests of the pdf2word command (cli/main.cpp, cli/cli_host.cpp):
// exit status, messages, outputs, temporary folders.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "ocr/text_recognizer.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

// Both paths come from the build; the program is run from its build folder.
const fs::path kPdfs = fs::path(MALVO_TEST_DATA) / "pdf";
const std::string kProgram = std::string(MALVO_BINARY_DIR) + "/bin/pdf2word";

// Every test gets a fresh scratch folder from mkdtemp, with a private tmp folder inside it, and
// the whole folder is removed in TearDown.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "cli-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer and returns that buffer.
    scratch_ = mkdtemp(pattern.data());
    tmp_ = scratch_ / "tmp";
    out_ = scratch_ / "out";
    config_ = scratch_ / "config";
    // Only tmp is created here. out_ is left to pdf2word, so the conversion tests also check that
    // it makes the output folder.
    fs::create_directories(tmp_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  /// Runs pdf2word with a private TMPDIR and settings folder, and no terminal.
  ProcessResult Run(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = {}) {
    // The program's path goes first, as argv[0].
    args.insert(args.begin(), kProgram);
    ProcessOptions options;
    options.environment = {{"TMPDIR", tmp_.string()}, {"MALVO_CONFIG_DIR", config_.string()}};
    // A test's own variables are appended after the two private folders, for example PATH in
    // WordFormatWithoutConverter.
    options.environment.insert(options.environment.end(), env.begin(), env.end());
    // Each run is bounded by a two-minute timeout.
    options.timeout = std::chrono::minutes(2);
    return RunProcess(args, options);
  }

  /// Writes the settings file with `values` under the preferences' key.
  void StoreSettings(const std::string& values) {
    fs::create_directories(config_);
    // The file is overwritten on every call, so each loop case sees only its own values; an empty
    // string leaves just the header.
    std::ofstream(config_ / "settings.conf") << "[SOFTWARE\\\\ROZAzazuzo]\n" << values;
  }

  fs::path scratch_, tmp_, out_, config_;
};

TEST_F(CliTest, UsageErrorsExitWithTwo) {
  // Each argument list must exit with 2 and print a "pdf2word: " message on standard error. The
  // empty list gives no input file at all, and "-o" alone has no value.
  const std::vector<std::vector<std::string>> kCases = {
      {},
      {"--bogus", "x.pdf"},
      {"-f", "odt", "x.pdf"},
      {"--layout", "columns", "x.pdf"},
      {"-p", "1;3", "x.pdf"},
      {"-p", ",", "x.pdf"},
      {"--keep-work", "x.pdf"},
      {"-o"},
      {"--ocr", "sometimes", "x.pdf"},
      {"--ocr-lang", "xyz", "x.pdf"},
  };
  for (const auto& args : kCases) {
    ProcessResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(args);
    EXPECT_NE(result.errors.find("pdf2word: "), std::string::npos) << result.errors;
  }
  // --help and --version both exit with 0.
  ProcessResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("Usage: pdf2word"), std::string::npos);
  EXPECT_EQ(Run({"--version"}).exitCode, 0);
}

// A scan is read unless --ocr never leaves it a picture; the languages
// given are used, and a language whose data is missing is named.
TEST_F(CliTest, ScannedPagesAreRead) {
  if (!TextRecognitionBuiltIn()) GTEST_SKIP() << "built without text recognition";
  const std::string scan = (fs::path(MALVO_TEST_DATA) / "scans" / "scan-text.pdf").string();
  const fs::path rtf = out_ / "scan-text.rtf";
  // With --ocr never the scan stays a picture, so its text is absent from the output.
  ASSERT_EQ(Run({"--force", "--ocr", "never", "-o", out_.string(), scan}).exitCode, 0);
  EXPECT_EQ(test::ReadFile(rtf).find("Quick brown"), std::string::npos);
  // --force is needed because the first run left scan-text.rtf behind.
  ProcessResult read = Run({"--force", "--ocr-lang", "eng+deu", "-o", out_.string(), scan});
  ASSERT_EQ(read.exitCode, 0) << read.errors;
  EXPECT_NE(test::ReadFile(rtf).find("Quick brown"), std::string::npos);
  // A language whose data is missing exits with 2 and is named in the message.
  ProcessResult missing = Run({"--ocr-lang", "eng+xyz", scan});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.errors.find("text recognition language not installed: xyz"), std::string::npos) << missing.errors;
}

TEST_F(CliTest, ConvertsAndPrintsTheOutputPath) {
  ProcessResult result = Run({"-o", out_.string(), (kPdfs / "hello.pdf").string()});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  // On success the only output is the written file's path followed by a newline.
  EXPECT_EQ(result.output, (out_ / "hello.rtf").string() + "\n");
  EXPECT_EQ(result.errors, "") << "nothing on standard error off a terminal";
  std::string rtf = test::ReadFile(out_ / "hello.rtf");
  // rfind with a start position of 0 is a starts-with check for the RTF header and its CRLF.
  EXPECT_EQ(rtf.rfind("{\\rtf\\ansi\\deff0\\ansicpg1252\r\n", 0), 0u);
  EXPECT_EQ(rtf.back(), '}');
  EXPECT_TRUE(fs::is_empty(tmp_)) << "the private temporary folder is removed";
}

// A copy of the program without the head of the picture programs beside it
// fails the file and names the head, instead of leaving the pictures out
// and reporting success; without pictures it still converts.
TEST_F(CliTest, CopiedProgramWithoutPictureHeadFails) {
  // The copy sits alone in scratch/bin, with none of the files that normally lie beside the
  // program.
  const fs::path copy = scratch_ / "bin" / "pdf2word";
  fs::create_directories(copy.parent_path());
  fs::copy_file(kProgram, copy);
  const std::string pdf = (fs::path(MALVO_TEST_DATA) / "pictures" / "images.pdf").string();
  ProcessOptions options;
  options.environment = {{"TMPDIR", tmp_.string()}, {"MALVO_CONFIG_DIR", config_.string()}};
  options.timeout = std::chrono::minutes(2);
  ProcessResult result = RunProcess({copy.string(), "-o", out_.string(), pdf}, options);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.errors.find("pdf2word: " + pdf + ": "), std::string::npos) << result.errors;
  // The error names starttext.ps in the copy's own folder, which shows where the program looks for
  // it.
  EXPECT_NE(result.errors.find((copy.parent_path() / "starttext.ps").string()), std::string::npos) << result.errors;
  EXPECT_FALSE(fs::exists(out_ / "images.rtf"));

  // The same copy succeeds with --no-images.
  result = RunProcess({copy.string(), "--no-images", "-o", out_.string(), pdf}, options);
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_TRUE(fs::exists(out_ / "images.rtf"));
}

TEST_F(CliTest, BadFilesAreNamedAndTheOthersStillConvert) {
  // A folder named like a PDF is one of the bad inputs.
  fs::create_directory(scratch_ / "dir.pdf");
  const std::string missing = (scratch_ / "missing.pdf").string();
  const std::string notPdf = (kPdfs / "not-a-pdf.pdf").string();
  const std::string truncated = (kPdfs / "truncated.pdf").string();
  const std::string encrypted = (kPdfs / "encrypted.pdf").string();
  const std::string folder = (scratch_ / "dir.pdf").string();
  ProcessResult result =
      Run({"-o", out_.string(), missing, notPdf, encrypted, folder, (kPdfs / "hello.pdf").string()});
  EXPECT_EQ(result.exitCode, 1);
  // Each bad file is named exactly once.
  for (const std::string& bad : {missing, notPdf, encrypted, folder}) {
    EXPECT_EQ(test::CountOf(result.errors, "pdf2word: " + bad + ": "), 1) << bad << "\n" << result.errors;
  }
  // The encrypted file's message mentions a password.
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
  // A wrong password fails the file with exit code 1.
  EXPECT_EQ(wrong.exitCode, 1);
  ProcessResult right = Run({"-o", out_.string(), "--password", "secret", (kPdfs / "encrypted.pdf").string()});
  EXPECT_EQ(right.exitCode, 0) << right.errors;
  EXPECT_TRUE(fs::exists(out_ / "encrypted.rtf"));
}

TEST_F(CliTest, ExistingOutputIsSkippedUnlessForced) {
  fs::create_directories(out_);
  // The existing output must stay "mine", the run must exit with 1, and the message must say the
  // file already exists.
  std::ofstream(out_ / "hello.rtf") << "mine";
  ProcessResult skipped = Run({"-o", out_.string(), (kPdfs / "hello.pdf").string()});
  EXPECT_EQ(skipped.exitCode, 1);
  EXPECT_NE(skipped.errors.find("already exists"), std::string::npos) << skipped.errors;
  EXPECT_EQ(test::ReadFile(out_ / "hello.rtf"), "mine");

  // --force replaces the existing output.
  ProcessResult forced = Run({"--force", "-o", out_.string(), (kPdfs / "hello.pdf").string()});
  EXPECT_EQ(forced.exitCode, 0) << forced.errors;
  EXPECT_NE(test::ReadFile(out_ / "hello.rtf"), "mine");
}

// Without LibreOffice Writer on PATH: the message once, each file named as
// failed, nothing written, an existing document left alone.
TEST_F(CliTest, WordFormatWithoutConverter) {
  fs::create_directories(scratch_ / "empty-bin");
  fs::create_directories(out_);
  std::ofstream(out_ / "pages.doc") << "mine";
  // PATH holds only an empty folder, so no document converter can be found.
  const std::vector<std::pair<std::string, std::string>> noConverter = {{"PATH", (scratch_ / "empty-bin").string()}};
  const std::string hello = (kPdfs / "hello.pdf").string();
  const std::string pages = (kPdfs / "pages.pdf").string();
  for (const char* format : {"doc", "docx"}) {
    ProcessResult result = Run({"--force", "-f", format, "-o", out_.string(), hello, pages}, noConverter);
    EXPECT_EQ(result.exitCode, 1) << format;
    // The missing-converter message appears once for the run, although there are two files.
    EXPECT_EQ(test::CountOf(result.errors, "pdf2word: Please install LibreOffice Writer first!\n"), 1)
        << result.errors;
    EXPECT_EQ(test::CountOf(result.errors, "pdf2word: " + hello + ": "), 1) << result.errors;
    EXPECT_EQ(test::CountOf(result.errors, "pdf2word: " + pages + ": "), 1) << result.errors;
    EXPECT_EQ(result.output, "");
  }
  EXPECT_EQ(test::ReadFile(out_ / "pages.doc"), "mine");
  // pages.doc is the only entry left in the output folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(out_), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::is_empty(tmp_));

  // Without --force an existing document is skipped before any converter is looked for.
  ProcessResult skipped = Run({"-f", "doc", "-o", out_.string(), pages}, noConverter);
  EXPECT_EQ(skipped.exitCode, 1);
  EXPECT_NE(skipped.errors.find("already exists (use --force to replace it)"), std::string::npos) << skipped.errors;
  EXPECT_EQ(skipped.errors.find("Please install"), std::string::npos) << skipped.errors;
  EXPECT_EQ(test::ReadFile(out_ / "pages.doc"), "mine");
}

TEST_F(CliTest, UnwritableDestinationIsReported) {
  std::ofstream(scratch_ / "plain-file") << "x";
  // The destination lies below an ordinary file, and the message names that file.
  ProcessResult result = Run({"-o", (scratch_ / "plain-file" / "sub").string(), (kPdfs / "hello.pdf").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.errors.find("plain-file"), std::string::npos) << result.errors;
}

TEST_F(CliTest, PageListSelectsFivePageFrames) {
  // Each page shows only "Page N" at one place, a running head that the
  // flowing layout would write as the pages' header: the styled layout
  // keeps each page's text in its body.
  ProcessResult result = Run({"-p", "1,3,5-7", "--layout", "styles", "-o", out_.string(),
                              (kPdfs / "ten-pages.pdf").string()});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  std::string rtf = test::ReadFile(out_ / "ten-pages.rtf");
  // Five frames give one document-wide paper line and four section breaks, because the first frame
  // has no break before it.
  EXPECT_EQ(test::CountOf(rtf, "\\paperw"), 1) << "the first frame has the document-wide paper line";
  EXPECT_EQ(test::CountOf(rtf, "\\pard\\sect\\sectd\\sbkpage"), 4);
  EXPECT_EQ(test::CountOf(rtf, "\\pgwsxn"), 4);
  // Pages 1, 3, 5, 6 and 7 appear; the others do not.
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
  // --keep-work leaves the XML intermediate in work/tmpd; it starts with an ISO-8859-1 declaration
  // and a CRLF.
  std::string xml = test::ReadFile(work / "tmpd" / "hello.xml");
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<pdf2xml", 0), 0u);
  // A copy of the input PDF also stays in the kept work folder.
  EXPECT_TRUE(fs::exists(work / "tmpd" / "hello.pdf"));

  result = Run({"--force", "--work-dir", work.string(), "-o", out_.string(), (kPdfs / "hello.pdf").string()});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  // Without --keep-work, the same work folder's tmpd is removed after the run.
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
  // images.rtf, the second document, does not reuse 2028.
  EXPECT_EQ(images.find("\\shplid2028\\"), std::string::npos);
  EXPECT_NE(images.find("\\jpegblip"), std::string::npos);
  // The pictures stay in a folder named after the document, images-1.
  EXPECT_TRUE(fs::exists(work / "tmpd" / "images-1" / "imagefile1.jpeg"));
  EXPECT_TRUE(fs::exists(work / "tmpd" / "images-1" / "imagefile4.txt"));
}

TEST_F(CliTest, LayoutDescriptionGoesToAFileOrToStandardError) {
  const std::string pdf = (kPdfs / "pages.pdf").string();
  fs::path dump = scratch_ / "layout.txt";
  // --dump-layout=FILE writes the page, section, column and line tree to the file.
  ProcessResult toFile = Run({"-q", "--dump-layout=" + dump.string(), "-o", out_.string(), pdf});
  ASSERT_EQ(toFile.exitCode, 0) << toFile.errors;
  const std::string text = test::ReadFile(dump);
  EXPECT_EQ(text.rfind("page 1: box (", 0), 0u) << text;
  EXPECT_NE(text.find("\n  section 1: rect ("), std::string::npos) << text;
  EXPECT_NE(text.find("\n    column 1: bounds ("), std::string::npos) << text;
  EXPECT_NE(text.find("\n      line line ("), std::string::npos) << text;
  EXPECT_NE(text.find("\npage 2: box ("), std::string::npos) << text;

  // The bare flag writes the same text to standard error. -q keeps anything else off standard
  // error, so the two can be compared exactly.
  ProcessResult toStderr = Run({"-q", "--force", "--dump-layout", "-o", out_.string(), pdf});
  ASSERT_EQ(toStderr.exitCode, 0) << toStderr.errors;
  EXPECT_EQ(toStderr.errors, text);

  // A file in a missing folder cannot be written, and the run exits with 1.
  ProcessResult unwritable =
      Run({"-q", "--force", "--dump-layout=" + (scratch_ / "missing" / "x.txt").string(), "-o", out_.string(), pdf});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.errors.find("cannot write the layout description"), std::string::npos) << unwritable.errors;
}

TEST_F(CliTest, EachLayoutWritesItsOwnBody) {
  // What marks the body of hello.pdf's one line in each layout, and in no other.
  struct Case {
    const char* layout;
    const char* marker;
  };
  // A marker may appear only in its own layout's body: the check expects a match exactly when i ==
  // j.
  const Case kCases[] = {
      {"flowing", "\\slmult0"},                       // paragraphs with exact line spacing
      {"frames", "\\pvpg\\phpg\\posx1440\\posy1266"},  // a frame at the line's place
      {"styles", "\r\n\\pard \\ltrch\\fs"},           // a paragraph of runs
      {"plain", "\r\n\\pard \\f1 {Hello}\\par}"},      // a paragraph of words with their fonts only
  };
  std::vector<std::string> bodies;
  for (const Case& c : kCases) {
    ProcessResult result = Run({"--force", "--layout", c.layout, "-o", out_.string(), (kPdfs / "hello.pdf").string()});
    ASSERT_EQ(result.exitCode, 0) << c.layout << result.errors;
    const std::string rtf = test::ReadFile(out_ / "hello.rtf");
    // The body is taken from the paper line on, so the shared header before it cannot produce a
    // match.
    bodies.push_back(rtf.substr(rtf.find("\\paperw")));
  }
  for (size_t i = 0; i < bodies.size(); ++i) {
    for (size_t j = 0; j < bodies.size(); ++j) {
      EXPECT_EQ(bodies[j].find(kCases[i].marker) != std::string::npos, i == j)
          << kCases[i].layout << " marker in the " << kCases[j].layout << " body:\n" << bodies[j];
    }
  }
}

TEST_F(CliTest, StoredPreferencesAreTheDefaults) {
  const std::string pdf = (kPdfs / "hello.pdf").string();
  StoreSettings("Layout=Plain Text\n");
  ASSERT_EQ(Run({"--force", "-o", out_.string(), pdf}).exitCode, 0);
  // With Layout=Plain Text stored and no option given, the output ends with the plain layout's
  // paragraph.
  EXPECT_TRUE(test::ReadFile(out_ / "hello.rtf").ends_with("\\pard \\f1 {Hello}\\par}")) << "plain from the settings";
  ASSERT_EQ(Run({"--force", "--layout", "flowing", "-o", out_.string(), pdf}).exitCode, 0);
  EXPECT_NE(test::ReadFile(out_ / "hello.rtf").find("\\slmult0"), std::string::npos) << "the option overrides";

  // --save-settings stores the layout as the Settings dialog would, without converting anything.
  ProcessResult saved = Run({"--save-settings", "--layout", "frames", "--no-images"});
  ASSERT_EQ(saved.exitCode, 0) << saved.errors;
  const std::string settings = test::ReadFile(config_ / "settings.conf");
  EXPECT_NE(settings.find("Layout=Text in Texts\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("ImageFilter=Yes\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("DocFormat=doc\n"), std::string::npos) << "the other preferences are stored too";
  ASSERT_EQ(Run({"--force", "-o", out_.string(), pdf}).exitCode, 0);
  EXPECT_NE(test::ReadFile(out_ / "hello.rtf").find("\\pvpg\\phpg"), std::string::npos);
}

// Pictures are made unless --no-images or the ImageFilter preference says
// otherwise; the text is there either way.
TEST_F(CliTest, ImagesCanBeLeftOut) {
  const std::string pdf = (fs::path(MALVO_TEST_DATA) / "pictures" / "images.pdf").string();
  const fs::path rtf = out_ / "images.rtf";
  struct Case {
    const char* what;
    std::vector<std::string> options;
    const char* settings;
    bool pictures;
  };
  // --images beats the stored ImageFilter=Yes, and the text heading "Pictures" is present in every
  // case.
  const Case kCases[] = {
      {"default", {}, "", true},
      {"--no-images", {"--no-images"}, "", false},
      {"ImageFilter=Yes", {}, "ImageFilter=Yes\n", false},
      {"--images over ImageFilter=Yes", {"--images"}, "ImageFilter=Yes\n", true},
  };
  std::string withoutPictures;
  for (const Case& c : kCases) {
    StoreSettings(c.settings);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--force", "-o", out_.string(), pdf});
    ProcessResult result = Run(args);
    ASSERT_EQ(result.exitCode, 0) << c.what << result.errors;
    const std::string out = test::ReadFile(rtf);
    EXPECT_EQ(out.find("\\jpegblip") != std::string::npos, c.pictures) << c.what;
    EXPECT_NE(out.find("{Pictures}"), std::string::npos) << c.what;
    // The option and the preference leave out the same.
    if (!c.pictures) {
      // The first output without pictures becomes the reference, and the next one must equal it
      // byte for byte.
      if (withoutPictures.empty()) withoutPictures = out;
      EXPECT_EQ(out, withoutPictures) << c.what;
    }
  }
}

TEST_F(CliTest, SettingsProblemsAreReported) {
  const std::string pdf = (kPdfs / "hello.pdf").string();
  // A damaged file: one warning, and the run goes on with what can be read.
  fs::create_directories(config_);
  // Bytes before the section header damage the file. The run gives one warning that mentions
  // "damaged" and still applies Layout=Plain Text.
  std::ofstream(config_ / "settings.conf") << "\x01\x02garbage\n[SOFTWARE\\\\ROZAzazuzo]\nLayout=Plain Text\n";
  ProcessResult damaged = Run({"-q", "-o", out_.string(), pdf});
  EXPECT_EQ(damaged.exitCode, 0) << damaged.errors;
  EXPECT_EQ(test::CountOf(damaged.errors, "pdf2word: warning: "), 1) << damaged.errors;
  EXPECT_NE(damaged.errors.find("damaged"), std::string::npos) << damaged.errors;
  EXPECT_TRUE(test::ReadFile(out_ / "hello.rtf").ends_with("\\pard \\f1 {Hello}\\par}"));

  // A settings folder that cannot be made: the save is reported and nothing is converted.
  std::ofstream(scratch_ / "plain-file") << "x";
  // Run reads config_ on each call, so this new folder, below an ordinary file, is used from here
  // on.
  config_ = scratch_ / "plain-file" / "config";
  // When the save fails, the run exits with 1 and prints no output path, so nothing is converted.
  ProcessResult unwritable = Run({"--save-settings", "--layout", "plain", "--force", "-o", out_.string(), pdf});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.errors.find("pdf2word: cannot save the settings: "), std::string::npos) << unwritable.errors;
  EXPECT_NE(unwritable.errors.find("plain-file"), std::string::npos) << unwritable.errors;
  EXPECT_EQ(unwritable.output, "");
}

}  // namespace
}  // namespace malvo

namespace malvo {
namespace {

// The engine's syntax errors of a damaged file: one line for the file instead
// of one for each error, none under -q.
TEST_F(CliTest, SyntaxErrorsAreOneLineForTheFile) {
  const std::string damaged = (fs::path(MALVO_TEST_DATA) / "navigation" / "damaged-hex.pdf").string();
  // The syntax errors are summed up in one line naming the file, and the run still exits with 0.
  ProcessResult result = Run({"-o", out_.string(), damaged});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(result.errors, "pdf2word: " + damaged + ": repaired 1,200 syntax errors in the file\n");
  // --force is needed because the first run wrote the output; -q leaves standard error empty.
  ProcessResult quiet = Run({"-q", "--force", "-o", out_.string(), damaged});
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_EQ(quiet.errors, "");
}

}  // namespace
}  // namespace malvo
