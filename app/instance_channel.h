#pragma once
// How a second start hands its files to the instance that runs: the first
// instance listens on a local socket beside its lock; a second start sends
// the absolute paths of its files (possibly none) and exits. The running
// instance lists them and comes to the front.

#include <QObject>
#include <QStringList>

class QLocalServer;

namespace malvo {

class CInstanceChannel : public QObject {
  Q_OBJECT

 public:
  /// A channel on the socket at `socketPath` (the lock's path with ".socket").
  explicit CInstanceChannel(QString socketPath, QObject* parent = nullptr);
  ~CInstanceChannel() override;

  /// Listens for later starts; a socket left by a crashed instance is
  /// replaced (the caller holds the instance lock). False when it cannot listen.
  bool Listen();
  /// Sends `files` to the instance that listens; false when none answers.
  static bool Send(const QString& socketPath, const QStringList& files);

 signals:
  /// A later start was made with these files (absolute paths; may be empty).
  void FilesReceived(const QStringList& files);

 private:
  void OnConnection();

  QString socketPath_;
  QLocalServer* server_ = nullptr;
};

}  // namespace malvo
