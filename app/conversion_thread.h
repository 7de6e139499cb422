#pragma once
// One run of the conversion worker on its own thread. The rows, passwords,
// destination and format are copied when the run starts, so the worker never
// touches a widget; what it reports reaches the window as queued signals.

#include <QStringList>
#include <QThread>
#include <memory>

#include "app/my_convert_para.h"
#include "convert/conversion_worker.h"

namespace malvo {

/// What a run works on, taken from the convert page when Convert is pressed.
struct RunRequest {
  QStringList paths;
  QStringList passwords;  ///< one per path; empty for none
  QString destination;
  EOutputFormat format = kFormatRtf;
  bool allPages = true;
  QString pageList;  ///< the "Page Number:" text when not all pages
};

class CConversionThread : public QThread, public IConversionHost {
  Q_OBJECT

 public:
  /// `para` and `exporter` are not owned and outlive the thread; without an
  /// exporter the run writes Word documents through LibreOffice Writer.
  CConversionThread(RunRequest request, MyConvertPara& para, IDocExporter* exporter, QObject* parent = nullptr);
  /// Stops the run and waits for the worker.
  ~CConversionThread() override;

  // IConversionHost, on the worker thread.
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

 signals:
  void Converted(const QString& sourcePath, const QString& outputPath);
  void Failed(const QString& sourcePath, const QString& message);
  /// The run ended by itself (not sent after a stop).
  void Finished(bool anyConverted);
  /// A message about the run as a whole (no converter for Word documents).
  void MessageShown(const QString& text, const QString& caption);
  /// A page of a converted file whose text was not recognised.
  void Noticed(const QString& sourcePath, const QString& text);

 protected:
  void run() override;

 private:
  const RunRequest request_;
  MyConvertPara& para_;     ///< not owned
  IDocExporter* exporter_;  ///< not owned, may be null
};

}  // namespace malvo
