#pragma once
// The worker that walks a run's list of PDF files and converts them one by
// one. It knows nothing of the front end: it talks to IConversionHost.

#include <string>
#include <vector>

#include "convert/convert_doc.h"
#include "convert/convert_para.h"
#include "export/doc_exporter.h"

namespace malvo {

/// What the worker needs of the front end that started the run. Called on
/// the worker's thread.
class IConversionHost {
 public:
  virtual ~IConversionHost() = default;

  /// Number of files of the run, taken once at the start.
  virtual int RowCount() = 0;
  /// Full path of the PDF of row `row`.
  virtual std::string RowPath(int row) = 0;
  /// Password for that PDF; empty when none was given.
  virtual std::string RowPassword(int row) = 0;
  /// Destination folder.
  virtual std::string Destination() = 0;
  /// True when RTF output is chosen, false for Word documents.
  virtual bool RtfChosen() = 0;
  /// The output format chosen; hosts that offer .docx say so here.
  virtual EOutputFormat ChosenFormat() { return RtfChosen() ? kFormatRtf : kFormatDoc; }
  /// Asks whether an existing output may be replaced ("%s already exists. Do
  /// you want to replace it?"). False skips the file.
  virtual bool ConfirmReplace(const std::string& target) = 0;
  /// A file was converted; `outputPath` is what was written.
  virtual void FileConverted(const std::string& sourcePath, const std::string& outputPath) = 0;
  /// A file was skipped because its output exists and may not be replaced.
  virtual void FileSkipped(const std::string& sourcePath, const std::string& target) = 0;
  /// A file could not be converted; `message` names the cause.
  virtual void FileFailed(const std::string& sourcePath, const std::string& message) = 0;
  /// The run is over (not called when it was stopped).
  virtual void RunFinished(bool anyConverted) = 0;
  /// Something the user should know about a file that was converted (a
  /// page whose text could not be recognised).
  virtual void FileNotice(const std::string& sourcePath, const std::string& text) {}
  /// A message for the user that is not about one file (at most once per run):
  /// "Please install LibreOffice Writer first!" with the caption "Error".
  virtual void ShowMessage(const std::string& text, const std::string& caption) {}
};

/// Status texts of a run.
inline constexpr const char* kStatusConverted = "File(s) converted successfully.";
inline constexpr const char* kStatusStopped = "Stoped";

/// Files whose Word documents are written together, in one start of the converter.
inline constexpr size_t kExportBatch = 20;

/// Walks the host's rows and runs one conversion job per PDF. `exporter`
/// (not owned, may be null) serves the Word formats: the RTFs of up to
/// kExportBatch files wait in a private folder and are exported together;
/// each file is still reported on its own. Returns 0.
int ConversionWorker(IConversionHost& host, CConvertPara& para, IDocExporter* exporter = nullptr);

}  // namespace malvo
