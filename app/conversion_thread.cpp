/*
 * Adapts the conversion worker to Qt. The thread object answers the worker's IConversionHost
 * questions from its own copy of the RunRequest and turns the worker's reports into signals. run()
 * executes on the worker thread while the object itself belongs to the creating thread, so these
 * signals reach the window queued. File names cross to the worker as bytes in the system's
 * file-name encoding and are decoded back when reported.
 */
#include "app/conversion_thread.h"

#include <QFile>

#include "export/rtf2doc.h"

namespace malvo {

CConversionThread::CConversionThread(RunRequest request, MyConvertPara& para, IDocExporter* exporter,
                                     QObject* parent)
    : QThread(parent), request_(std::move(request)), para_(para), exporter_(exporter) {}

CConversionThread::~CConversionThread() {
  // A QThread must not be destroyed while its run() is still executing. The stop request lets the
  // worker leave at its next check, and wait() blocks until it has done so.
  if (isRunning()) {
    para_.RequestStop();
    wait();
  }
}

void CConversionThread::run() {
  // A supplied exporter is used for every file of the run. Otherwise a local CRtf2Doc is created
  // in para_.workDir and lasts for the whole run.
  if (exporter_ != nullptr) {
    ConversionWorker(*this, para_, exporter_);
    return;
  }
  // One exporter serves the run: LibreOffice starts once for its documents.
  CRtf2Doc exporter(para_.workDir);
  ConversionWorker(*this, para_, &exporter);
}

// The count comes from the copied request, not from the list widget.
int CConversionThread::RowCount() { return static_cast<int>(request_.paths.size()); }

namespace {

// File names go to the converter in the system's encoding of file names, and come back from it the same way.
std::string FileNameBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString FileNameText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

// QStringList::value returns an empty string for a row outside the list.
std::string CConversionThread::RowPath(int row) { return FileNameBytes(request_.paths.value(row)); }

// A row without a password yields an empty string, the same as a password that was never given.
std::string CConversionThread::RowPassword(int row) { return request_.passwords.value(row).toStdString(); }

std::string CConversionThread::Destination() { return FileNameBytes(request_.destination); }

bool CConversionThread::RtfChosen() { return request_.format == kFormatRtf; }

EOutputFormat CConversionThread::ChosenFormat() { return request_.format; }

// The answer comes through para_; the convert page answers its ReplaceAsked signal with
// AnswerReplace.
bool CConversionThread::ConfirmReplace(const std::string& target) { return para_.AskReplace(target); }

void CConversionThread::FileConverted(const std::string& sourcePath, const std::string& outputPath) {
  emit Converted(FileNameText(sourcePath), FileNameText(outputPath));
}

// Skipped files are not reported to the window.
void CConversionThread::FileSkipped(const std::string&, const std::string&) {}

void CConversionThread::FileFailed(const std::string& sourcePath, const std::string& message) {
  emit Failed(FileNameText(sourcePath), QString::fromStdString(message));
}

// Finished is emitted only when the worker itself reports the end of the run.
void CConversionThread::RunFinished(bool anyConverted) { emit Finished(anyConverted); }

void CConversionThread::ShowMessage(const std::string& text, const std::string& caption) {
  emit MessageShown(QString::fromStdString(text), QString::fromStdString(caption));
}

}  // namespace malvo

namespace malvo {

void CConversionThread::FileNotice(const std::string& sourcePath, const std::string& text) {
  emit Noticed(FileNameText(sourcePath), QString::fromStdString(text));
}

}  // namespace malvo
