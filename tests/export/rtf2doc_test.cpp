// Tests of export/rtf2doc.cpp against a stand-in "soffice" (a shell script
// put first on PATH) that behaves as told: what the exporter asks of the
// converter, and how it handles a converter that fails, crashes, writes
// something else or hangs. The real LibreOffice is tested in tests/cli.

#include "export/rtf2doc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

using test::CScopedEnv;
using test::CTempFolder;
using test::ReadFile;

/// The stand-in converter. FAKE_MODE: ok, fail, garbage, crash-batch, hang.
/// Each start appends its arguments, one line, to $FAKE_LOG.
constexpr const char* kFakeConverter = R"(#!/bin/sh
echo "$*" >> "$FAKE_LOG"
case "$FAKE_MODE" in
  fail) echo "Error: source file could not be loaded" >&2; exit 1 ;;
  hang) sleep 600 ;;
esac
count=0
for arg in "$@"; do case "$arg" in *.rtf) count=$((count + 1)) ;; esac; done
ext=; outdir=
while [ $# -gt 0 ]; do
  case "$1" in
    --convert-to) ext="${2%%:*}"; shift ;;
    --outdir) outdir="$2"; shift ;;
    *.rtf)
      output="$outdir/$(basename "$1" .rtf).$ext"
      if [ "$FAKE_MODE" = garbage ]; then
        echo "not a document" > "$output"
      elif [ "$ext" = doc ]; then
        printf '\320\317\021\340\241\261\032\341' > "$output"; cat "$1" >> "$output"
      else
        printf 'PK\003\004' > "$output"; cat "$1" >> "$output"
      fi
      if [ "$FAKE_MODE" = crash-batch ] && [ "$count" -gt 1 ]; then kill -SEGV $$; fi ;;
  esac
  shift
done
)";

class Rtf2DocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(bin_);
    fs::create_directories(work_);
    fs::create_directories(out_);
    const std::string converter = folder_.Write("bin/soffice", kFakeConverter);
    chmod(converter.c_str(), 0755);
  }

  /// An RTF to convert, named `name`.rtf.
  std::string Rtf(const std::string& name) { return folder_.Write(name + ".rtf", "{\\rtf1 " + name + "}"); }
  /// The arguments of each start of the converter.
  std::vector<std::string> Starts() const {
    std::vector<std::string> lines;
    std::istringstream log(ReadFile(folder_.File("log")));
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
  }

  CTempFolder folder_;
  fs::path bin_ = fs::path(folder_.Path()) / "bin";
  fs::path work_ = fs::path(folder_.Path()) / "work dir %";  // a blank and a percent sign, for the profile URL
  fs::path out_ = fs::path(folder_.Path()) / "out";
  CScopedEnv path_{"PATH", bin_.string() + ":/usr/bin:/bin"};
  CScopedEnv log_{"FAKE_LOG", folder_.File("log")};
};

TEST_F(Rtf2DocTest, FindsTheConverterOnPath) {
  EXPECT_EQ(FindOnPath("soffice"), (bin_ / "soffice").string());
  EXPECT_TRUE(IsWordAvailable());
  CScopedEnv noConverter("PATH", (fs::path(folder_.Path()) / "out").string());
  EXPECT_FALSE(IsWordAvailable());
  // A file that cannot be run, or a folder of that name, is not the converter.
  folder_.Write("out/soffice", "#!/bin/sh\n");
  EXPECT_EQ(FindOnPath("soffice"), "");
  fs::create_directory(out_ / "tool");
  EXPECT_EQ(FindOnPath("tool"), "");
  EXPECT_EQ(FindOnPath("/bin/sh"), "") << "only names are looked up";
}

TEST_F(Rtf2DocTest, RecognisesWordDocumentsByTheirFirstBytes) {
  struct Case {
    const char* name;
    std::string content;
    bool expected;
  };
  const Case kCases[] = {
      {"a.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest"), true},
      {"b.DOC", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"), true},
      {"c.doc", "PK\x03\x04zip", false},  // a package is not a .doc
      {"d.docx", "PK\x03\x04zip", true},
      {"e.docx", "{\\rtf1}", false},
      {"f.doc", std::string("\xD0\xCF\x11", 3), false},  // cut short
      {"g.doc", "", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(LooksLikeWordDocument(folder_.Write(c.name, c.content)), c.expected) << c.name;
  }
  EXPECT_FALSE(LooksLikeWordDocument(folder_.File("missing.doc")));
}

TEST_F(Rtf2DocTest, OneStartPerFormatWithAPrivateProfile) {
  CScopedEnv mode("FAKE_MODE", "ok");
  std::vector<DocExportItem> items = {
      {Rtf("one"), (out_ / "one.doc").string(), false, {}},
      {Rtf("two"), (out_ / "two.docx").string(), false, {}},
      {Rtf("three"), (out_ / "three.doc").string(), false, {}},
  };
  {
    CRtf2Doc exporter(work_.string());
    exporter.ConvertAll(items, nullptr);
    for (const DocExportItem& item : items) {
      EXPECT_TRUE(item.done) << item.docPath << ": " << item.message;
      EXPECT_TRUE(LooksLikeWordDocument(item.docPath)) << item.docPath;
    }
    EXPECT_NE(ReadFile(items[1].docPath).find("{\\rtf1 two}"), std::string::npos);
    const std::vector<std::string> starts = Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts[0].find("--headless"), std::string::npos) << starts[0];
    EXPECT_NE(starts[0].find("--convert-to doc:MS Word 97 "), std::string::npos) << starts[0];
    EXPECT_NE(starts[1].find("--convert-to docx:MS Word 2007 XML "), std::string::npos) << starts[1];
    // The profile lies in the private folder, its URL encoded.
    EXPECT_NE(starts[0].find("-env:UserInstallation=file://" + folder_.Path() + "/work%20dir%20%25/pdf2word-"),
              std::string::npos)
        << starts[0];
    EXPECT_EQ(ReadFile(folder_.File("one.rtf")), "{\\rtf1 one}") << "the RTF is left as it was";
  }
  EXPECT_TRUE(fs::is_empty(work_)) << "the private folder goes with the exporter";
}

// The converter's output lies on another file system than the destination:
// it is copied beside the target under a hidden name and renamed.
TEST_F(Rtf2DocTest, DocumentFromAnotherFileSystemIsCopiedIntoPlace) {
  struct stat shm {}, out {};
  if (stat("/dev/shm", &shm) != 0 || stat(out_.c_str(), &out) != 0 || shm.st_dev == out.st_dev ||
      access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no second file system to work on";
  }
  CScopedEnv mode("FAKE_MODE", "ok");
  const mode_t mask = umask(022);
  folder_.Write("out/a.docx", "an older document");
  std::string message;
  {
    CRtf2Doc exporter("/dev/shm");
    EXPECT_TRUE(exporter.ConvertRtfToDoc(Rtf("a"), (out_ / "a.docx").string(), message)) << message;
  }
  umask(mask);
  EXPECT_TRUE(LooksLikeWordDocument((out_ / "a.docx").string()));
  struct stat info {};
  ASSERT_EQ(stat((out_ / "a.docx").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u) << "made like any file of the user's";
  EXPECT_EQ(std::distance(fs::directory_iterator(out_), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(Rtf2DocTest, FailuresLeaveNoDocumentAndKeepAnOldOne) {
  struct Case {
    const char* mode;
    const char* message;  // the end of each item's message
  };
  const Case kCases[] = {
      {"fail", "LibreOffice Writer did not convert the RTF (exit status 1): Error: source file could not be loaded"},
      {"garbage", "LibreOffice Writer did not convert the RTF"},
  };
  for (const Case& c : kCases) {
    CScopedEnv mode("FAKE_MODE", c.mode);
    folder_.Write("out/old.doc", "mine");
    std::vector<DocExportItem> items = {{Rtf("old"), (out_ / "old.doc").string(), false, {}},
                                        {Rtf("new"), (out_ / "new.doc").string(), false, {}}};
    CRtf2Doc exporter(work_.string());
    exporter.ConvertAll(items, nullptr);
    for (const DocExportItem& item : items) {
      EXPECT_FALSE(item.done) << c.mode;
      EXPECT_EQ(item.message, "cannot write " + item.docPath + ": " + c.message) << c.mode;
    }
    EXPECT_EQ(ReadFile(out_ / "old.doc"), "mine") << c.mode;
    EXPECT_FALSE(fs::exists(out_ / "new.doc")) << c.mode;
  }
  // Without the converter, each item says what to install.
  CScopedEnv noConverter("PATH", out_.string());
  std::string message;
  CRtf2Doc exporter(work_.string());
  EXPECT_FALSE(exporter.ConvertRtfToDoc(Rtf("x"), (out_ / "x.doc").string(), message));
  EXPECT_EQ(message, kNoConverterMessage);
}

// A start that crashes converting several files is not trusted with any of
// them: each is converted once more on its own.
TEST_F(Rtf2DocTest, CrashedBatchIsRetriedFileByFile) {
  CScopedEnv mode("FAKE_MODE", "crash-batch");
  std::vector<DocExportItem> items = {{Rtf("a"), (out_ / "a.doc").string(), false, {}},
                                      {Rtf("b"), (out_ / "b.doc").string(), false, {}}};
  CRtf2Doc exporter(work_.string());
  exporter.ConvertAll(items, nullptr);
  EXPECT_TRUE(items[0].done) << items[0].message;
  EXPECT_TRUE(items[1].done) << items[1].message;
  EXPECT_EQ(Starts().size(), 3u) << "the batch, then each file";
}

TEST_F(Rtf2DocTest, StopEndsAHangingConverter) {
  CScopedEnv mode("FAKE_MODE", "hang");
  std::atomic<int32_t> stop{0};
  std::vector<DocExportItem> items = {{Rtf("a"), (out_ / "a.doc").string(), false, {}},
                                      {Rtf("b"), (out_ / "b.doc").string(), false, {}}};
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop = 1;
  });
  const auto started = std::chrono::steady_clock::now();
  CRtf2Doc exporter(work_.string());
  exporter.ConvertAll(items, &stop);
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_FALSE(items[0].done);
  EXPECT_EQ(items[0].message, "cannot write " + items[0].docPath + ": stopped");
  EXPECT_EQ(Starts().size(), 1u) << "a stopped batch is not retried";
  EXPECT_TRUE(fs::is_empty(out_));
}

}  // namespace
}  // namespace malvo
