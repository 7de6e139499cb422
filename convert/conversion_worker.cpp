#include "convert/conversion_worker.h"

#include <filesystem>
#include <system_error>

#include "export/rtf2doc.h"
#include "platform/private_folder.h"

namespace fs = std::filesystem;

namespace malvo {

namespace {

/// Caption of the message that scanned pages stay pictures.
constexpr const char* kRecognitionCaption = "Text recognition";

/// Status text while Word documents are written.
constexpr const char* kStatusExporting = "Writing the Word documents with LibreOffice Writer.";

/// The converted files of a Word-format run whose documents are still to be
/// written, and the private folder that holds their RTFs meanwhile.
class CPendingExports {
 public:
  CPendingExports(IConversionHost& host, CConvertPara& para, IDocExporter* exporter)
      : host_(host), para_(para), exporter_(exporter) {}

  /// Makes the folder for the RTFs (once); false with `error` set when it cannot.
  bool Prepare(std::string& error) {
    if (folder_.Create(para_.workDir)) return true;
    error = folder_.Error();
    return false;
  }
  const std::string& Folder() const { return folder_.Path(); }

  /// True when a waiting file has the base name `baseName` (its RTF has that
  /// name in the folder, and its document may be the same target).
  bool HoldsBaseName(const std::string& baseName) const {
    for (const DocExportItem& item : items_) {
      if (fs::path(item.rtfPath).stem() == baseName) return true;
    }
    return false;
  }
  bool Full() const { return items_.size() >= kExportBatch; }

  void Add(const std::string& source, const std::string& rtfPath, const std::string& target) {
    sources_.push_back(source);
    items_.push_back({rtfPath, target, false, {}});
  }

  /// Writes the waiting documents and reports each file. True when any was written.
  bool Flush() {
    if (items_.empty()) return false;
    para_.ShowStatus(kStatusExporting);
    exporter_->ConvertAll(items_, &para_.stopRequested);
    bool any = false;
    for (size_t i = 0; i < items_.size(); ++i) {
      std::error_code ignored;
      fs::remove(items_[i].rtfPath, ignored);
      if (items_[i].done) {
        any = true;
        host_.FileConverted(sources_[i], items_[i].docPath);
      } else if (!para_.stopRequested) {
        host_.FileFailed(sources_[i], items_[i].message);
      }
    }
    items_.clear();
    sources_.clear();
    return any;
  }

 private:
  IConversionHost& host_;
  CConvertPara& para_;
  IDocExporter* exporter_;  ///< not owned
  CPrivateFolder folder_;
  std::vector<DocExportItem> items_;
  std::vector<std::string> sources_;  ///< the PDF of each item
};

}  // namespace

int ConversionWorker(IConversionHost& host, CConvertPara& para, IDocExporter* exporter) {
  para.stopRequested = 0;
  bool anyConverted = false;
  CPendingExports pending(host, para, exporter);
  bool recognitionNoticeShown = false;
  bool converterChecked = false;
  bool converterReady = false;
  const int rows = host.RowCount();
  for (int row = 0; row < rows; ++row) {
    // Checked between files, not only after a job: a stop that came while the
    // previous file was skipped or refused must not start the next one.
    if (para.StopCheck()) return 0;
    const std::string source = host.RowPath(row);
    const std::string destination = host.Destination();
    const EOutputFormat format = host.ChosenFormat();
    const std::string target = OutputPathIn(destination, BaseNameOf(source), ExtensionOf(format));

    // A document still to be written for this base name is written first, so
    // that the question below is asked as it would be had it been written at once.
    if (pending.HoldsBaseName(BaseNameOf(source))) {
      anyConverted |= pending.Flush();
      if (para.stopRequested) return 0;
    }
    // A confirmed replacement happens only when the new file is complete.
    std::error_code ec;
    if (fs::exists(target, ec) && !host.ConfirmReplace(target)) {
      host.FileSkipped(source, target);
      continue;
    }

    para.pdfPath = source;
    para.destFolder = destination;
    para.wordFormat = format;
    para.rtfFolder.clear();
    if (format != kFormatRtf) {
      if (!converterChecked) {
        converterChecked = true;
        converterReady = exporter != nullptr && exporter->IsAvailable();
        if (!converterReady) host.ShowMessage(kNoConverterMessage, kNoConverterCaption);
      }
      std::string error;
      if (!converterReady) {
        host.FileFailed(source, "cannot write " + target + ": LibreOffice Writer is not installed");
        continue;
      }
      if (!pending.Prepare(error)) {
        host.FileFailed(source, error);
        continue;
      }
      para.rtfFolder = pending.Folder();
    }
    JobResult result = RunConversionJob(&para, host.RowPassword(row));
    if (para.stopRequested) return 0;
    if (!result.recognitionUnavailable.empty() && !recognitionNoticeShown) {
      recognitionNoticeShown = true;
      host.ShowMessage(result.recognitionUnavailable, kRecognitionCaption);
    }
    for (const std::string& notice : result.notices) host.FileNotice(source, notice);
    if (!result.ok()) {
      host.FileFailed(source, result.message);
      continue;
    }
    if (format == kFormatRtf) {
      anyConverted = true;
      host.FileConverted(source, target);
      continue;
    }
    pending.Add(source, para.rtfPath, target);
    if (pending.Full()) {
      anyConverted |= pending.Flush();
      if (para.stopRequested) return 0;
    }
  }
  anyConverted |= pending.Flush();
  if (para.stopRequested) return 0;
  para.ShowStatus(anyConverted ? kStatusConverted : kStatusStopped);
  host.RunFinished(anyConverted);
  return 0;
}

}  // namespace malvo
