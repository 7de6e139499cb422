// Tests of app/convert_dlg.cpp with app/conversion_thread.cpp and
// app/my_convert_para.cpp: adding files, the page's messages, its enabling
// states through a run, Stop, the replace question and the finish dialog.

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/bmp_prog_ctrl.h"
#include "app/convert_dlg.h"
#include "app/edit_ex.h"
#include "app/enable_edit.h"
#include "app/finish_dlg.h"
#include "app/my_convert_para.h"
#include "tests/app/fake_ui.h"

namespace malvo {

namespace {

// The fixture folder comes from the MALVO_TEST_DATA build define. The trailing slash lets a file
// name be appended directly.
const QString kPdfs = QStringLiteral(MALVO_TEST_DATA "/pdf/");

/// What the page's controls allow, as one comparable text.
QString EnablingOf(const CConvertDlg& page) {
  QStringList on;
  // The fixed order of this array sets the order of the joined text. For example, the opening page
  // gives "add all number rtf doc docx destination browse".
  const std::pair<const char*, QWidget*> controls[] = {
      {"add", page.AddButton()},        {"remove", page.RemoveButton()},   {"removeAll", page.RemoveAllButton()},
      {"all", page.AllPagesRadio()},    {"number", page.PageNumberRadio()}, {"pages", page.PageEdit()},
      {"rtf", page.RtfRadio()},         {"doc", page.DocRadio()},          {"docx", page.DocxRadio()},
      {"destination", page.DestinationEdit()},
      {"browse", page.BrowseButton()},  {"convert", page.ConvertButton()},
  };
  for (const auto& [name, control] : controls) {
    // A disabled control only leaves its name out of the text.
    if (control->isEnabled()) on << QString::fromLatin1(name);
  }
  return on.join(QLatin1Char(' '));
}

}  // namespace

// Qt Test calls init() before each slot and cleanup() after it, so every test starts with a fresh
// scratch folder, parameters and page.
class ConvertPageTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void OpeningState();
  void AddFilesRefusesDuplicatesByWholePath();
  void MessagesOfConvert();
  void PasswordPrompt();
  void DamagedFileIsNotTakenForProtected();
  void RemoveAndPageRange();
  void RunThroughToTheFinishDialog();
  void LongPageListIsCut();
  void StopAnsweredNoGoesOn();
  void StopAnsweredYesDiscardsTheJob();
  void ReplaceQuestion();
  void WordDocuments();
  void WordDocumentsWithoutConverter();

 private:
  /// Starts a run of ten pages that holds after page 2 has started.
  void HoldAtPageTwo();
  /// A copy of a fixture PDF in the scratch folder under `name`.
  QString Fixture(const char* source, const QString& name);

  // Tests script and inspect the page through this object: chosenFiles feeds Add File(s), answers,
  // passwords and onQuestion shape replies, and messages, questions, passwordPrompts, opened and
  // shownInFolder record what happened.
  std::unique_ptr<test::CFakeUi> ui_;
  std::unique_ptr<QTemporaryDir> scratch_;
  std::unique_ptr<MyConvertPara> para_;
  std::unique_ptr<CConvertDlg> page_;
  QString output_;  ///< destination folder of the runs
  QString temp_;    ///< the jobs' temporary folder parent
};

void ConvertPageTest::init() {
  ui_ = std::make_unique<test::CFakeUi>();
  // The scratch folder is made before TMPDIR is changed, so it lives in the normal temporary
  // location and not inside temp_.
  scratch_ = std::make_unique<QTemporaryDir>();
  QDir(scratch_->path()).mkdir(QStringLiteral("out"));
  QDir(scratch_->path()).mkdir(QStringLiteral("tmp"));
  output_ = scratch_->filePath(QStringLiteral("out")) + QLatin1Char('/');
  temp_ = scratch_->filePath(QStringLiteral("tmp"));
  // Points the jobs' temporary folders at temp_, so cleanup can check that each one was removed.
  qputenv("TMPDIR", temp_.toLocal8Bit());
  para_ = std::make_unique<MyConvertPara>();
  // The page is built on para_, which must outlive it. This is why cleanup resets page_ first.
  page_ = std::make_unique<CConvertDlg>(*para_, nullptr);
  page_->resize(800, 600);
  page_->show();
}

void ConvertPageTest::cleanup() {
  // The page and the parameters go before the emptiness check, so a job's ending has run by then.
  // TMPDIR is restored before the scratch folder that holds temp_ is deleted.
  page_.reset();
  para_.reset();
  QVERIFY2(QDir(temp_).isEmpty(), "every job's temporary folder is removed");
  qunsetenv("TMPDIR");
  scratch_.reset();
  ui_.reset();
}

QString ConvertPageTest::Fixture(const char* source, const QString& name) {
  // The copy keeps the fixture's contents under a chosen name, so several list rows can come from
  // one source PDF.
  QString path = scratch_->filePath(name);
  QFile::copy(kPdfs + QString::fromLatin1(source), path);
  return path;
}

void ConvertPageTest::OpeningState() {
  QCOMPARE(page_->StatusEdit()->text(), QStringLiteral("Not started."));
  // At opening, Remove, Remove All, the page field and Convert are off.
  QCOMPARE(EnablingOf(*page_), QStringLiteral("add all number rtf doc docx destination browse"));
  QVERIFY(page_->AllPagesRadio()->isChecked());
  QVERIFY(page_->DocRadio()->isChecked());
  QCOMPARE(page_->PageEdit()->text(), QStringLiteral("1"));
  QVERIFY(!page_->Progress()->BarVisible());
  // Every control can be found by its name.
  for (const char* name : {"PDF files", "Page Number:", "Destination folder", "Status", "Progress", "Convert"}) {
    bool found = false;
    for (QWidget* child : page_->findChildren<QWidget*>()) {
      // A control counts when its accessible name matches. A button without one is matched by its
      // caption.
      QString accessible = child->accessibleName();
      if (accessible.isEmpty()) {
        if (auto* button = qobject_cast<QAbstractButton*>(child)) accessible = button->text();
      }
      found = found || accessible == QLatin1String(name);
    }
    QVERIFY2(found, name);
  }
}

void ConvertPageTest::AddFilesRefusesDuplicatesByWholePath() {
  const QString longer = Fixture("hello.pdf", QStringLiteral("b.pdf.pdf"));
  const QString shorter = Fixture("hello.pdf", QStringLiteral("b.pdf"));
  ui_->chosenFiles = {longer, shorter, shorter};
  page_->OnAddFiles();
  // "b.pdf" is not refused because "b.pdf.pdf" begins with it; the second "b.pdf" is.
  QCOMPARE(page_->List()->rowCount(), 2);
  QCOMPARE(page_->List()->RowPath(1), shorter);
  QCOMPARE(ui_->MessageTexts(), QStringList{QStringLiteral("Convert PDF File existing.")});
  QCOMPARE(ui_->messages.front().title, QStringLiteral("Warning"));
  // Adding files fills the destination with their folder and a trailing slash.
  QCOMPARE(page_->DestinationEdit()->text(), scratch_->path() + QLatin1Char('/'));
  // The size column uses the same text as FormatFileSize, and the page-count column shows 1 for
  // hello.pdf.
  QCOMPARE(page_->List()->item(0, 1)->text(),
           CConvertDlg::FormatFileSize(QFileInfo(kPdfs + QStringLiteral("hello.pdf")).size()));
  QCOMPARE(page_->List()->item(0, 2)->text(), QStringLiteral("1"));
  // Remove stays off because no row is selected yet.
  QCOMPARE(EnablingOf(*page_), QStringLiteral("add removeAll all number rtf doc docx destination browse convert"));
}

void ConvertPageTest::MessagesOfConvert() {
  // Add File(s) enables Convert even when nothing was added: Convert then says so.
  ui_->chosenFiles = {kPdfs + QStringLiteral("encrypted.pdf")};
  page_->OnAddFiles();
  QVERIFY(page_->ConvertButton()->isEnabled());
  QTest::mouseClick(page_->ConvertButton(), Qt::LeftButton);
  QCOMPARE(ui_->MessageTexts(), QStringList{QStringLiteral("No PDF File")});

  ui_->chosenFiles = {Fixture("hello.pdf", QStringLiteral("a.pdf"))};
  page_->OnAddFiles();
  // An empty path, a missing folder and a path to a file are each refused with the same single
  // message, and no run starts.
  for (const QString& destination : {QString(), scratch_->filePath(QStringLiteral("missing")),
                                     scratch_->filePath(QStringLiteral("a.pdf"))}) {
    // The log is cleared each round, so each destination must give exactly one message.
    ui_->messages.clear();
    page_->DestinationEdit()->setText(destination);
    page_->OnConvert();
    QCOMPARE(ui_->MessageTexts(), QStringList{QStringLiteral("Wrong Path cause wrong, Input a valid file path!")});
    QVERIFY(!page_->Running());
  }
}

void ConvertPageTest::PasswordPrompt() {
  const QString first = Fixture("hello.pdf", QStringLiteral("first.pdf"));
  const QString locked = Fixture("encrypted.pdf", QStringLiteral("locked.pdf"));
  const QString third = Fixture("hello.pdf", QStringLiteral("third.pdf"));

  // Cancel for the second of three files: the first only is added, Convert is enabled.
  ui_->chosenFiles = {first, locked, third};
  page_->OnAddFiles();
  // The prompt names only the file name, without its folder.
  QCOMPARE(ui_->passwordPrompts, QStringList{QStringLiteral("locked.pdf")});
  // Cancelling stops the adding, so third.pdf is never tried.
  QCOMPARE(page_->List()->rowCount(), 1);
  QVERIFY(page_->ConvertButton()->isEnabled());

  // A wrong password asks again; the right one adds the row with its password.
  ui_->passwordPrompts.clear();
  ui_->passwords = {QStringLiteral("wrong"), QStringLiteral("secret")};
  QCOMPARE(page_->AddFile(locked, true), EAddResult::kAdded);
  QCOMPARE(ui_->passwordPrompts.size(), 2);
  QCOMPARE(page_->List()->rowCount(), 2);
  // Each row keeps its own password, which is empty for the unprotected first file.
  QCOMPARE(page_->List()->Passwords(), (QStringList{QString(), QStringLiteral("secret")}));
  // A wrong password only asks again and shows no message.
  QVERIFY(ui_->messages.isEmpty());
}

void ConvertPageTest::DamagedFileIsNotTakenForProtected() {
  const QString damaged = Fixture("not-a-pdf.pdf", QStringLiteral("damaged.pdf"));
  // An unreadable file is refused with one message that names it, and it never reaches the
  // password prompt.
  QCOMPARE(page_->AddFile(damaged, true), EAddResult::kRefused);
  QVERIFY(ui_->passwordPrompts.isEmpty());
  QCOMPARE(ui_->messages.size(), 1);
  QVERIFY2(ui_->messages.front().text.contains(QStringLiteral("damaged.pdf cannot be converted")),
           qPrintable(ui_->messages.front().text));
  QCOMPARE(page_->List()->rowCount(), 0);
}

void ConvertPageTest::RemoveAndPageRange() {
  ui_->chosenFiles = {Fixture("hello.pdf", QStringLiteral("a.pdf")), Fixture("hello.pdf", QStringLiteral("b.pdf"))};
  page_->OnAddFiles();
  // Remove needs a selected row and turns off again once that row is gone. Convert stays on while
  // a row is left.
  QVERIFY(!page_->RemoveButton()->isEnabled());
  page_->List()->selectRow(0);
  QVERIFY(page_->RemoveButton()->isEnabled());
  QTest::mouseClick(page_->RemoveButton(), Qt::LeftButton);
  QCOMPARE(page_->List()->rowCount(), 1);
  QCOMPARE(QFileInfo(page_->List()->RowPath(0)).fileName(), QStringLiteral("b.pdf"));
  QVERIFY(!page_->RemoveButton()->isEnabled());
  QVERIFY(page_->ConvertButton()->isEnabled());
  page_->List()->selectRow(0);
  page_->OnRemove();
  // Removing the last row brings back the opening state, with Remove All and Convert off.
  QCOMPARE(EnablingOf(*page_), QStringLiteral("add all number rtf doc docx destination browse"));

  // The page field is enabled only while Page Number is checked.
  QTest::mouseClick(page_->PageNumberRadio(), Qt::LeftButton);
  QVERIFY(page_->PageEdit()->isEnabled());
  QTest::mouseClick(page_->AllPagesRadio(), Qt::LeftButton);
  QVERIFY(!page_->PageEdit()->isEnabled());
}

void ConvertPageTest::RunThroughToTheFinishDialog() {
  // b.pdf is listed before a.pdf; the finish dialog lists a.rtf first.
  ui_->chosenFiles = {Fixture("hello.pdf", QStringLiteral("b.pdf")), Fixture("hello.pdf", QStringLiteral("a.pdf"))};
  page_->OnAddFiles();
  page_->DestinationEdit()->setText(output_);
  page_->RtfRadio()->setChecked(true);
  // Counts the Status signals that the parameters emit through the run.
  QSignalSpy statuses(para_.get(), &MyConvertPara::Status);
  QTest::mouseClick(page_->ConvertButton(), Qt::LeftButton);
  QVERIFY(page_->Running());
  QCOMPARE(page_->ConvertButton()->text(), QStringLiteral("Stop"));
  // The accessible name follows the caption: a screen reader announced "Convert" here before.
  QCOMPARE(page_->ConvertButton()->accessibleName(), QStringLiteral("Stop"));
  // During a run only the Convert button, now captioned Stop, is enabled.
  QCOMPARE(EnablingOf(*page_), QStringLiteral("convert"));
  // A busy list refuses drops while the run uses it.
  QVERIFY(page_->List()->Busy());

  QTRY_VERIFY_WITH_TIMEOUT(!page_->Running(), 30000);
  QCOMPARE(page_->StatusEdit()->text(), QStringLiteral("File(s) converted successfully."));
  // A successful run empties the list.
  QCOMPARE(page_->List()->rowCount(), 0);
  QCOMPARE(page_->ConvertButton()->text(), QStringLiteral("Convert"));
  QCOMPARE(page_->ConvertButton()->accessibleName(), QStringLiteral("Convert"));
  QCOMPARE(EnablingOf(*page_), QStringLiteral("add all number rtf doc docx destination browse"));
  // The bar stays shown at 100 after the run and is hidden only once the finish dialog is up.
  QVERIFY(page_->Progress()->BarVisible());
  QCOMPARE(page_->Progress()->Pos(), 100);
  // Assistive technology reads the progress as a progress bar with a value (a plain widget before).
  QAccessibleInterface* progress = QAccessible::queryAccessibleInterface(page_->Progress());
  QVERIFY(progress != nullptr);
  QCOMPARE(progress->role(), QAccessible::ProgressBar);
  QCOMPARE(progress->text(QAccessible::Name), QStringLiteral("Progress"));
  QAccessibleValueInterface* value = progress->valueInterface();
  QVERIFY(value != nullptr);
  QCOMPARE(value->minimumValue().toInt(), 0);
  QCOMPARE(value->maximumValue().toInt(), 100);
  QCOMPARE(value->currentValue().toInt(), 100);
  QCOMPARE(progress->text(QAccessible::Value), QStringLiteral("100 %"));
  // The run must report at least four status changes.
  QVERIFY(statuses.size() >= 4);

  QTRY_VERIFY_WITH_TIMEOUT(page_->FinishDialog()->isVisible(), 5000);
  CFinishDlg* finish = page_->FinishDialog();
  // The finish dialog lists names in sorted order, so a.rtf comes first even though b.pdf was
  // converted first.
  QCOMPARE(finish->ListedFiles(), (QStringList{QStringLiteral("a.rtf"), QStringLiteral("b.rtf")}));
  QVERIFY(!page_->Progress()->BarVisible());
  QVERIFY(QFileInfo::exists(output_ + QStringLiteral("a.rtf")));
  QVERIFY(QFileInfo::exists(output_ + QStringLiteral("b.rtf")));

  // With AutoOpen on (the default) each document was opened as the run ended.
  QCOMPARE(ui_->opened, (QStringList{output_ + QStringLiteral("b.rtf"), output_ + QStringLiteral("a.rtf")}));
  ui_->opened.clear();

  // Open Folder acts on the selected entry, Open File opens it; without a selection Open File refuses.
  finish->OpenFolder();
  QCOMPARE(ui_->shownInFolder, QStringList{output_ + QStringLiteral("a.rtf")});
  finish->OpenFile();
  QCOMPARE(ui_->opened, QStringList{output_ + QStringLiteral("a.rtf")});
  finish->findChild<QListWidget*>()->clearSelection();
  finish->OpenFile();
  // Open File without a selection shows an "ERROR" message and opens nothing.
  QCOMPARE(ui_->messages.back().text, QStringLiteral("Please choose one file !"));
  QCOMPARE(ui_->messages.back().title, QStringLiteral("ERROR"));
  QTest::keyClick(finish, Qt::Key_Escape);
  QVERIFY(!finish->isVisible());
  // Escape closes the dialog and empties its list of converted files.
  QVERIFY(finish->convertedFiles.isEmpty());
}

void ConvertPageTest::HoldAtPageTwo() {
  ui_->chosenFiles = {Fixture("ten-pages.pdf", QStringLiteral("ten.pdf"))};
  page_->OnAddFiles();
  page_->DestinationEdit()->setText(output_);
  page_->RtfRadio()->setChecked(true);
  test::HoldAfterPageStarts(*para_, 2);
  page_->OnConvert();
  // Waits up to 30 s until the status reports that page 2 has started.
  QTRY_COMPARE_WITH_TIMEOUT(page_->StatusEdit()->text(), QStringLiteral("Conversion of <2> page started."), 30000);
}

void ConvertPageTest::LongPageListIsCut() {
  ui_->chosenFiles = {Fixture("ten-pages.pdf", QStringLiteral("ten.pdf"))};
  page_->OnAddFiles();
  page_->DestinationEdit()->setText(output_);
  page_->RtfRadio()->setChecked(true);
  // AutoOpen "No" keeps the run from opening the result.
  para_->preferences.autoOpen = "No";
  QTest::mouseClick(page_->PageNumberRadio(), Qt::LeftButton);
  // "3,91-200" names 1 + 110 = 111 pages, so only 3 and 91 to 189 are kept. Of these, only page 3
  // exists in the ten-page document.
  page_->PageEdit()->setText(QStringLiteral("3,91-200"));
  page_->OnConvert();
  QCOMPARE(ui_->MessageTexts(),
           QStringList{QStringLiteral("Only the first 100 page numbers of \"3,91-200\" are converted.")});
  QTRY_VERIFY_WITH_TIMEOUT(!page_->Running(), 30000);
  // Page 3 is converted: the run goes on with the numbers that fit.
  QCOMPARE(page_->StatusEdit()->text(), QStringLiteral("File(s) converted successfully."));
  QTRY_VERIFY_WITH_TIMEOUT(page_->FinishDialog()->isVisible(), 5000);
  // Closes the finish dialog, so the test ends with no dialog left open.
  page_->FinishDialog()->reject();
}

void ConvertPageTest::StopAnsweredNoGoesOn() {
  HoldAtPageTwo();
  // While the question is open the worker stays where it stood.
  QString statusAfterWait;
  // Runs while the question is open. It waits 500 ms, samples the status and checks that the
  // caption reads "Convert" meanwhile.
  ui_->onQuestion = [&] {
    QTest::qWait(500);
    statusAfterWait = page_->StatusEdit()->text();
    QCOMPARE(page_->ConvertButton()->text(), QStringLiteral("Convert"));
  };
  ui_->answers = {false};
  // During a run, a second OnConvert acts as Stop and asks first.
  page_->OnConvert();
  QCOMPARE(ui_->questions,
           QStringList{QStringLiteral("Are you sure you want to stop the conversion?  | Malvo PDF To Word 3.0")});
  QCOMPARE(statusAfterWait, QStringLiteral("Conversion of <2> page started."));
  QVERIFY(page_->Running());
  QCOMPARE(page_->ConvertButton()->text(), QStringLiteral("Stop"));
  // No: it goes on from there to the end.
  QTRY_VERIFY_WITH_TIMEOUT(!page_->Running(), 30000);
  QCOMPARE(page_->StatusEdit()->text(), QStringLiteral("File(s) converted successfully."));
  QVERIFY(QFileInfo::exists(output_ + QStringLiteral("ten.rtf")));
  QTRY_VERIFY_WITH_TIMEOUT(page_->FinishDialog()->isVisible(), 5000);
  page_->FinishDialog()->reject();
}

void ConvertPageTest::StopAnsweredYesDiscardsTheJob() {
  HoldAtPageTwo();
  ui_->answers = {true};
  page_->OnConvert();
  // The page is reset at once.
  QVERIFY(!page_->Running());
  QCOMPARE(page_->StatusEdit()->text(), QStringLiteral("Stoped"));
  QCOMPARE(page_->List()->rowCount(), 0);
  QVERIFY(page_->List()->Passwords().isEmpty());
  QVERIFY(!page_->Progress()->BarVisible());
  QCOMPARE(EnablingOf(*page_), QStringLiteral("add all number rtf doc docx destination browse"));
  // The worker ends at its check: nothing is written, no finish dialog follows.
  QTRY_VERIFY_WITH_TIMEOUT(QDir(temp_).isEmpty(), 10000);
  QTest::qWait(1200);
  QVERIFY(!page_->FinishDialog()->isVisible());
  QCOMPARE(page_->StatusEdit()->text(), QStringLiteral("Stoped"));
  QVERIFY(QDir(output_).isEmpty());

  // The next run converts as usual.
  ui_->chosenFiles = {Fixture("hello.pdf", QStringLiteral("again.pdf"))};
  page_->OnAddFiles();
  page_->DestinationEdit()->setText(output_);
  // The RTF radio is not set again, yet again.rtf is expected, so the format chosen before Stop
  // stays selected after the reset.
  page_->OnConvert();
  QTRY_VERIFY_WITH_TIMEOUT(!page_->Running(), 30000);
  QVERIFY(QFileInfo::exists(output_ + QStringLiteral("again.rtf")));
}

void ConvertPageTest::ReplaceQuestion() {
  // Places an earlier a.rtf holding "earlier", so the run must ask whether to replace it.
  QFile existing(output_ + QStringLiteral("a.rtf"));
  QVERIFY(existing.open(QIODevice::WriteOnly));
  existing.write("earlier");
  existing.close();
  para_->preferences.autoOpen = "No";
  // The first pass answers No and the second answers Yes, with the same file each time.
  for (bool replace : {false, true}) {
    ui_->questions.clear();
    ui_->answers = {replace};
    ui_->chosenFiles = {Fixture("hello.pdf", QStringLiteral("a.pdf"))};
    page_->OnAddFiles();
    page_->DestinationEdit()->setText(output_);
    page_->RtfRadio()->setChecked(true);
    page_->OnConvert();
    QTRY_VERIFY_WITH_TIMEOUT(!page_->Running(), 30000);
    // The question names the full output path.
    QCOMPARE(ui_->questions, QStringList{output_ + QStringLiteral("a.rtf already exists. Do you want to replace "
                                                                  "it? | Malvo PDF To Word 3.0")});
    QFile result(output_ + QStringLiteral("a.rtf"));
    QVERIFY(result.open(QIODevice::ReadOnly));
    if (replace) {
      // Replacing writes a real RTF file in place of the earlier text.
      QVERIFY(result.readAll().startsWith("{\\rtf"));
      QVERIFY2(ui_->opened.isEmpty(), "AutoOpen No opens nothing");
      QCOMPARE(page_->StatusEdit()->text(), QStringLiteral("File(s) converted successfully."));
      QTRY_VERIFY_WITH_TIMEOUT(page_->FinishDialog()->isVisible(), 5000);
      page_->FinishDialog()->reject();
    } else {
      QCOMPARE(result.readAll(), QByteArray("earlier"));
      // Declining ends the run as "Stoped" and leaves the old contents untouched. The 1.3 s wait
      // shows that no finish dialog follows.
      QCOMPARE(page_->StatusEdit()->text(), QStringLiteral("Stoped"));
      QTest::qWait(1300);
      QVERIFY(!page_->FinishDialog()->isVisible());
    }
  }
}

void ConvertPageTest::WordDocuments() {
  // The test is skipped when no soffice executable is on PATH.
  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) QSKIP("LibreOffice Writer is not installed");
  para_->preferences.autoOpen = "No";
  ui_->chosenFiles = {Fixture("hello.pdf", QStringLiteral("word.pdf")), Fixture("hello.pdf", QStringLiteral("new.pdf"))};
  page_->OnAddFiles();
  page_->DestinationEdit()->setText(output_);
  page_->DocRadio()->setChecked(true);
  page_->OnConvert();
  // Conversion through LibreOffice may take up to 180 s.
  QTRY_VERIFY_WITH_TIMEOUT(!page_->Running(), 180000);
  QVERIFY2(ui_->messages.isEmpty(), qPrintable(ui_->MessageTexts().join(QLatin1Char('\n'))));
  QTRY_VERIFY_WITH_TIMEOUT(page_->FinishDialog()->isVisible(), 5000);
  QCOMPARE(page_->FinishDialog()->ListedFiles(), (QStringList{QStringLiteral("new.doc"), QStringLiteral("word.doc")}));
  // A Word 97 document is an OLE2 compound file; no RTF is left beside it.
  QFile doc(output_ + QStringLiteral("word.doc"));
  QVERIFY(doc.open(QIODevice::ReadOnly));
  QCOMPARE(doc.read(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  // The output folder holds only the two .doc files, with no intermediate file beside them.
  QCOMPARE(QDir(output_).entryList(QDir::Files), (QStringList{QStringLiteral("new.doc"), QStringLiteral("word.doc")}));
  page_->FinishDialog()->reject();
}

void ConvertPageTest::WordDocumentsWithoutConverter() {
  QTemporaryDir emptyPath;
  const QByteArray path = qgetenv("PATH");
  // PATH is pointed at an empty folder so that no converter can be found. It is restored once the
  // run ends.
  qputenv("PATH", emptyPath.path().toLocal8Bit());
  ui_->chosenFiles = {Fixture("hello.pdf", QStringLiteral("a.pdf")), Fixture("hello.pdf", QStringLiteral("b.pdf"))};
  page_->OnAddFiles();
  page_->DestinationEdit()->setText(output_);
  page_->DocxRadio()->setChecked(true);
  page_->OnConvert();
  QTRY_VERIFY_WITH_TIMEOUT(!page_->Running(), 30000);
  qputenv("PATH", path);
  // Said once for the run, then each file is named as not converted; nothing is written.
  QTRY_COMPARE_WITH_TIMEOUT(ui_->messages.size(), 2, 5000);
  QCOMPARE(ui_->messages[0].text, QStringLiteral("Please install LibreOffice Writer first!"));
  QCOMPARE(ui_->messages[0].title, QStringLiteral("Error"));
  QVERIFY2(ui_->messages[1].text.contains(QStringLiteral("a.pdf: ")) &&
               ui_->messages[1].text.contains(QStringLiteral("b.pdf: ")),
           qPrintable(ui_->messages[1].text));
  // The run ends as "Stoped", with no finish dialog and nothing in the output folder.
  QCOMPARE(page_->StatusEdit()->text(), QStringLiteral("Stoped"));
  QVERIFY(!page_->FinishDialog()->isVisible());
  QVERIFY(QDir(output_).isEmpty());
}

}  // namespace malvo

// QTEST_MAIN builds the QApplication and runs every slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(malvo::ConvertPageTest)
#include "convert_page_test.moc"
