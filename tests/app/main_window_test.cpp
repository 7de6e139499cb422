// Tests of app/dovrel_dlg.cpp and app/setting_dlg.cpp: the header buttons,
// their refusals while a run goes on, the Settings dialog over the settings
// file, closing during a run, keyboard order and accessible names.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/convert_dlg.h"
#include "app/dovrel_dlg.h"
#include "app/my_convert_para.h"
#include "app/setting_dlg.h"
#include "app/transparent_button.h"
#include "convert/settings.h"
#include "platform/config_store.h"
#include "tests/app/fake_ui.h"

namespace malvo {

namespace {

// MALVO_TEST_DATA is a string literal from the build, joined at compile time. The trailing slash
// lets file names be appended directly.
const QString kPdfs = QStringLiteral(MALVO_TEST_DATA "/pdf/");

/// The texts a settings dialog shows, as one comparable text.
QString Shown(const CSettingDlg& dialog) {
  // The values are read in a fixed order and joined with '|', for example
  // "doc|Yes|English|<folder>|Flowing Text|No|Yes".
  QStringList texts;
  for (const char* name : {"DocFormat", "AutoOpen", "Language", "LogDir", "Layout", "ImageFilter", "Preserve"}) {
    QComboBox* list = dialog.List(name);
    // Where List finds no combo box for a name, the log folder's line edit is read instead. The
    // expected strings show this is the LogDir entry.
    texts << (list != nullptr ? list->currentText() : dialog.LogFolderEdit()->text());
  }
  return texts.join(QLatin1Char('|'));
}

// Stored reads one value saved under kSettingsKey; an empty optional means that value was never
// written.
std::optional<std::string> Stored(const char* name) { return ReadConfigText(kSettingsKey, name); }

}  // namespace

// init runs before each test slot and cleanup after it, so every test gets a fresh fake UI,
// scratch folder, parameters and main window.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void SettingsDialogWithNothingStored();
  void DefaultThenOkStoresRtf();
  void StoredValuesAndTheirCase();
  void CancelStoresNothing();
  void UnwritableSettingsAreReported();
  void HelpOpensTheBundledPage();
  void RefusalsWhileRunning();
  void CloseDuringRunAnsweredNo();
  void CloseDuringRunAnsweredYes();
  void KeyboardOrder();

 private:
  /// Lists a ten-page PDF and starts a run that holds after page 2 has started.
  void StartHeldRun();

  // These are held by unique_ptr so that cleanup can destroy them in a chosen order.
  std::unique_ptr<test::CFakeUi> ui_;
  std::unique_ptr<QTemporaryDir> scratch_;
  std::unique_ptr<MyConvertPara> para_;
  std::unique_ptr<CDovrelDlg> window_;
  QString programFolder_;
};

void MainWindowTest::init() {
  ui_ = std::make_unique<test::CFakeUi>();
  scratch_ = std::make_unique<QTemporaryDir>();
  QDir(scratch_->path()).mkdir(QStringLiteral("config"));
  QDir(scratch_->path()).mkdir(QStringLiteral("tmp"));
  // The settings and temporary folders point into the scratch folder, so every test starts with
  // nothing stored and its temporary work can be checked.
  qputenv("MALVO_CONFIG_DIR", scratch_->filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("TMPDIR", scratch_->filePath(QStringLiteral("tmp")).toLocal8Bit());
  para_ = std::make_unique<MyConvertPara>();
  // The parameters start from the defaults, not from whatever a settings file holds.
  para_->preferences = DefaultPreferences();
  window_ = std::make_unique<CDovrelDlg>(*para_, nullptr);
  window_->show();
  // programFolder_ is what the Settings dialog shows as its log folder when none is stored.
  programFolder_ = CSettingDlg::ProgramFolder();
}

void MainWindowTest::cleanup() {
  // The window goes before para_, which it was given by reference. The tmp check must run before
  // scratch_ is reset, because that deletes the folder being checked.
  window_.reset();
  para_.reset();
  // An empty tmp folder shows that the test's run removed its temporary work.
  QVERIFY(QDir(scratch_->filePath(QStringLiteral("tmp"))).isEmpty());
  scratch_.reset();
  // ui_ goes last, so the UI services stay registered while the window is torn down.
  ui_.reset();
}

void MainWindowTest::SettingsDialogWithNothingStored() {
  QTest::mouseClick(window_->SettingsButton(), Qt::LeftButton);
  CSettingDlg* dialog = window_->SettingsDialog();
  QVERIFY(dialog->isVisible());
  // With nothing stored, the dialog shows the default for each value.
  QCOMPARE(Shown(*dialog), "doc|Yes|English|" + programFolder_ + "|Flowing Text|No|Yes");
  QCOMPARE(dialog->List("DocFormat")->accessibleName(), QStringLiteral("Output File Format"));
  dialog->reject();
}

void MainWindowTest::DefaultThenOkStoresRtf() {
  QVERIFY(window_->Page()->DocRadio()->isChecked());
  window_->OnSettings();
  CSettingDlg* dialog = window_->SettingsDialog();
  // The Default button resets every list; the format becomes rtf although the preferences held
  // doc.
  QTest::mouseClick(dialog->DefaultButton(), Qt::LeftButton);
  QCOMPARE(Shown(*dialog), "rtf|Yes|English|" + programFolder_ + "|Flowing Text|No|Yes");
  // A folder chosen with Browse is taken as it comes, without a trailing separator.
  ui_->chosenFolder = QStringLiteral("/var/log");
  // OnBrowse takes the folder from the fake's ChooseFolder, that is, ui_->chosenFolder.
  dialog->OnBrowse();
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  QVERIFY(!dialog->isVisible());
  // OK writes each value to the settings file, copies it into para_->preferences and selects the
  // RTF button on the convert page.
  QCOMPARE(Stored("DocFormat"), std::optional<std::string>("rtf"));
  QCOMPARE(Stored("Layout"), std::optional<std::string>("Flowing Text"));
  QCOMPARE(Stored("LogDir"), std::optional<std::string>("/var/log"));
  QCOMPARE(para_->preferences.docFormat, std::string("rtf"));
  QVERIFY(window_->Page()->RtfRadio()->isChecked());
  // No message means the save succeeded.
  QVERIFY(ui_->messages.isEmpty());
}

void MainWindowTest::StoredValuesAndTheirCase() {
  // "DOC" selects "doc" in the dialog but Rich Text Format on the convert page.
  QVERIFY(WriteConfigText(kSettingsKey, "DocFormat", "DOC"));
  QVERIFY(WriteConfigText(kSettingsKey, "Layout", "plain"));
  // LoadSettings reads the stored values into the preferences, and SetFormatFromOptions then picks
  // the page's radio button from them.
  QVERIFY(LoadSettings(para_->preferences));
  window_->Page()->SetFormatFromOptions();
  QVERIFY(window_->Page()->RtfRadio()->isChecked());
  window_->OnSettings();
  // The lowercase "plain" is shown as "Plain Text".
  QCOMPARE(Shown(*window_->SettingsDialog()), "doc|Yes|English|" + programFolder_ + "|Plain Text|No|Yes");
  // accept stores the dialog's own spellings, "doc" and "Plain Text", over "DOC" and "plain", so
  // the page then selects the Word button.
  window_->SettingsDialog()->accept();
  QCOMPARE(Stored("DocFormat"), std::optional<std::string>("doc"));
  QCOMPARE(Stored("Layout"), std::optional<std::string>("Plain Text"));
  QVERIFY(window_->Page()->DocRadio()->isChecked());
}

void MainWindowTest::CancelStoresNothing() {
  window_->OnSettings();
  CSettingDlg* dialog = window_->SettingsDialog();
  // Index 0 changes the format in the dialog only. Cancel must leave both the file and
  // para_->preferences untouched.
  dialog->List("DocFormat")->setCurrentIndex(0);
  QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
  QVERIFY(!Stored("DocFormat").has_value());
  QCOMPARE(para_->preferences.docFormat, std::string("doc"));
  QVERIFY(window_->Page()->DocRadio()->isChecked());
}

void MainWindowTest::UnwritableSettingsAreReported() {
  // The settings folder would have to be made inside a file.
  QFile blocker(scratch_->filePath(QStringLiteral("blocker")));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // MALVO_CONFIG_DIR now names a folder below an ordinary file, so creating it fails when the
  // dialog saves.
  qputenv("MALVO_CONFIG_DIR", (blocker.fileName() + QStringLiteral("/config")).toLocal8Bit());
  window_->OnSettings();
  window_->SettingsDialog()->OnDefault();
  window_->SettingsDialog()->accept();
  // Exactly one error message is shown, and its text is printed if the check fails.
  QCOMPARE(ui_->messages.size(), 1);
  QVERIFY2(ui_->messages.front().text.startsWith(QStringLiteral("The settings could not be saved")),
           qPrintable(ui_->messages.front().text));
  QCOMPARE(ui_->messages.front().icon, EMessageIcon::kError);
  // The choice holds for this session all the same.
  QCOMPARE(para_->preferences.docFormat, std::string("rtf"));
  QVERIFY(window_->Page()->RtfRadio()->isChecked());
}

void MainWindowTest::HelpOpensTheBundledPage() {
  QTest::mouseClick(window_->HelpButton(), Qt::LeftButton);
  QCOMPARE(ui_->opened.size(), 1);
  // The page must end with the help path under share and exist on disk, so this check needs the
  // help file beside the built program.
  QVERIFY2(ui_->opened.front().endsWith(QStringLiteral("/share/malvo-pdf2word/help/Malvo PDF To Word 3.0 - Help.html")),
           qPrintable(ui_->opened.front()));
  QVERIFY(QFileInfo::exists(ui_->opened.front()));
  QVERIFY(ui_->messages.isEmpty());
}

// The PDF is copied into the scratch folder, so the output ten.rtf lands there too. The run pauses
// when the status for page 2 arrives, and the wait lasts until the worker reports Paused.
void MainWindowTest::StartHeldRun() {
  CConvertDlg* page = window_->Page();
  const QString pdf = scratch_->filePath(QStringLiteral("ten.pdf"));
  QVERIFY(QFile::copy(kPdfs + QStringLiteral("ten-pages.pdf"), pdf));
  page->AddFiles({pdf});
  page->RtfRadio()->setChecked(true);
  test::HoldAfterPageStarts(*para_, 2);
  page->OnConvert();
  QVERIFY(page->Running());
  QTRY_VERIFY_WITH_TIMEOUT(para_->Paused(), 30000);
}

void MainWindowTest::RefusalsWhileRunning() {
  StartHeldRun();
  QTest::mouseClick(window_->SettingsButton(), Qt::LeftButton);
  QTest::mouseClick(window_->AboutButton(), Qt::LeftButton);
  // While a run goes on, Settings and About each show the same message and open nothing.
  QCOMPARE(ui_->MessageTexts(), (QStringList{QStringLiteral("Working now, hold for a moment!"),
                                             QStringLiteral("Working now, hold for a moment!")}));
  QVERIFY(!window_->SettingsDialog()->isVisible());
  // StopRun ends the held run before cleanup destroys the window.
  window_->Page()->StopRun();
}

void MainWindowTest::CloseDuringRunAnsweredNo() {
  StartHeldRun();
  // The fake answers the first question No.
  ui_->answers = {false};
  // close returns false when the close is refused.
  QVERIFY(!window_->close());
  // The fake joins the question text, with its own leading and trailing spaces, to the title with
  // " | ".
  QCOMPARE(ui_->questions,
           QStringList{QStringLiteral(" Are you sure you want to stop the conversion?  | Malvo PDF To Word 3.0")});
  // The window stays and the run goes on to its end.
  QVERIFY(window_->isVisible());
  // The worker was paused at page 2. For Running to turn false, answering No must let it go on,
  // and the ten-page output must then exist.
  QTRY_VERIFY_WITH_TIMEOUT(!window_->Page()->Running(), 30000);
  QVERIFY(QFileInfo::exists(scratch_->filePath(QStringLiteral("ten.rtf"))));
}

void MainWindowTest::CloseDuringRunAnsweredYes() {
  StartHeldRun();
  ui_->answers = {true};
  // Yes accepts the close and stops the run at once.
  QVERIFY(window_->close());
  QVERIFY(!window_->Page()->Running());
  // The program ends once the worker has stopped at its check, leaving nothing behind.
  window_.reset();
  // Once the window is gone, no ten.rtf exists, so a stopped run leaves no partial output.
  QVERIFY(!QFileInfo::exists(scratch_->filePath(QStringLiteral("ten.rtf"))));
}

void MainWindowTest::KeyboardOrder() {
  CConvertDlg* page = window_->Page();
  const QString pdf = scratch_->filePath(QStringLiteral("a.pdf"));
  QVERIFY(QFile::copy(kPdfs + QStringLiteral("hello.pdf"), pdf));
  page->AddFiles({pdf});
  window_->activateWindow();
  // Waiting until the window is active makes the focus changes real.
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  page->List()->setFocus();
  QStringList visited;
  // Twelve steps visit the eleven controls and then return to the list, which shows that the Tab
  // order closes its cycle.
  for (int i = 0; i < 12; ++i) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QString name = focus->accessibleName();
    // A control without an accessible name is recorded by its button text.
    if (name.isEmpty()) {
      if (auto* button = qobject_cast<QAbstractButton*>(focus)) name = button->text();
    }
    visited << name;
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  QCOMPARE(visited.join(QLatin1Char('|')),
           QStringLiteral("PDF files|Add File(s)|Remove All|All Pages|Word Document(*.doc)|Destination folder|"
                          "Browse|Convert|Settings|Help|About|PDF files"));
}

}  // namespace malvo

// QTEST_MAIN creates the application object and runs every private slot.
QTEST_MAIN(malvo::MainWindowTest)
#include "main_window_test.moc"
