/*
 * Ui() returns the services set through SetUiServices, or a static desktop implementation when
 * none is set; passing null restores the desktop one. The desktop implementation wraps message
 * boxes, file and folder dialogs and the password dialog. It opens paths with desktop services and
 * asks a file manager over the D-Bus session bus to show a file.
 */
#include "app/ui_services.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "app/enter_password_dlg.h"

namespace malvo {

namespace {

IUiServices* g_services = nullptr;  ///< not owned

}  // namespace

IUiServices& Ui() {
  static CDesktopUiServices desktop;
  // g_services is not owned, so whatever is set must outlive every call until it is replaced.
  return g_services != nullptr ? *g_services : desktop;
}

void SetUiServices(IUiServices* services) { g_services = services; }

void CDesktopUiServices::Message(QWidget* parent, const QString& text, const QString& title, EMessageIcon icon) {
  QMessageBox::Icon kind = icon == EMessageIcon::kError     ? QMessageBox::Critical
                           : icon == EMessageIcon::kWarning ? QMessageBox::Warning
                                                            : QMessageBox::Information;
  QMessageBox box(kind, title, text, QMessageBox::Ok, parent);
  box.exec();
}

bool CDesktopUiServices::Question(QWidget* parent, const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  // No is the default, so pressing Enter does not confirm.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QStringList CDesktopUiServices::ChooseFiles(QWidget* parent, const QString& startFolder) {
  return QFileDialog::getOpenFileNames(parent, QStringLiteral("Add File(s)"), startFolder,
                                       QStringLiteral("PDF Files(*.pdf *.PDF)"));
}

std::optional<QString> CDesktopUiServices::ChooseFolder(QWidget* parent, const QString& startFolder) {
  QString folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("Browse"), startFolder);
  // A cancelled dialog returns an empty string, reported here as no folder.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

std::optional<QString> CDesktopUiServices::AskPassword(QWidget* parent, const QString& fileName) {
  CEnterPassWordDlg dialog(parent);
  dialog.SetFileName(fileName);
  // Only a rejected dialog gives nullopt; an accepted one may return an empty password.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Password();
}

bool CDesktopUiServices::Open(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

bool CDesktopUiServices::ShowInFolder(const QString& filePath) {
  // The freedesktop file-manager interface selects the file; without a file
  // manager that offers it, the folder is opened instead.
  QFileInfo file(filePath);
  if (file.exists()) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id, which is left empty here.
    call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString()} << QString();
    // The call blocks for up to 5000 ms. An error reply or a timeout falls through to opening the
    // folder.
    QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
  }
  // Also reached when the file does not exist: its parent folder path is opened.
  return Open(file.absolutePath());
}

}  // namespace malvo
