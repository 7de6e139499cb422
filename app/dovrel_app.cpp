#include "app/dovrel_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include "app/artwork.h"
#include "app/convert_dlg.h"
#include "app/dovrel_dlg.h"
#include "app/my_convert_para.h"
#include "app/setting_dlg.h"
#include "app/single_instance.h"
#include "app/ui_services.h"
#include "convert/settings.h"

namespace malvo {

int CDovrelApp::Run(int argc, char** argv) {
  CSingleInstance instance(kInstanceName);
  if (!instance.Acquire()) return 0;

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

  // Files given on the command line (the desktop's "Open With") are listed.
  QStringList files = QApplication::arguments().mid(1);
  files.erase(std::remove_if(files.begin(), files.end(),
                             [](const QString& file) { return file.startsWith(QLatin1Char('-')); }),
              files.end());
  if (!files.isEmpty()) window.Page()->AddFiles(files);
  return app.exec();
}

}  // namespace malvo
