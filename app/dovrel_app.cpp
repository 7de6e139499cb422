#include "app/dovrel_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include "app/artwork.h"
#include "app/convert_dlg.h"
#include "app/dovrel_dlg.h"
#include "app/instance_channel.h"
#include "app/my_convert_para.h"
#include "app/setting_dlg.h"
#include "app/single_instance.h"
#include "app/ui_services.h"
#include "convert/settings.h"

namespace malvo {

namespace {

/// The PDF files named on the command line, as absolute paths.
QStringList FilesOf(const QStringList& arguments) {
  QStringList files;
  for (const QString& argument : arguments.mid(1)) {
    if (!argument.startsWith(QLatin1Char('-'))) files << QFileInfo(argument).absoluteFilePath();
  }
  return files;
}

}  // namespace

int CDovrelApp::Run(int argc, char** argv) {
  CSingleInstance instance(kInstanceName);
  const QString socketPath = QString::fromStdString(instance.LockPath()) + QStringLiteral(".socket");
  if (!instance.Acquire()) {
    // Another instance runs: it takes the files (or just comes to the front).
    QCoreApplication core(argc, argv);
    CInstanceChannel::Send(socketPath, FilesOf(QCoreApplication::arguments()));
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Malvo PDF To Word"));
  QApplication::setApplicationVersion(QStringLiteral("3.0.0"));
  QApplication::setDesktopFileName(QStringLiteral("malvo-pdf2word"));
  QApplication::setWindowIcon(ProgramIcon());

  // The defaults, with the program's folder as the log folder; then what is stored.
  MyConvertPara para;
  para.preferences = DefaultPreferences();
  para.preferences.logDir = CSettingDlg::ProgramFolder().toStdString();

  CDovrelDlg window(para, nullptr);
  std::string warning;
  LoadSettings(para.preferences, &warning);
  window.Page()->SetFormatFromOptions();
  window.show();
  if (!warning.empty()) {
    Ui().Message(&window, QString::fromStdString(warning), QString::fromLatin1(kProductTitle),
                 EMessageIcon::kWarning);
  }

  // Files given on the command line (the desktop's "Open With") are listed,
  // and so are those of later starts.
  QStringList files = FilesOf(QApplication::arguments());
  if (!files.isEmpty()) window.Page()->AddFiles(files);
  CInstanceChannel channel(socketPath);
  QObject::connect(&channel, &CInstanceChannel::FilesReceived, &window, [&window](const QStringList& received) {
    window.showNormal();
    window.raise();
    window.activateWindow();
    if (received.isEmpty() || QApplication::activeModalWidget() != nullptr) return;
    if (window.Page()->Running()) {
      Ui().Message(&window, QStringLiteral("Working now,Hold for a moment!"), QString::fromLatin1(kProductTitle),
                   EMessageIcon::kInformation);
      return;
    }
    window.Page()->AddFiles(received);
  });
  channel.Listen();
  return app.exec();
}

}  // namespace malvo
