// Saves pictures of the main window, the Settings, finish and About
// dialogs, for the README: gui_screenshots OUTPUT_FOLDER [PDF...]. Run by
// scripts/screenshots.sh on the offscreen platform.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTimer>

#include "app/about_dlg.h"
#include "app/artwork.h"
#include "app/bmp_prog_ctrl.h"
#include "app/convert_dlg.h"
#include "app/dovrel_dlg.h"
#include "app/edit_ex.h"
#include "app/enable_edit.h"
#include "app/finish_dlg.h"
#include "app/list_ctrl_ex.h"
#include "app/my_convert_para.h"
#include "app/setting_dlg.h"
#include "convert/settings.h"

namespace {

// grab renders the widget into a pixmap, and save picks the image format from the file's suffix.
// Each written path is printed on its own line.
void Save(QWidget* widget, const QString& path) {
  widget->grab().save(path);
  std::printf("%s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(malvo::ProgramIcon());
  // Without an output folder, the program prints its usage and exits with 2.
  if (argc < 2) {
    std::fprintf(stderr, "usage: gui_screenshots OUTPUT_FOLDER [PDF...]\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  const QString suffix = qApp->devicePixelRatio() > 1 ? QStringLiteral("@2x") : QString();

  malvo::MyConvertPara para;
  para.preferences = malvo::DefaultPreferences();
  malvo::CDovrelDlg window(para, nullptr);
  window.show();
  malvo::CConvertDlg* page = window.Page();
  QStringList files;
  // The remaining arguments are PDFs. With none, the list stays empty and no row is selected.
  for (int i = 2; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
  page->AddFiles(files);
  if (page->List()->rowCount() > 0) page->List()->selectRow(0);
  // The page range, status text and progress bar at 40 of 100 are set by hand, so the picture
  // shows a run in progress although nothing is converted.
  page->PageNumberRadio()->setChecked(true);
  page->PageEdit()->setText(QStringLiteral("1-3,5"));
  page->StatusEdit()->setText(QStringLiteral("Conversion of <2> page started."));
  page->Progress()->SetRange(100);
  page->Progress()->SetPos(40);
  page->Progress()->SetBarVisible(true);
  // processEvents lets layout and painting happen before the grab.
  QApplication::processEvents();
  Save(&window, out + QStringLiteral("/main-window") + suffix + QStringLiteral(".png"));

  malvo::CSettingDlg* settings = window.SettingsDialog();
  // OnDefault fills the dialog with the default values, not the stored ones.
  settings->OnDefault();
  settings->show();
  QApplication::processEvents();
  Save(settings, out + QStringLiteral("/settings") + suffix + QStringLiteral(".png"));
  settings->hide();

  malvo::CFinishDlg* finish = page->FinishDialog();
  finish->outputFolder = QDir::homePath();
  // completeBaseName drops only the last suffix, so "/x/a.b.pdf" is listed as "a.b.rtf".
  for (const QString& file : files) finish->convertedFiles << QFileInfo(file).completeBaseName() + QStringLiteral(".rtf");
  finish->Fill();
  finish->show();
  QApplication::processEvents();
  Save(finish, out + QStringLiteral("/finish") + suffix + QStringLiteral(".png"));
  finish->hide();

  malvo::CAboutDlg about(&window);
  about.show();
  QApplication::processEvents();
  Save(&about, out + QStringLiteral("/about") + suffix + QStringLiteral(".png"));
  return 0;
}
