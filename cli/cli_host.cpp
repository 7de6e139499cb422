/*
 * Implements the command-line side of a conversion run. CCliHost answers the conversion worker's
 * questions from CliOptions: the file list, the password, the destination, the format and whether
 * to replace a file. It reports each file's outcome on standard output or standard error.
 * CliConvertPara draws one progress line on standard error and rewrites it in place. Every other
 * message first calls EndProgressLine, so it starts on a clean line. RowPath also names the
 * current file on the para, so the bar's label and reset follow the rows the worker asks for.
 */
#include "cli/cli_host.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <iostream>

#include "convert/settings.h"

namespace malvo {

namespace {

// The bar has 24 cells. At 50 % it shows 12 '#' and 12 '-'.
constexpr int kBarWidth = 24;

/// The names of --layout, in the order of the layout numbers.
constexpr const char* kLayoutNames[] = {"flowing", "frames", "styles", "plain"};

// Asked again on every redraw, so a resized terminal takes effect at once. Falls back to 80 when
// standard error is not a terminal or reports a width of 0.
int TerminalColumns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

// An exact, case-sensitive match. Returns the position in kLayoutNames, so "frames" gives 1 and
// "Frames" gives -1.
int32_t LayoutOfName(const std::string& name) {
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kLayoutNames)); ++i) {
    if (name == kLayoutNames[i]) return i;
  }
  return -1;
}

// Works like LayoutOfName: "never" gives 2, and any other spelling gives -1.
int32_t OcrModeOfName(const std::string& name) {
  // In the order of EOcrMode.
  constexpr const char* kOcrNames[] = {"auto", "always", "never"};
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kOcrNames)); ++i) {
    if (name == kOcrNames[i]) return i;
  }
  return -1;
}

// The layout index comes from LayoutOfName, so it is 0 to 3 here. at() throws when the index lies
// past the entries. The image setting names a filter, so --images (1) stores "No" and --no-images
// (0) stores "Yes". ApplyPreferences runs before the early return, so the jobs get the options
// even without --save-settings.
bool SetUpPreferences(const CliOptions& options, CConvertPara& para, std::string& warning, std::string& error) {
  // The stored preferences are the defaults; the options given override them.
  LoadSettings(para.preferences, &warning);
  if (options.layoutNumber >= 0) para.preferences.layout = InfoOf("Layout").entries.at(options.layoutNumber);
  if (options.images >= 0) para.preferences.imageFilter = options.images ? "No" : "Yes";
  para.ApplyPreferences();
  if (!options.saveSettings) return true;
  // Stored as the desktop program's Settings dialog stores them.
  const Preferences texts = ShownTexts(para.preferences);
  return SaveSettings(texts, para.preferences, &error);
}

// Decided once, here: the bar is drawn only when the run is not quiet and standard error is a
// terminal.
CliConvertPara::CliConvertPara(bool quiet) : quiet_(quiet), interactive_(!quiet && isatty(STDERR_FILENO)) {}

// Shown even when standard error is piped; only --quiet silences it.
void CliConvertPara::ShowNotice(const std::string& text) {
  if (quiet_) return;
  EndProgressLine();
  std::fprintf(stderr, "pdf2word: %s: %s\n", pdfPath.c_str(), text.c_str());
  std::fflush(stderr);
}

// Clamped before drawing, so 130 is drawn as 100 and -5 as 0.
void CliConvertPara::SetProgress(int32_t percent) {
  percent_ = std::clamp(percent, 0, 100);
  Redraw();
}

void CliConvertPara::ShowStatus(const std::string& text) {
  status_ = text;
  Redraw();
}

// Resets the bar without drawing. The next SetProgress or ShowStatus draws it with the new name.
void CliConvertPara::SetCurrentFile(const std::string& name) {
  file_ = name;
  percent_ = 0;
  status_.clear();
}

// "\r\033[K" returns to column 0 and erases the line. Output that never drew a bar (quiet or not a
// terminal) therefore never gets escape codes.
void CliConvertPara::EndProgressLine() {
  if (!lineShown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  lineShown_ = false;
}

// At 37 %, 37*24/100 = 8 '#' and 16 '-', then " 37% ", the file name and the status. The line is
// cut to one less than the terminal width, but never below 20. On 80 columns it is at most 79
// characters, so the cursor never wraps and the next '\r' still rewrites the same line.
void CliConvertPara::Redraw() {
  if (!interactive_) return;
  const int filled = std::clamp(percent_, 0, 100) * kBarWidth / 100;
  std::string line = "[";
  line.append(static_cast<size_t>(filled), '#');
  line.append(static_cast<size_t>(kBarWidth - filled), '-');
  line += "] ";
  char number[8];
  std::snprintf(number, sizeof number, "%3d%% ", percent_);
  line += number;
  if (!file_.empty()) line += file_ + ": ";
  line += status_;
  size_t columns = static_cast<size_t>(std::max(TerminalColumns() - 1, 20));
  if (line.size() > columns) line.resize(columns);
  std::fprintf(stderr, "\r\033[K%s", line.c_str());
  std::fflush(stderr);
  lineShown_ = true;
}

// Both are kept as references, so the options and the para must outlive the host.
CCliHost::CCliHost(const CliOptions& options, CliConvertPara& para) : options_(options), para_(para) {}

int CCliHost::RowCount() { return static_cast<int>(options_.files.size()); }

// Only the file name, without its folder, labels the bar.
std::string CCliHost::RowPath(int row) {
  const std::string& path = options_.files[row];
  para_.SetCurrentFile(std::filesystem::path(path).filename().string());
  return path;
}

// The one --password is offered for every file of the run.
std::string CCliHost::RowPassword(int /*row*/) { return options_.password; }

// Without -o, outputs go to the current folder.
std::string CCliHost::Destination() { return options_.outputDir.empty() ? "." : options_.outputDir; }

bool CCliHost::RtfChosen() { return options_.format == kFormatRtf; }

EOutputFormat CCliHost::ChosenFormat() { return static_cast<EOutputFormat>(options_.format); }

// With --force, replacing is always allowed. Without a terminal on both standard input and
// standard error, the answer is no and the file is skipped. Only y, Y, yes, Yes or YES count as
// yes; an empty line or end of input is no.
bool CCliHost::ConfirmReplace(const std::string& target) {
  if (options_.force) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDERR_FILENO)) return false;
  para_.EndProgressLine();
  std::fprintf(stderr, "%s already exists. Do you want to replace it? [y/N] ", target.c_str());
  std::fflush(stderr);
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes" || answer == "YES";
}

// The count feeds AllConverted. Output paths go to standard output, one per line, apart from all
// the diagnostics on standard error.
void CCliHost::FileConverted(const std::string& /*sourcePath*/, const std::string& outputPath) {
  ++converted_;
  para_.EndProgressLine();
  std::printf("%s\n", outputPath.c_str());
  std::fflush(stdout);
}

void CCliHost::FileSkipped(const std::string& sourcePath, const std::string& target) {
  para_.EndProgressLine();
  std::fprintf(stderr, "pdf2word: %s: skipped: %s already exists (use --force to replace it)\n", sourcePath.c_str(),
               target.c_str());
}

void CCliHost::FileFailed(const std::string& sourcePath, const std::string& message) {
  para_.EndProgressLine();
  std::fprintf(stderr, "pdf2word: %s: %s\n", sourcePath.c_str(), message.c_str());
}

// Only clears the bar; the summary is left to the exit status.
void CCliHost::RunFinished(bool /*anyConverted*/) {
  para_.EndProgressLine();
}

void CCliHost::FileNotice(const std::string& sourcePath, const std::string& text) {
  para_.EndProgressLine();
  std::fprintf(stderr, "pdf2word: %s: %s\n", sourcePath.c_str(), text.c_str());
}

// The caption is dropped, so every message shows the same program prefix.
void CCliHost::ShowMessage(const std::string& text, const std::string& /*caption*/) {
  para_.EndProgressLine();
  std::fprintf(stderr, "pdf2word: %s\n", text.c_str());
}

}  // namespace malvo
