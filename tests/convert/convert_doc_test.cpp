// Tests of convert/convert_doc.cpp and convert/conversion_worker.cpp: one job
// through extraction and page conversion, its temporary folder, stopping, and
// the worker's reports.

#include "convert/convert_doc.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "convert/conversion_worker.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

const fs::path kPdfs = fs::path(MALVO_TEST_DATA) / "pdf";

/// A private folder that is removed afterwards.
struct CScratch {
  test::CTempFolder folder;
  fs::path path{folder.Path()};
};

/// Records what a job reports and can stop it when a given page starts.
class CRecordingPara : public CConvertPara {
 public:
  void SetProgress(int32_t percent) override { progress.push_back(percent); }
  void ShowStatus(const std::string& text) override {
    statuses.push_back(text);
    if (!stopAtStatus.empty() && text == stopAtStatus) stopRequested = 1;
  }
  std::vector<int32_t> progress;
  std::vector<std::string> statuses;
  std::string stopAtStatus;
};

TEST(ConvertDocTest, JobWritesRtfAndRemovesItsPrivateFolder) {
  CScratch scratch;
  fs::path tmp = scratch.path / "tmp";
  fs::create_directories(tmp);
  setenv("TMPDIR", tmp.c_str(), 1);
  CRecordingPara para;
  para.pdfPath = (kPdfs / "ten-pages.pdf").string();
  para.destFolder = scratch.path.string();
  para.pageFlags = kAllPages;
  JobResult result = RunConversionJob(&para, "");
  unsetenv("TMPDIR");
  ASSERT_TRUE(result.ok()) << result.message;

  std::string rtf = test::ReadFile(scratch.path / "ten-pages.rtf");
  EXPECT_EQ(rtf.rfind("{\\rtf\\ansi\\deff0\\ansicpg1252\r\n", 0), 0u);
  EXPECT_EQ(test::CountOf(rtf, "\\sbkpage"), 9);
  EXPECT_TRUE(fs::is_empty(tmp)) << "the job's private temporary folder is removed";
  EXPECT_EQ(para.lastPage, 10);
  EXPECT_EQ(para.statuses.front(), "Reading text content from pdf started.");
  EXPECT_EQ(para.statuses[1], "Conversion of <1> page started.");
  // The percentage is the page number over the span, kept within 0..100.
  EXPECT_EQ(para.progress, (std::vector<int32_t>{11, 22, 33, 44, 55, 66, 77, 88, 100, 100}));
}

// Pages 2 and 3 of ten: the first frame written is not the range's first
// page, yet it has no page break and carries the document-wide paper size;
// progress is the page number over the span, not the place in the selection.
TEST(ConvertDocTest, SelectionThatStartsAfterPageOne) {
  CScratch scratch;
  CRecordingPara para;
  para.pdfPath = (kPdfs / "ten-pages.pdf").string();
  para.destFolder = scratch.path.string();
  ASSERT_TRUE(para.ParsePageList("2-3"));
  ASSERT_TRUE(RunConversionJob(&para, "").ok());

  const std::string rtf = test::ReadFile(scratch.path / "ten-pages.rtf");
  EXPECT_NE(rtf.find("\\viewscale100\r\n\\paperw"), std::string::npos) << rtf;
  EXPECT_EQ(test::CountOf(rtf, "\\pard\\sect\\sectd\\sbkpage"), 1);
  EXPECT_EQ(test::CountOf(rtf, "\\pgwsxn"), 1);
  EXPECT_LT(rtf.find("{Page 2}"), rtf.find("{Page 3}"));
  for (const char* page : {"{Page 1}", "{Page 4}", "{Page 10}"}) {
    EXPECT_EQ(rtf.find(page), std::string::npos) << page;
  }
  EXPECT_EQ(para.statuses, (std::vector<std::string>{"Reading text content from pdf started.",
                                                     "Conversion of <2> page started.",
                                                     "Conversion of <3> page started."}));
  EXPECT_EQ(para.progress, (std::vector<int32_t>{22, 33}));
}

TEST(ConvertDocTest, OnePageDocumentReportsCompleteProgress) {
  CScratch scratch;
  CRecordingPara para;
  para.pdfPath = (kPdfs / "hello.pdf").string();
  para.destFolder = scratch.path.string();
  para.pageFlags = kAllPages;
  ASSERT_TRUE(RunConversionJob(&para, "").ok());
  EXPECT_EQ(para.progress, std::vector<int32_t>{100});
}

TEST(ConvertDocTest, KeptWorkFolderHoldsTheCopyAndTheIntermediate) {
  CScratch scratch;
  CRecordingPara para;
  para.pdfPath = (kPdfs / "hello.pdf").string();
  para.destFolder = scratch.path.string();
  para.workDir = (scratch.path / "work").string();
  para.keepWork = true;
  para.pageFlags = kAllPages;
  ASSERT_TRUE(RunConversionJob(&para, "").ok());
  EXPECT_TRUE(fs::exists(scratch.path / "work" / "tmpd" / "hello.pdf"));
  EXPECT_TRUE(fs::exists(scratch.path / "work" / "tmpd" / "hello.xml"));

  para.keepWork = false;
  ASSERT_TRUE(RunConversionJob(&para, "").ok());
  EXPECT_FALSE(fs::exists(scratch.path / "work" / "tmpd"));
  EXPECT_TRUE(fs::exists(scratch.path / "work")) << "only tmpd itself is removed";
}

TEST(ConvertDocTest, StoppedJobLeavesNoOutputAndNoTemporaryFolder) {
  // Stopped while the text is extracted, and in the middle of the page loop.
  for (const char* stopAt : {"Reading text content from pdf started.", "Conversion of <3> page started."}) {
    CScratch scratch;
    std::ofstream(scratch.path / "ten-pages.rtf") << "earlier output";
    CRecordingPara para;
    para.pdfPath = (kPdfs / "ten-pages.pdf").string();
    para.destFolder = scratch.path.string();
    para.workDir = (scratch.path / "work").string();
    para.pageFlags = kAllPages;
    para.stopAtStatus = stopAt;
    JobResult result = RunConversionJob(&para, "");
    EXPECT_EQ(result.status, EJobStatus::kStopped) << stopAt;
    EXPECT_EQ(test::ReadFile(scratch.path / "ten-pages.rtf"), "earlier output") << "an existing file is never lost";
    EXPECT_FALSE(fs::exists(scratch.path / "work" / "tmpd")) << stopAt;
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(scratch.path)) left.push_back(entry.path().filename());
    EXPECT_EQ(left.size(), 2u) << "no partial file beside the output";
  }
}

// The stop check is asked between the stages and before every page, so a
// front end that holds the worker there pauses it between pages; a stop
// answered there ends the job before the page is converted.
TEST(ConvertDocTest, StopCheckIsAskedBeforeEveryPage) {
  class CCheckingPara : public CRecordingPara {
   public:
    bool StopCheck() override {
      checkedPages.push_back(currentPage);
      if (currentPage == 4) stopRequested = 1;
      return CConvertPara::StopCheck();
    }
    std::vector<int32_t> checkedPages;
  };
  CScratch scratch;
  CCheckingPara para;
  para.pdfPath = (kPdfs / "ten-pages.pdf").string();
  para.destFolder = scratch.path.string();
  para.pageFlags = kAllPages;
  EXPECT_EQ(RunConversionJob(&para, "").status, EJobStatus::kStopped);
  EXPECT_EQ(para.checkedPages, (std::vector<int32_t>{0, 1, 2, 3, 4})) << "after extraction, then before each page";
  EXPECT_EQ(para.progress, (std::vector<int32_t>{11, 22, 33})) << "page 4 was not started";
  EXPECT_FALSE(fs::exists(scratch.path / "ten-pages.rtf"));
}

TEST(ConvertDocTest, FailuresNameTheirCause) {
  CScratch scratch;
  struct Case {
    std::string pdf;
    std::string password;
    EJobStatus status;
  };
  const Case kCases[] = {
      {(kPdfs / "missing.pdf").string(), "", EJobStatus::kPdfFailed},
      {(kPdfs / "not-a-pdf.pdf").string(), "", EJobStatus::kPdfFailed},
      {(kPdfs / "encrypted.pdf").string(), "", EJobStatus::kPdfFailed},
      {(kPdfs / "encrypted.pdf").string(), "wrong", EJobStatus::kPdfFailed},
      {(kPdfs / "encrypted.pdf").string(), "secret", EJobStatus::kConverted},
  };
  for (const Case& c : kCases) {
    CRecordingPara para;
    para.pdfPath = c.pdf;
    para.destFolder = scratch.path.string();
    para.pageFlags = kAllPages;
    JobResult result = RunConversionJob(&para, c.password);
    EXPECT_EQ(result.status, c.status) << c.pdf << " " << c.password << ": " << result.message;
    if (!result.ok()) {
      EXPECT_FALSE(result.message.empty()) << c.pdf;
    }
  }
}

// Without the head of the picture programs the job fails and names it, and
// writes nothing; before, it left every picture and drawing out and
// reported success. A job without pictures needs no head.
TEST(ConvertDocTest, MissingPictureHeadFailsTheJob) {
  CScratch scratch;
  const std::string missing = (scratch.path / "starttext.ps").string();
  CRecordingPara para;
  para.pdfPath = (fs::path(MALVO_TEST_DATA) / "pictures" / "images.pdf").string();
  para.destFolder = scratch.path.string();
  para.pageFlags = kAllPages;
  para.prologPath = missing;
  JobResult result = RunConversionJob(&para, "");
  EXPECT_EQ(result.status, EJobStatus::kPicturesFailed);
  EXPECT_NE(result.message.find(missing), std::string::npos) << result.message;
  EXPECT_FALSE(fs::exists(scratch.path / "images.rtf"));

  para.skipPictures = 1;
  result = RunConversionJob(&para, "");
  EXPECT_TRUE(result.ok()) << result.message;
  EXPECT_TRUE(fs::exists(scratch.path / "images.rtf"));
}

TEST(ConvertDocTest, CountPages) {
  EXPECT_EQ(CConvertDoc((kPdfs / "ten-pages.pdf").string(), "").CountPages(), 10);
  EXPECT_EQ(CConvertDoc((kPdfs / "not-a-pdf.pdf").string(), "").CountPages(), -1);
  // The reason tells a damaged file from one that needs a password.
  EPdfError error = EPdfError::kNone;
  EXPECT_EQ(CConvertDoc((kPdfs / "not-a-pdf.pdf").string(), "").CountPages(&error), -1);
  EXPECT_EQ(error, EPdfError::kDamaged);
  EXPECT_EQ(CConvertDoc((kPdfs / "encrypted.pdf").string(), "wrong").CountPages(&error), -1);
  EXPECT_EQ(error, EPdfError::kPasswordNeeded);
  EXPECT_EQ(CConvertDoc((kPdfs / "encrypted.pdf").string(), "secret").CountPages(&error), 1);
}

/// A host with a fixed list of files that records the worker's reports.
class CListHost : public IConversionHost {
 public:
  int RowCount() override { return static_cast<int>(files.size()); }
  std::string RowPath(int row) override { return files[row]; }
  std::string RowPassword(int) override { return ""; }
  std::string Destination() override { return destination; }
  bool RtfChosen() override { return rtf; }
  EOutputFormat ChosenFormat() override { return rtf ? kFormatRtf : wordFormat; }
  bool ConfirmReplace(const std::string&) override { return replace; }
  void FileConverted(const std::string&, const std::string& output) override { converted.push_back(output); }
  void FileSkipped(const std::string& source, const std::string&) override { skipped.push_back(source); }
  void FileFailed(const std::string& source, const std::string& message) override {
    failed.push_back(source);
    failures.push_back(message);
  }
  void RunFinished(bool) override { finished = true; }
  void ShowMessage(const std::string& text, const std::string& caption) override {
    messages.push_back(caption + ": " + text);
  }

  std::vector<std::string> files;
  std::string destination;
  bool rtf = true;
  EOutputFormat wordFormat = kFormatDoc;
  bool replace = false;
  std::vector<std::string> converted, skipped, failed, failures, messages;
  bool finished = false;
};

/// A host that converts `files` into Word documents in `destination`.
CListHost WordHost(const fs::path& destination, std::vector<std::string> files) {
  CListHost host;
  host.destination = destination.string();
  host.rtf = false;
  host.files = std::move(files);
  return host;
}

TEST(ConversionWorkerTest, ReportsEachFileAndGoesOnAfterFailures) {
  CScratch scratch;
  std::ofstream(scratch.path / "ten-pages.rtf") << "keep me";
  CListHost host;
  host.destination = scratch.path.string();
  host.files = {(kPdfs / "not-a-pdf.pdf").string(), (kPdfs / "ten-pages.pdf").string(),
                (kPdfs / "hello.pdf").string()};
  CRecordingPara para;
  para.pageFlags = kAllPages;
  ConversionWorker(host, para);
  EXPECT_EQ(host.failed, std::vector<std::string>{host.files[0]});
  EXPECT_EQ(host.skipped, std::vector<std::string>{host.files[1]});
  EXPECT_EQ(host.converted, std::vector<std::string>{(scratch.path / "hello.rtf").string()});
  EXPECT_EQ(test::ReadFile(scratch.path / "ten-pages.rtf"), "keep me");
  EXPECT_TRUE(host.finished);
  EXPECT_EQ(para.statuses.back(), kStatusConverted);

  host.replace = true;
  host.files = {(kPdfs / "ten-pages.pdf").string()};
  ConversionWorker(host, para);
  EXPECT_NE(test::ReadFile(scratch.path / "ten-pages.rtf"), "keep me");
}

// A confirmed replacement of an output by a file that fails to convert
// leaves the earlier output as it was.
TEST(ConversionWorkerTest, ConfirmedReplacementKeepsTheOldFileWhenTheJobFails) {
  CScratch scratch;
  std::ofstream(scratch.path / "not-a-pdf.rtf") << "keep me";
  CListHost host;
  host.destination = scratch.path.string();
  host.replace = true;
  host.files = {(kPdfs / "not-a-pdf.pdf").string()};
  CRecordingPara para;
  para.pageFlags = kAllPages;
  ConversionWorker(host, para);
  EXPECT_EQ(host.failed, host.files);
  EXPECT_EQ(test::ReadFile(scratch.path / "not-a-pdf.rtf"), "keep me");
  EXPECT_EQ(para.statuses.back(), kStatusStopped) << "nothing was converted";
}

// A stop that arrives while a file is being refused (here: during the
// replace question) ends the run before the next file is started.
TEST(ConversionWorkerTest, StopBetweenFilesStartsNoFurtherJob) {
  class CStoppingHost : public CListHost {
   public:
    explicit CStoppingHost(CConvertPara& runPara) : para_(runPara) {}
    bool ConfirmReplace(const std::string&) override {
      para_.stopRequested = 1;
      return false;
    }

   private:
    CConvertPara& para_;
  };
  CScratch scratch;
  std::ofstream(scratch.path / "hello.rtf") << "mine";
  CRecordingPara para;
  para.pageFlags = kAllPages;
  CStoppingHost host(para);
  host.destination = scratch.path.string();
  host.files = {(kPdfs / "hello.pdf").string(), (kPdfs / "ten-pages.pdf").string()};
  ConversionWorker(host, para);
  EXPECT_EQ(host.skipped, std::vector<std::string>{host.files[0]});
  EXPECT_TRUE(host.converted.empty());
  EXPECT_TRUE(host.failed.empty());
  EXPECT_FALSE(host.finished) << "a stopped run does not report its end";
  EXPECT_TRUE(para.statuses.empty()) << "no job was started";
  EXPECT_FALSE(fs::exists(scratch.path / "ten-pages.rtf"));
}

/// Stands in for the Word converter: checks that it gets a complete RTF that
/// is not in the destination folder, and writes the document as a copy of
/// it. Records each call of ConvertAll; fails the files named in `refuse`.
class CCopyExporter : public IDocExporter {
 public:
  bool IsAvailable() override { return available; }
  bool ConvertRtfToDoc(const std::string& rtfPath, const std::string& docPath, std::string& message) override {
    rtfSeen.push_back(rtfPath);
    const std::string rtf = test::ReadFile(rtfPath);
    if (rtf.empty() || rtf.back() != '}') {
      message = "incomplete RTF";
      return false;
    }
    if (fs::path(docPath).stem() == refuse) {
      message = "refused " + docPath;
      return false;
    }
    std::ofstream(docPath, std::ios::binary) << rtf;
    return true;
  }
  void ConvertAll(std::vector<DocExportItem>& items, const std::atomic<int32_t>* stop) override {
    batches.push_back(items.size());
    if (stopDuringExport != nullptr) *stopDuringExport = 1;
    IDocExporter::ConvertAll(items, stop);
  }

  bool available = true;
  std::string refuse;
  std::atomic<int32_t>* stopDuringExport = nullptr;  ///< set to 1 when an export starts; not owned
  std::vector<std::string> rtfSeen;
  std::vector<size_t> batches;  ///< the number of items of each ConvertAll
};

TEST(ConversionWorkerTest, WordFormatConvertsFromAnRtfInAPrivateFolder) {
  CScratch scratch;
  std::ofstream(scratch.path / "hello.rtf") << "an unrelated file of the same name";
  CListHost host = WordHost(scratch.path, {(kPdfs / "hello.pdf").string()});
  CRecordingPara para;
  para.pageFlags = kAllPages;
  para.workDir = (scratch.path / "work").string();
  CCopyExporter exporter;
  ConversionWorker(host, para, &exporter);

  EXPECT_EQ(host.converted, std::vector<std::string>{(scratch.path / "hello.doc").string()});
  ASSERT_EQ(exporter.rtfSeen.size(), 1u);
  EXPECT_EQ(fs::path(exporter.rtfSeen[0]).parent_path().parent_path(), scratch.path / "work");
  EXPECT_EQ(test::ReadFile(scratch.path / "hello.rtf"), "an unrelated file of the same name");
  EXPECT_EQ(test::ReadFile(scratch.path / "hello.doc").rfind("{\\rtf\\ansi", 0), 0u);
  EXPECT_TRUE(fs::is_empty(scratch.path / "work")) << "the RTF goes with the private folder";
  EXPECT_EQ(para.statuses.back(), kStatusConverted);
}

// The documents of a run are written together, yet each file is reported on
// its own; a file whose export fails is a failed file.
TEST(ConversionWorkerTest, WordDocumentsOfARunAreWrittenTogether) {
  CScratch scratch;
  CListHost host = WordHost(scratch.path, {(kPdfs / "hello.pdf").string(), (kPdfs / "not-a-pdf.pdf").string(),
                                          (kPdfs / "pages.pdf").string(), (kPdfs / "colors.pdf").string()});
  host.wordFormat = kFormatDocx;
  CRecordingPara para;
  para.pageFlags = kAllPages;
  CCopyExporter exporter;
  exporter.refuse = "pages";
  ConversionWorker(host, para, &exporter);

  EXPECT_EQ(exporter.batches, std::vector<size_t>{3}) << "one export for the three files that converted";
  EXPECT_EQ(host.converted, (std::vector<std::string>{(scratch.path / "hello.docx").string(),
                                                      (scratch.path / "colors.docx").string()}));
  EXPECT_EQ(host.failed, (std::vector<std::string>{host.files[1], host.files[2]}));
  EXPECT_EQ(host.failures.back(), "refused " + (scratch.path / "pages.docx").string());
  EXPECT_FALSE(fs::exists(scratch.path / "pages.docx"));
  EXPECT_TRUE(host.messages.empty());
}

// Two PDFs of one base name: the first document is written before the
// second file asks whether it may replace it.
TEST(ConversionWorkerTest, SecondFileOfOneNameAsksAboutTheFirstsDocument) {
  CScratch scratch;
  fs::create_directories(scratch.path / "other");
  fs::copy_file(kPdfs / "pages.pdf", scratch.path / "other" / "hello.pdf");
  CListHost host =
      WordHost(scratch.path / "out", {(kPdfs / "hello.pdf").string(), (scratch.path / "other" / "hello.pdf").string()});
  fs::create_directories(host.destination);
  host.replace = true;
  CRecordingPara para;
  para.pageFlags = kAllPages;
  CCopyExporter exporter;
  ConversionWorker(host, para, &exporter);
  EXPECT_EQ(exporter.batches, (std::vector<size_t>{1, 1}));
  EXPECT_EQ(host.converted.size(), 2u);
  EXPECT_NE(test::ReadFile(scratch.path / "out" / "hello.doc").find("Deux"), std::string::npos)
      << "the second file (a copy of pages.pdf) replaced the first's document";
}

TEST(ConversionWorkerTest, WordFormatWithoutConverterFailsAndWritesNothing) {
  CScratch scratch;
  CListHost host = WordHost(scratch.path, {(kPdfs / "hello.pdf").string(), (kPdfs / "pages.pdf").string()});
  for (bool exporterGiven : {false, true}) {
    host.failed.clear();
    host.messages.clear();
    CRecordingPara para;
    para.pageFlags = kAllPages;
    CCopyExporter missing;
    missing.available = false;
    ConversionWorker(host, para, exporterGiven ? &missing : nullptr);
    EXPECT_EQ(host.failed, host.files);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Error: Please install LibreOffice Writer first!"})
        << "the message once per run";
    EXPECT_TRUE(fs::is_empty(scratch.path));
    EXPECT_TRUE(missing.batches.empty());
    EXPECT_EQ(para.statuses.back(), kStatusStopped);
  }
}

TEST(ConversionWorkerTest, StopDuringTheExportReportsNoFailures) {
  CScratch scratch;
  CListHost host = WordHost(scratch.path, {(kPdfs / "hello.pdf").string(), (kPdfs / "pages.pdf").string()});
  CRecordingPara para;
  para.pageFlags = kAllPages;
  para.workDir = (scratch.path / "work").string();
  CCopyExporter exporter;
  exporter.stopDuringExport = &para.stopRequested;
  ConversionWorker(host, para, &exporter);
  EXPECT_TRUE(host.converted.empty());
  EXPECT_TRUE(host.failed.empty());
  EXPECT_FALSE(host.finished);
  EXPECT_FALSE(fs::exists(scratch.path / "hello.doc"));
  EXPECT_TRUE(fs::is_empty(scratch.path / "work"));
}

}  // namespace
}  // namespace malvo
