/*
 * Worker-thread callbacks are turned into Qt signals for the convert page. A mutex and a condition
 * variable, shared by both threads, let the window thread's Pause, Resume, RequestStop and
 * AnswerReplace hold or release a worker that waits in StopCheck or AskReplace. Each window-side
 * change is made under the lock and followed by notify_all, so a waiting worker rechecks its
 * condition.
 */
#include "app/my_convert_para.h"

#include <QFile>
#include <QFileInfo>

#include "convert/conversion_worker.h"

namespace malvo {

MyConvertPara::MyConvertPara(QObject* parent) : QObject(parent) {}

void MyConvertPara::SetProgress(int32_t percent) { emit Progress(percent); }

void MyConvertPara::ShowStatus(const std::string& text) {
  // The run's closing status keeps what its files' notices said.
  if (text == kStatusConverted && !notices_.empty()) {
    // The closing status is the text followed by each notice, in the form " FILE: text.". The
    // notices are then dropped for the next run.
    emit Status(QString::fromStdString(text + notices_));
    notices_.clear();
    return;
  }
  if (text == kStatusConverted || text == kStatusStopped) notices_.clear();
  emit Status(QString::fromStdString(text));
}

void MyConvertPara::ShowNotice(const std::string& text) {
  const std::string note = QFileInfo(QString::fromStdString(pdfPath)).fileName().toStdString() + ": " + text;
  notices_ += ' ';
  notices_ += note;
  notices_ += '.';
  emit Status(QString::fromStdString(note));
}

bool MyConvertPara::StopCheck() {
  std::unique_lock<std::mutex> lock(mutex_);
  // While paused, the worker blocks here until Resume clears paused_ or RequestStop sets
  // stopRequested.
  wake_.wait(lock, [this] { return !paused_ || stopRequested != 0; });
  return stopRequested != 0;
}

bool MyConvertPara::AskReplace(const std::string& target) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The answer is cleared before the question is emitted, so an answer left from an earlier
    // question cannot end this wait.
    replaceAnswer_.reset();
  }
  emit ReplaceAsked(QFile::decodeName(QByteArray::fromStdString(target)));
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [this] { return replaceAnswer_.has_value() || stopRequested != 0; });
  // A stop overrides even a "yes" answer.
  return replaceAnswer_.value_or(false) && stopRequested == 0;
}

void MyConvertPara::Pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = true;
}

void MyConvertPara::Resume() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = false;
  }
  wake_.notify_all();
}

void MyConvertPara::RequestStop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopRequested = 1;
    // paused_ is cleared as well, so a worker held in StopCheck wakes and sees the stop.
    paused_ = false;
  }
  wake_.notify_all();
}

void MyConvertPara::AnswerReplace(bool replace) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    replaceAnswer_ = replace;
  }
  wake_.notify_all();
}

bool MyConvertPara::Paused() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paused_;
}

}  // namespace malvo
