#pragma once
// One conversion job: drives one PDF through text extraction and page
// conversion inside a private temporary folder.

#include <memory>
#include <string>
#include <vector>

#include "convert/convert_para.h"
#include "extract/page_text_survey.h"
#include "extract/pdf_document.h"
#include "platform/private_folder.h"

namespace malvo {

/// How a job ended.
enum class EJobStatus {
  kConverted,
  kStopped,          ///< the run was stopped; nothing was written under the output name
  kWorkFolderFailed, ///< the temporary folder could not be made or the PDF not copied into it
  kPdfFailed,        ///< the PDF did not open (see pdfError)
  kExtractFailed,    ///< the intermediate document could not be written
  kReadFailed,       ///< the intermediate document could not be read back
  kOutputFailed,     ///< the output file could not be created or written
  kPicturesFailed,   ///< the picture step cannot run: the head of its programs is missing or unusable
};

/// Outcome of one job with a message for the user (empty when converted).
struct JobResult {
  EJobStatus status = EJobStatus::kConverted;
  EPdfError pdfError = EPdfError::kNone;
  std::string message;
  /// Pages whose text could not be recognised, one message each.
  std::vector<std::string> notices;
  /// Why scanned pages stayed pictures (no text recognition); said once per run.
  std::string recognitionUnavailable;
  bool ok() const { return status == EJobStatus::kConverted; }
};

/// File name without folder and without its last extension.
std::string BaseNameOf(const std::string& path);

/// Path of the output named `baseName` + `extension` in `destFolder` (the current folder when empty).
std::string OutputPathIn(const std::string& destFolder, const std::string& baseName, const char* extension);

/// One job: lives for one PDF. While it exists it is the process's current job.
class CConvertDoc {
 public:
  static constexpr double kZoom = 1.5;  ///< intermediate units per PDF point
  static constexpr const char* kTempFolderName = "tmpd";

  /// Job set-up: a fresh temporary folder with a copy of para->pdfPath in it.
  CConvertDoc(CConvertPara* para, std::string password);
  /// A job that only counts pages: works on the PDF where it lies, copies nothing.
  CConvertDoc(const std::string& pdfPath, std::string password);
  CConvertDoc(const CConvertDoc&) = delete;
  CConvertDoc& operator=(const CConvertDoc&) = delete;
  /// Removes the temporary folder (unless the parameters ask to keep it).
  virtual ~CConvertDoc();

  /// True when the set-up made the temporary folder and copied the PDF.
  bool IsReady() const { return ready_; }
  /// Why the set-up failed.
  const std::string& SetupError() const { return setupError_; }
  /// Opens the job's copy of the PDF; any document already open is closed first.
  CPdfDocument* OpenPdf(const std::string& password, EPdfError* error = nullptr);
  /// Text extraction: writes the intermediate document of every page.
  JobResult ExtractText(int firstPage, int lastPage, const std::string& pictureDevice);
  /// Page conversion: the selected pages into the RTF file.
  JobResult ConvertPages();
  /// Page count of the PDF, or -1 when it does not open (why in *error when given).
  int CountPages(EPdfError* error = nullptr);

  /// The job in hand, or null.
  static CConvertDoc* Current();

  CConvertPara* para;  ///< not owned
  double zoom = kZoom;
  std::unique_ptr<CPdfDocument> pdf;
  std::string tempFolder;
  std::string baseName;
  std::string password;
  int64_t syntaxErrors = 0;  ///< syntax errors the engine worked around while the text was extracted

 private:
  void RemoveTempFolder();
  /// Recognises the text of the pages that need it and extracts the text
  /// again with it; `result` takes the notices.
  bool RecognizeText(const PdfDocumentInfo& info, JobResult& result);

  std::vector<PageTextSurvey> surveys_;  ///< what the extraction saw of each page
  RecognizedText recognized_;            ///< pages whose text was recognised

  CPrivateFolder privateParent_;  ///< holds "tmpd" when no work folder was given; removed with the job
  std::string pdfCopyPath_;
  bool ready_ = false;
  std::string setupError_;
  std::unique_ptr<CConvertPara> ownedPara_;  ///< parameters of a page-count job
};

/// Runs one job for para->pdfPath with the engine's configuration made for it.
/// For the Word formats the RTF is only a step: it is left in
/// para->rtfFolder, from which the caller (the worker) writes the document;
/// without a folder there the job fails, as no document could follow.
JobResult RunConversionJob(CConvertPara* para, const std::string& password);

}  // namespace malvo
