/*
 * Passes file paths from a later start of the program to the running one over a local socket. The
 * first instance listens; a later one connects, writes the paths one per line and closes its end.
 * The receiver reads once that end is closed and emits FilesReceived, also with an empty list,
 * which the application uses to bring its window forward.
 */
#include "app/instance_channel.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace malvo {

namespace {

constexpr int kTimeoutMs = 3000;
constexpr qint64 kMaxMessage = 1 << 20;  ///< more than any list of paths a file manager hands over

}  // namespace

CInstanceChannel::CInstanceChannel(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

CInstanceChannel::~CInstanceChannel() {
  if (server_ != nullptr) server_->close();
}

bool CInstanceChannel::Listen() {
  // Removes a socket file left by an instance that ended without closing it, which would make
  // listen fail.
  QLocalServer::removeServer(socketPath_);
  server_ = new QLocalServer(this);
  // Only the same user may connect.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &CInstanceChannel::OnConnection);
  return server_->listen(socketPath_);
}

void CInstanceChannel::OnConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The message is complete when the sender closes its end: one path per line.
    connect(socket, &QLocalSocket::readChannelFinished, this, [this, socket] {
      QByteArray message = socket->readAll();
      // An oversized message is dropped, and no signal is sent for it.
      if (message.size() > kMaxMessage) return;
      // A message without paths gives an empty list.
      QStringList files = QString::fromUtf8(message).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      emit FilesReceived(files);
    });
  }
}

bool CInstanceChannel::Send(const QString& socketPath, const QStringList& files) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(kTimeoutMs)) return false;
  socket.write(files.join(QLatin1Char('\n')).toUtf8());
  // Counts as sent also when the buffer emptied before the wait began.
  bool sent = socket.waitForBytesWritten(kTimeoutMs) || socket.bytesToWrite() == 0;
  socket.disconnectFromServer();
  // Waits for the close so the paths reach the receiver before this process exits.
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kTimeoutMs);
  return sent;
}

}  // namespace malvo
