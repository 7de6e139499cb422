#pragma once
// The desktop's conversion parameters. The job calls them on the worker
// thread: progress and status travel to the convert page as queued signals;
// the stop check holds the worker while the Stop question is open, and the
// replace question waits for the window's answer.

#include <QObject>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "convert/convert_para.h"

namespace malvo {

class MyConvertPara : public QObject, public CConvertPara {
  Q_OBJECT

 public:
  explicit MyConvertPara(QObject* parent = nullptr);

  // Worker thread.
  void SetProgress(int32_t percent) override;
  void ShowStatus(const std::string& text) override;
  /// Shown as the status ("FILE: text") and kept: the run's closing status
  /// repeats the notices of its files.
  void ShowNotice(const std::string& text) override;
  /// Waits while the run is paused; true when it is to stop.
  bool StopCheck() override;
  /// Asks the window whether `target` may be replaced and waits for the
  /// answer; false when the run is stopped meanwhile.
  bool AskReplace(const std::string& target);

  // Window thread.
  /// Holds the worker at its next stop check.
  void Pause();
  /// Lets a held worker go on where it stood.
  void Resume();
  /// Stops the run at the worker's next check (a held worker is released).
  void RequestStop();
  /// The answer to the question of ReplaceAsked.
  void AnswerReplace(bool replace);
  /// True while the worker is held or about to be.
  bool Paused() const;

  bool running = false;  ///< a run is in progress (window thread only)

 signals:
  void Progress(int percent);
  void Status(const QString& text);
  /// Ask the user whether `target` may be replaced, then call AnswerReplace.
  void ReplaceAsked(const QString& target);

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool paused_ = false;
  std::optional<bool> replaceAnswer_;
  std::string notices_;  ///< the run's notices, worker thread only
};

}  // namespace malvo
