#include "convert/conversion_worker.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace malvo {

int ConversionWorker(IConversionHost& host, CConvertPara& para, IDocExporter* exporter) {
  para.stopRequested = 0;
  bool anyConverted = false;
  const int rows = host.RowCount();
  for (int row = 0; row < rows; ++row) {
    // Checked between files, not only after a job: a stop that came while the
    // previous file was skipped or refused must not start the next one.
    if (para.StopCheck()) return 0;
    const std::string source = host.RowPath(row);
    const std::string destination = host.Destination();
    const bool rtf = host.RtfChosen();
    const std::string target = OutputPathIn(destination, BaseNameOf(source), rtf ? ".rtf" : ".doc");

    // A confirmed replacement happens only when the new file is complete.
    std::error_code ec;
    if (fs::exists(target, ec) && !host.ConfirmReplace(target)) {
      host.FileSkipped(source, target);
      continue;
    }

    para.pdfPath = source;
    para.destFolder = destination;
    para.wordFormat = rtf ? 0 : 1;
    if (!rtf && exporter == nullptr) {
      host.FileFailed(source, "Word documents (.doc) cannot be written: no converter is installed");
      continue;
    }
    JobResult result = RunConversionJob(&para, host.RowPassword(row), exporter);
    if (para.stopRequested) return 0;
    if (!result.ok()) {
      host.FileFailed(source, result.message);
      continue;
    }
    anyConverted = true;
    host.FileConverted(source, target);
  }
  para.ShowStatus(anyConverted ? kStatusConverted : kStatusStopped);
  host.RunFinished(anyConverted);
  return 0;
}

}  // namespace malvo
