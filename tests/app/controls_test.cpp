// Tests of the custom controls: app/edit_ex.cpp (the page-list filter),
// app/list_ctrl_ex.cpp (drops), app/bmp_prog_ctrl.cpp,
// app/transparent_button.cpp and the size text of app/convert_dlg.cpp.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/bmp_prog_ctrl.h"
#include "app/convert_dlg.h"
#include "app/edit_ex.h"
#include "app/enable_edit.h"
#include "app/list_ctrl_ex.h"
#include "app/transparent_button.h"
#include "tests/app/fake_ui.h"

namespace malvo {

// Qt Test runs each private slot as a test. A slot that has a _data twin runs once for each row
// that the twin adds, and QFETCH reads the row's columns.
class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void PageFilterTyping_data();
  void PageFilterTyping();
  void PageFilterEditsNeverLeaveARefusedText_data();
  void PageFilterEditsNeverLeaveARefusedText();
  void PageFilterPaste();
  void StatusFieldIgnoresTyping();
  void SizeText_data();
  void SizeText();
  void ProgressFraction();
  void DropRules();
  void DropEventFromFileManager();
  void ButtonStates();
};

void ControlsTest::PageFilterTyping_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  // After "2-5" a range is open, so the second dash is refused and the "7" that follows joins the
  // 5, which gives "2-57".
  QTest::newRow("second dash inside a range is dropped") << "2-5-7" << "2-57";
  QTest::newRow("ranges and lists stay") << "2-5,7-9" << "2-5,7-9";
  QTest::newRow("leading comma does nothing") << ",1" << "1";
  QTest::newRow("leading dash does nothing") << "-3" << "3";
  // Each second separator in a row is refused on its own, which shortens "1,,2--3" to "1,2-3".
  QTest::newRow("two separators in a row") << "1,,2--3" << "1,2-3";
  QTest::newRow("dash right after comma") << "1,-2" << "1,2";
  QTest::newRow("comma right after dash") << "4-,5" << "4-5";
  QTest::newRow("letters and blanks are dropped") << "a1 b,x3" << "1,3";
  QTest::newRow("a new range after a comma") << "1-2,3-4,5" << "1-2,3-4,5";
  // The two backspaces remove "2" and then "-", which leaves "1" with no range open, so "-4" is
  // accepted and gives "1-4".
  QTest::newRow("backspace over a dash ends the range") << "1-2\b\b-4" << "1-4";
  // The typed record would let "2-5-7" through here; the text rule does not.
  QTest::newRow("backspace over a comma keeps the range open") << "2-5,\b-7" << "2-57";
  // Backspace empties "5", and a comma typed at the start of an empty field is refused, so the
  // field stays empty.
  QTest::newRow("backspace to empty, then a separator") << "5\b," << "";
  QTest::newRow("backspace on an empty field") << "\b\b7" << "7";
}

void ControlsTest::PageFilterTyping() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  CEditEx edit;
  // Starting from "1" and emptying it with one Backspace over the selection shows that the
  // keyboard path accepts an empty text before any row is typed.
  edit.setText(QStringLiteral("1"));
  edit.show();
  edit.setFocus();
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QCOMPARE(edit.text(), QString());
  // A '\b' in a row stands for a Backspace key. Every other character is sent as its own click, so
  // each one meets the filter separately.
  for (QChar c : typed) {
    if (c == QLatin1Char('\b')) {
      QTest::keyClick(&edit, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(&edit, QString(c));
    }
  }
  QCOMPARE(edit.text(), shown);
}

void ControlsTest::PageFilterEditsNeverLeaveARefusedText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("caret");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("expected");
  // Deleting or typing in the middle: refused when the result would not be typeable.
  QTest::newRow("deleting the number of a range") << "2-5,7" << 3 << int(Qt::Key_Backspace) << "2-5,7";
  QTest::newRow("deleting a comma joins two numbers") << "2-5,7" << 4 << int(Qt::Key_Backspace) << "2-57";
  // Deleting the comma of "1-2,3-4" would make "1-23-4", which has a second dash inside one range,
  // so the text stays.
  QTest::newRow("deleting a comma joins two ranges") << "1-2,3-4" << 4 << int(Qt::Key_Backspace) << "1-2,3-4";
  QTest::newRow("deleting the first number") << "1,3" << 1 << int(Qt::Key_Backspace) << "1,3";
  // A dash at caret 3 of "2-57" would make "2-5-7", so the key is refused.
  QTest::newRow("a dash typed into a range") << "2-57" << 3 << int(Qt::Key_Minus) << "2-57";
  QTest::newRow("a comma typed into a number") << "257" << 2 << int(Qt::Key_Comma) << "25,7";
  QTest::newRow("a digit typed in front") << "2-5" << 0 << int(Qt::Key_1) << "12-5";
}

void ControlsTest::PageFilterEditsNeverLeaveARefusedText() {
  QFETCH(QString, text);
  QFETCH(int, caret);
  QFETCH(int, key);
  QFETCH(QString, expected);
  CEditEx edit;
  edit.setText(text);
  edit.show();
  edit.setFocus();
  edit.setCursorPosition(caret);
  QTest::keyClick(&edit, static_cast<Qt::Key>(key));
  QCOMPARE(edit.text(), expected);
  // The shown text must also pass the static acceptance rule, so no keyed edit can leave a text
  // that the rule refuses.
  QVERIFY(CEditEx::IsAcceptedText(edit.text()));
}

void ControlsTest::PageFilterPaste() {
  CEditEx edit;
  edit.show();
  edit.setFocus();
  edit.clear();
  // A paste is typed: what the filter refuses is left out.
  QGuiApplication::clipboard()->setText(QStringLiteral("1, 3, 5-7-9,,x"));
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  // Traced: the blanks and the "x" are dropped, the dash in "-9" is refused because the 5-7 range
  // is open, and the second comma of ",," is refused, which leaves "1,3,5-79,".
  QCOMPARE(edit.text(), QStringLiteral("1,3,5-79,"));
  // The context menu's paste inserts the whole text or nothing.
  edit.setText(QStringLiteral("4"));
  edit.setCursorPosition(0);
  QGuiApplication::clipboard()->setText(QStringLiteral(",5"));
  edit.paste();
  // ",5" at caret 0 would make ",54", which is refused as a whole, so the text stays "4".
  QCOMPARE(edit.text(), QStringLiteral("4"));
}

void ControlsTest::StatusFieldIgnoresTyping() {
  CEnableEdit status;
  status.setText(QStringLiteral("Ready"));
  status.show();
  status.setFocus();
  // Neither typed letters nor Backspace may change the status text.
  QTest::keyClicks(&status, QStringLiteral("abc"));
  QTest::keyClick(&status, Qt::Key_Backspace);
  QCOMPARE(status.text(), QStringLiteral("Ready"));
}

void ControlsTest::SizeText_data() {
  QTest::addColumn<qint64>("bytes");
  QTest::addColumn<QString>("text");
  // The unit stays "Byte" even for zero, and groups of three digits are split by commas.
  QTest::newRow("zero") << qint64(0) << "0 Byte";
  QTest::newRow("three digits") << qint64(999) << "999 Byte";
  QTest::newRow("four digits") << qint64(1000) << "1,000 Byte";
  QTest::newRow("seven digits") << qint64(1234567) << "1,234,567 Byte";
  // Five billion is above the 32-bit unsigned maximum of 4,294,967,295, so the formatting must
  // keep the full 64-bit value.
  QTest::newRow("beyond 32 bits") << qint64(5000000000) << "5,000,000,000 Byte";
}

void ControlsTest::SizeText() {
  QFETCH(qint64, bytes);
  QFETCH(QString, text);
  QCOMPARE(CConvertDlg::FormatFileSize(bytes), text);
}

void ControlsTest::ProgressFraction() {
  CBmpProgCtrl progress;
  // A new control starts with position 1, range 1 and the bar hidden.
  QCOMPARE(progress.Pos(), 1);
  QCOMPARE(progress.Range(), 1);
  QVERIFY(!progress.BarVisible());
  progress.SetRange(100);
  progress.SetPos(50);
  QCOMPARE(progress.Fraction(), 0.5f);
  // A zero range gives a fraction of 0 instead of dividing by zero.
  progress.SetRange(0);
  QCOMPARE(progress.Fraction(), 0.0f);
  // Painting at every state, a fraction above 1 included, is harmless.
  progress.resize(300, 20);
  progress.SetRange(100);
  progress.SetBarVisible(true);
  // A position of 150 against a range of 100 gives a fraction of 1.5. Rendering into an image only
  // has to finish for each position.
  for (int position : {0, 37, 100, 150}) {
    progress.SetPos(position);
    QImage image(progress.size(), QImage::Format_ARGB32);
    progress.render(&image);
  }
  // The description carries the last position, 150, unclamped against the range of 100.
  QCOMPARE(progress.accessibleDescription(), QStringLiteral("150 %"));
}

void ControlsTest::DropRules() {
  test::CFakeUi ui;
  QTemporaryDir folder;
  // Creates an empty file in the temporary folder. The file is closed when the QFile goes out of
  // scope, and the lambda returns its full path.
  auto make = [&](const QString& name) {
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    return file.fileName();
  };
  // The folder has a .pdf name, so only its being a folder can stop the scan.
  QDir(folder.path()).mkdir(QStringLiteral("sub.pdf"));
  const QString upper = make(QStringLiteral("UPPER.PDF"));
  const QString text = make(QStringLiteral("notes.txt"));
  const QString lower = make(QStringLiteral("lower.pdf"));
  const QString plain = make(QStringLiteral("README"));
  const QString after = make(QStringLiteral("after.pdf"));

  struct Case {
    const char* what;
    QStringList dropped;
    QStringList offered;
    bool filesDropped;
  };
  // Extension matching ignores case. A .txt file is skipped and the scan goes on, while a folder
  // or a name without a dot stops it before later files. FilesDropped is emitted once only when at
  // least one file was offered.
  const Case cases[] = {
      {"a .PDF is accepted, a .txt skipped", {upper, text, lower}, {upper, lower}, true},
      {"only a .txt: nothing happens", {text}, {}, false},
      {"a folder ends the scan", {lower, folder.filePath(QStringLiteral("sub.pdf")), after}, {lower}, true},
      {"a name without a dot ends the scan", {plain, after}, {}, false},
  };
  for (const Case& c : cases) {
    // A fresh list, collector and counter for each case, so no case sees what another one offered.
    CListCtrlEx list;
    QStringList offered;
    list.SetAddFileHandler([&](const QString& path) {
      offered << path;
      return EAddResult::kAdded;
    });
    int dropSignals = 0;
    connect(&list, &CListCtrlEx::FilesDropped, [&] { ++dropSignals; });
    list.DropFiles(c.dropped);
    QCOMPARE(offered, c.offered);
    QCOMPARE(dropSignals, c.filesDropped ? 1 : 0);
  }

  // A cancelled password prompt ends the scan; files already added count.
  CListCtrlEx list;
  QStringList offered;
  list.SetAddFileHandler([&](const QString& path) {
    offered << path;
    // upper is added, then lower answers kCancelled, so after is never offered. FilesDropped still
    // fires once because upper counts as added.
    return path == lower ? EAddResult::kCancelled : EAddResult::kAdded;
  });
  int dropSignals = 0;
  connect(&list, &CListCtrlEx::FilesDropped, [&] { ++dropSignals; });
  list.DropFiles({upper, lower, after});
  QCOMPARE(offered, (QStringList{upper, lower}));
  QCOMPARE(dropSignals, 1);

  // While a run uses the list a drop is refused with a message.
  list.SetBusy(true);
  offered.clear();
  list.DropFiles({after});
  QVERIFY(offered.isEmpty());
  QCOMPARE(ui.MessageTexts(), QStringList{QStringLiteral("Working now,Hold for a moment!")});
}

void ControlsTest::DropEventFromFileManager() {
  // A file manager drags text/uri-list; the list takes the local files from it.
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("a.pdf")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  CListCtrlEx list;
  list.resize(300, 200);
  list.show();
  QStringList offered;
  list.SetAddFileHandler([&](const QString& path) {
    offered << path;
    return EAddResult::kAdded;
  });
  QMimeData data;
  // A text/uri-list payload with one local file URL and one remote https URL, each line ended by
  // CRLF. Only the local path may reach the handler.
  data.setData(QStringLiteral("text/uri-list"),
               (QUrl::fromLocalFile(file.fileName()).toEncoded() + "\r\n" +
                QByteArray("https://example.invalid/remote.pdf\r\n")));
  const QPoint at(50, 50);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Item views take drag and drop events on their viewport, so the events are sent there and not
  // to the list itself.
  QApplication::sendEvent(list.viewport(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &drop);
  QCOMPARE(offered, QStringList{file.fileName()});
}

void ControlsTest::ButtonStates() {
  QWidget parent;
  parent.resize(200, 100);
  CTransParentButton button(QStringLiteral("Help"), &parent);
  button.setGeometry(10, 10, 80, 70);
  parent.show();
  // Waits until the window is shown on screen, so the enter, mouse and key events reach a visible
  // button.
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  QCOMPARE(button.accessibleName(), QStringLiteral("Help"));
  QCOMPARE(button.DrawState(), CTransParentButton::kNormal);
  // The local point (5,5) plus the button's offset of (10,10) gives the window and screen point
  // (15,15).
  QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
  QApplication::sendEvent(&button, &enter);
  QCOMPARE(button.DrawState(), CTransParentButton::kHover);
  int clicks = 0;
  connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(button.DrawState(), CTransParentButton::kPressed);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
  // A release inside the button ends in kReleased, not kHover, and emits exactly one click.
  QCOMPARE(button.DrawState(), CTransParentButton::kReleased);
  QCOMPARE(clicks, 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &leave);
  QCOMPARE(button.DrawState(), CTransParentButton::kNormal);
  // Keyboard: space clicks the focused button.
  button.setFocus();
  // The focused button takes Space as a click, which raises the count to 2.
  QTest::keyClick(&button, Qt::Key_Space);
  QCOMPARE(clicks, 2);
}

}  // namespace malvo

// QTEST_MAIN builds the QApplication and runs every slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(malvo::ControlsTest)
#include "controls_test.moc"
