#pragma once
// The command line's side of a run: the file list, the replace question and
// progress and status on standard error.

#include <string>
#include <vector>

#include "convert/conversion_worker.h"
#include "convert/convert_para.h"

namespace malvo {

/// Options given on the command line.
struct CliOptions {
  std::vector<std::string> files;
  std::string outputDir;
  std::string password;
  std::string workDir;
  int32_t format = kFormatRtf;  ///< EOutputFormat
  int32_t layoutNumber = -1;    ///< --layout: ELayoutNumber; -1 when not given
  int images = -1;              ///< 0 --no-images, 1 --images, -1 neither
  bool saveSettings = false;    ///< --save-settings
  bool force = false;
  bool keepWork = false;
  bool quiet = false;
};

/// The layout number of a --layout name (flowing, frames, styles, plain); -1 for none.
int32_t LayoutOfName(const std::string& name);
/// The EOcrMode of an --ocr name (auto, always, never); -1 for none.
int32_t OcrModeOfName(const std::string& name);

/// Loads the stored preferences into `para`, lets the options override Layout
/// and ImageFilter, makes them act on the jobs and, with --save-settings,
/// stores them. A damaged settings file gives `warning`; false with `error`
/// set when the settings could not be saved.
bool SetUpPreferences(const CliOptions& options, CConvertPara& para, std::string& warning, std::string& error);

/// Shows a job's status text and a progress bar on standard error when that
/// is a terminal (and the run is not quiet); shows nothing otherwise.
class CliConvertPara : public CConvertPara {
 public:
  explicit CliConvertPara(bool quiet);

  void SetProgress(int32_t percent) override;
  void ShowStatus(const std::string& text) override;
  /// Written as "pdf2word: FILE: text" on standard error, unless the run is quiet.
  void ShowNotice(const std::string& text) override;

  /// Names the file whose job reports next.
  void SetCurrentFile(const std::string& name);
  /// Clears the progress line so that other output starts on a clean line.
  void EndProgressLine();
  bool Interactive() const { return interactive_; }

 private:
  void Redraw();

  bool quiet_;
  bool interactive_;
  bool lineShown_ = false;
  int32_t percent_ = 0;
  std::string status_;
  std::string file_;
};

/// The command line as the host of the conversion worker.
class CCliHost : public IConversionHost {
 public:
  CCliHost(const CliOptions& options, CliConvertPara& para);

  int RowCount() override;
  std::string RowPath(int row) override;
  std::string RowPassword(int row) override;
  std::string Destination() override;
  bool RtfChosen() override;
  EOutputFormat ChosenFormat() override;
  bool ConfirmReplace(const std::string& target) override;
  void FileConverted(const std::string& sourcePath, const std::string& outputPath) override;
  void FileSkipped(const std::string& sourcePath, const std::string& target) override;
  void FileFailed(const std::string& sourcePath, const std::string& message) override;
  void RunFinished(bool anyConverted) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  void FileNotice(const std::string& sourcePath, const std::string& text) override;

  /// True when every file of the run was converted.
  bool AllConverted() const { return converted_ == static_cast<int>(options_.files.size()); }

 private:
  const CliOptions& options_;
  CliConvertPara& para_;  ///< not owned
  int converted_ = 0;
};

}  // namespace malvo
