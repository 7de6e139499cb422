#include "convert/convert_doc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "fonts/font_map.h"
#include "layout/flowing_document.h"
#include "convert/page_recognition.h"
#include "model/rtf_shape.h"
#include "raster/page_pictures.h"

namespace fs = std::filesystem;

namespace malvo {

namespace {

CConvertDoc* g_currentJob = nullptr;

// Pages whose pictures one Ghostscript run makes together: the first batch
// is small, so that writing starts soon, and each one after it twice the
// size of the one before, up to a limit in pages and in pictures.
// Ghostscript's start costs as much as dozens of small pictures; a page waits
// only as long as its batch, and its drawings are held until then.
constexpr size_t kFirstBatchPages = 8;
constexpr size_t kFirstBatchPrograms = 64;
constexpr size_t kMaxBatchPages = 64;
constexpr size_t kMaxBatchPrograms = 512;

/// Progress of page `page` in percent: the page number over the page span,
/// kept within 0..100 (a one-page document is complete at its only page).
int32_t PageProgress(int32_t page, int32_t firstPage, int32_t lastPage) {
  if (lastPage <= firstPage) return 100;
  double percent = std::trunc(static_cast<double>(page) / (lastPage - firstPage) * 100.0);
  return static_cast<int32_t>(std::clamp(percent, 0.0, 100.0));
}

/// Why a Word document cannot be written when there is no exporter.
constexpr const char* kNoWordConverter = "Word documents cannot be written: LibreOffice Writer is not installed";

JobResult Failure(EJobStatus status, std::string message) {
  JobResult result;
  result.status = status;
  result.message = std::move(message);
  return result;
}

}  // namespace

std::string BaseNameOf(const std::string& path) {
  std::string name = fs::path(path).filename().string();
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string OutputPathIn(const std::string& destFolder, const std::string& baseName, const char* extension) {
  return (fs::path(destFolder.empty() ? "." : destFolder) / (baseName + extension)).string();
}

CConvertDoc::CConvertDoc(CConvertPara* parameters, std::string pdfPassword)
    : para(parameters), password(std::move(pdfPassword)) {
  g_currentJob = this;
  std::error_code ec;
  fs::path parent;
  if (!para->workDir.empty()) {
    parent = para->workDir;
    fs::create_directories(parent, ec);
  } else {
    if (!privateParent_.Create("")) {
      setupError_ = privateParent_.Error();
      return;
    }
    parent = privateParent_.Path();
  }
  tempFolder = (parent / kTempFolderName).string();
  para->tempFolder = tempFolder;
  RemoveTempFolder();
  if (::mkdir(tempFolder.c_str(), 0700) != 0) {
    setupError_ = "cannot create the temporary folder " + tempFolder + ": " + std::strerror(errno);
    return;
  }

  baseName = BaseNameOf(para->pdfPath);
  para->baseName = baseName;
  pdfCopyPath_ = (fs::path(tempFolder) / (baseName + ".pdf")).string();
  if (!fs::copy_file(para->pdfPath, pdfCopyPath_, fs::copy_options::overwrite_existing, ec)) {
    setupError_ = "cannot copy the file into " + tempFolder + ": " + ec.message();
    return;
  }
  para->xmlPath = (fs::path(tempFolder) / (baseName + ".xml")).string();
  // For Word output the RTF is only a step: it stays out of the destination, so
  // that it never replaces a file of the same name there.
  const std::string& stepFolder = para->rtfFolder.empty() ? tempFolder : para->rtfFolder;
  para->rtfPath = OutputPathIn(para->wordFormat != kFormatRtf ? stepFolder : para->destFolder, baseName, ".rtf");
  ready_ = true;
}

CConvertDoc::CConvertDoc(const std::string& pdfPath, std::string pdfPassword)
    : para(nullptr), password(std::move(pdfPassword)), ownedPara_(std::make_unique<CConvertPara>()) {
  para = ownedPara_.get();
  para->pdfPath = pdfPath;
  tempFolder = fs::path(pdfPath).parent_path().string();
  baseName = BaseNameOf(pdfPath);
  pdfCopyPath_ = pdfPath;
  SetFontMapKey("");
  ready_ = true;
}

CConvertDoc::~CConvertDoc() {
  pdf.reset();
  if (!ownedPara_) {
    bool keep = para->keepWork && !para->workDir.empty();
    if (!keep) RemoveTempFolder();
  }
  if (g_currentJob == this) g_currentJob = nullptr;
}

CConvertDoc* CConvertDoc::Current() { return g_currentJob; }

void CConvertDoc::RemoveTempFolder() {
  // Only ever a folder named "tmpd" that this job addresses; links inside are removed, not followed.
  if (tempFolder.empty() || fs::path(tempFolder).filename() != kTempFolderName) return;
  std::error_code ec;
  fs::remove_all(tempFolder, ec);
}

CPdfDocument* CConvertDoc::OpenPdf(const std::string& pdfPassword, EPdfError* error) {
  pdf.reset();
  if (!CPdfEngineConfig::Exists()) {
    if (error) *error = EPdfError::kOther;
    return nullptr;
  }
  // The password serves as owner and as user password, so either kind opens the file.
  pdf = CPdfDocument::Open(pdfCopyPath_, pdfPassword, pdfPassword.empty() ? para->userPassword : pdfPassword,
                           error);
  return pdf.get();
}

JobResult CConvertDoc::ExtractText(int /*firstPage*/, int /*lastPage*/, const std::string& /*pictureDevice*/) {
  para->ShowStatus("Reading text content from pdf started.");
  // The file's syntax errors are those met opening it and reading its pages
  // once (the picture step reads them again).
  CPdfEngineConfig::ResetSyntaxErrors();
  EPdfError error = EPdfError::kNone;
  if (OpenPdf(password, &error) == nullptr) {
    JobResult result = Failure(EJobStatus::kPdfFailed, DescribePdfError(error));
    result.pdfError = error;
    return result;
  }
  PdfDocumentInfo info = pdf->Info();
  para->lastPage = pdf->PageCount();
  errno = 0;
  JobResult result;
  bool written = malvo::ExtractText(*pdf, (fs::path(tempFolder) / baseName).string(), info, &para->stopRequested,
                                    &surveys_);
  if (written && !para->stopRequested) written = RecognizeText(info, result);
  int savedErrno = errno;
  pdf.reset();
  syntaxErrors = CPdfEngineConfig::SyntaxErrors();
  if (para->stopRequested) return Failure(EJobStatus::kStopped, "stopped");
  if (!written) {
    return Failure(EJobStatus::kExtractFailed, "cannot write the intermediate document " + para->xmlPath +
                                                   (savedErrno ? std::string(": ") + std::strerror(savedErrno) : ""));
  }
  return result;
}

bool CConvertDoc::RecognizeText(const PdfDocumentInfo& info, JobResult& result) {
  const std::vector<const PageTextSurvey*> pages = PagesToRecognize(surveys_, para->ocrMode, *para);
  if (pages.empty()) return true;
  RecognitionResult read = RecognizePages(pdfCopyPath_, password, password.empty() ? para->userPassword : password,
                                          pages, para->lastPage, *para);
  result.notices = std::move(read.skipped);
  result.recognitionUnavailable = std::move(read.unavailable);
  if (read.stopped || read.pages.empty()) return true;
  recognized_ = std::move(read.pages);
  // The text once more, with the recognised pages' text in place of their own.
  para->ShowStatus("Reading text content from pdf started.");
  return malvo::ExtractText(*pdf, (fs::path(tempFolder) / baseName).string(), info, &para->stopRequested, &surveys_,
                            &recognized_);
}

JobResult CConvertDoc::ConvertPages() {
  EPdfError error = EPdfError::kNone;
  if (OpenPdf(password, &error) == nullptr) {
    JobResult result = Failure(EJobStatus::kPdfFailed, DescribePdfError(error));
    result.pdfError = error;
    return result;
  }
  std::unique_ptr<CFlowingDocument> document = CFlowingDocument::Open(para->xmlPath, para->rtfPath);
  if (!document) {
    pdf.reset();
    return Failure(EJobStatus::kReadFailed, "cannot read the intermediate document " + para->xmlPath);
  }
  document->SetLayoutDump(para->layoutDump);
  document->layoutNumber = para->layoutNumber;
  errno = 0;
  if (!document->OpenOutput()) {
    int savedErrno = errno;
    document->Discard();
    pdf.reset();
    return Failure(EJobStatus::kOutputFailed, "cannot create " + para->rtfPath +
                                                  (savedErrno ? std::string(": ") + std::strerror(savedErrno) : ""));
  }
  para->NotifyOutput(para->pdfPath, OutputPathIn(para->destFolder, baseName, ExtensionOf(para->wordFormat)));

  // Pages wait, with their drawings and pictures (which the pages only refer
  // to), until one Ghostscript run has made the pictures of them all. While
  // it runs, the next pages are rendered through the PostScript device.
  struct CWaitingPage {
    int32_t number = 0;
    CGraphicObjectList graphics;
  };
  struct CWaitingBatch {
    std::vector<CWaitingPage> pages;
    std::unique_ptr<CPictureRun> run;
  };
  CPictureStep pictureStep;
  pictureStep.doc = pdf->Engine();
  pictureStep.psPath = (fs::path(tempFolder) / (baseName + ".ps")).string();
  if (!para->pictureDevice.empty()) pictureStep.deviceName = para->pictureDevice;
  pictureStep.prologPath = para->prologPath;
  pictureStep.stop = &para->stopRequested;
  pictureStep.status = [this](const std::string& text) { para->ShowStatus(text); };
  // Words a page's text layer or recognised text shows are not shown twice in its picture.
  for (const PageTextSurvey& survey : surveys_) {
    const auto found = recognized_.find(survey.page);
    const int turn = found != recognized_.end() ? found->second.turn : 0;
    if (survey.layerBoxes.empty() && turn == 0) continue;
    CPageTextCover& cover = pictureStep.textCover[survey.page];
    cover.turn = turn;
    for (const LayoutBox& box : survey.layerBoxes) {
      cover.blanks.push_back({box.x0, survey.pageHeight - box.y1, box.x1, survey.pageHeight - box.y0});
    }
  }
  CPictureBatch pictures(pictureStep);
  std::vector<CWaitingPage> waiting;
  std::unique_ptr<CWaitingBatch> running;

  // Waits for a batch's pictures, then reads and writes its pages. False when
  // a page could not be read or written.
  auto writeBatch = [&](CWaitingBatch& batch) {
    batch.run->Wait();
    for (CWaitingPage& entry : batch.pages) {
      if (para->stopRequested) break;
      const int32_t page = entry.number;
      uint32_t mode = 0;
      if (page == para->firstPage) mode |= kFirstPageOfRange;
      if (page == para->lastPage) mode |= kLastPageOfRange;
      if (!document->ReadPage(page)) return false;
      document->TakeGraphics(ViewOf(entry.graphics));
      if (!document->WritePage(mode)) return false;
    }
    return true;
  };
  // Starts the pictures of the waiting pages and writes the batch before them.
  auto startBatch = [&]() {
    auto next = std::make_unique<CWaitingBatch>();
    next->pages = std::move(waiting);
    waiting.clear();
    next->run = pictures.Start();
    bool good = true;
    if (running) good = writeBatch(*running);
    running = std::move(next);
    return good;
  };

  bool good = true;
  size_t batchPages = kFirstBatchPages;
  size_t batchPrograms = kFirstBatchPrograms;
  for (para->currentPage = para->firstPage; good && para->currentPage <= para->lastPage && !para->StopCheck();
       ++para->currentPage) {
    int32_t page = para->currentPage;
    if (!(para->pageFlags & kAllPages) && !para->IsPageSelected(page)) continue;
    para->ShowStatus("Conversion of <" + std::to_string(static_cast<uint32_t>(page)) + "> page started.");
    para->SetProgress(PageProgress(page, para->firstPage, para->lastPage));
    waiting.push_back({page, {}});
    if (!para->skipPictures) pictures.AddPage(page, waiting.back().graphics);
    if (waiting.size() >= batchPages || pictures.Waiting() >= batchPrograms) {
      good = startBatch();
      batchPages = std::min(2 * batchPages, kMaxBatchPages);
      batchPrograms = std::min(2 * batchPrograms, kMaxBatchPrograms);
    }
  }
  if (good && !para->stopRequested) good = startBatch();
  if (good && !para->stopRequested && running) writeBatch(*running);
  running.reset();
  waiting.clear();

  JobResult result;
  if (para->stopRequested) {
    document->Discard();
    result = Failure(EJobStatus::kStopped, "stopped");
  } else if (!document->Close()) {
    result = Failure(EJobStatus::kOutputFailed, "cannot write " + para->rtfPath);
  }
  document.reset();
  pdf.reset();
  return result;
}

int CConvertDoc::CountPages(EPdfError* error) {
  std::unique_ptr<CPdfEngineConfig> config;
  if (!CPdfEngineConfig::Exists()) config = std::make_unique<CPdfEngineConfig>();
  int count = OpenPdf(password, error) != nullptr ? pdf->PageCount() : -1;
  pdf.reset();
  return count;
}

JobResult RunConversionJob(CConvertPara* para, const std::string& password) {
  // A source that cannot be read is reported as such, not as a failed copy.
  std::error_code ec;
  fs::file_status status = fs::status(para->pdfPath, ec);
  if (ec || !fs::exists(status)) return Failure(EJobStatus::kPdfFailed, std::strerror(ENOENT));
  if (fs::is_directory(status)) return Failure(EJobStatus::kPdfFailed, std::strerror(EISDIR));
  if (::access(para->pdfPath.c_str(), R_OK) != 0) return Failure(EJobStatus::kPdfFailed, std::strerror(errno));

  // Without the head of the picture programs every picture and drawing
  // would be left out while the job reported success.
  if (!para->skipPictures) {
    if (para->prologPath.empty()) para->prologPath = DefaultPrologPath();
    std::string fault = PrologFault(para->prologPath);
    if (!fault.empty()) return Failure(EJobStatus::kPicturesFailed, std::move(fault));
  }

  CConvertDoc job(para, password);
  if (!job.IsReady()) return Failure(EJobStatus::kWorkFolderFailed, job.SetupError());
  SetFontMapKey(para->fontMapKey);
  CPdfEngineConfig engineConfig;
  JobResult extracted = job.ExtractText(para->firstPage, para->lastPage, para->pictureDevice);
  if (!extracted.ok()) return extracted;
  if (job.syntaxErrors > 0) para->ShowNotice(RepairNotice(job.syntaxErrors));
  if (para->StopCheck()) return Failure(EJobStatus::kStopped, "stopped");
  JobResult converted = job.ConvertPages();
  converted.notices = std::move(extracted.notices);
  converted.recognitionUnavailable = std::move(extracted.recognitionUnavailable);
  // A Word document is written by the caller from the RTF left in rtfFolder;
  // without that folder the RTF would only be lost with the job's.
  if (!converted.ok() || para->wordFormat == kFormatRtf || !para->rtfFolder.empty()) return converted;
  return Failure(EJobStatus::kOutputFailed, kNoWordConverter);
}

}  // namespace malvo
