// Tests of app/enter_password_dlg.cpp, app/finish_dlg.cpp and
// app/single_instance.cpp, and of the single-instance rule of the program.

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/dovrel_app.h"
#include "app/enter_password_dlg.h"
#include "app/finish_dlg.h"
#include "app/instance_channel.h"
#include "app/single_instance.h"
#include "tests/app/fake_ui.h"

namespace malvo {

// Qt Test runs each private slot as its own test case. Each one builds its own dialog, lock,
// processes or socket, so no case relies on state that another one left behind.
class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void PasswordPrompt();
  void FinishDialogSortsAndOpens();
  void SingleInstanceLock();
  void SecondStartExitsAtOnce();
  void LaterStartsHandTheirFilesOver();
};

void DialogsTest::PasswordPrompt() {
  CEnterPassWordDlg dialog;
  // SetFileName builds the message around the quoted file name. The comparison is exact, so it
  // also fixes the double space after the closing quote.
  dialog.SetFileName(QStringLiteral("secret.pdf"));
  QCOMPARE(dialog.Message(), QStringLiteral("The program has detected that File \"secret.pdf\"  is password "
                                            "protected. Please enter the password for the conversion."));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Password Required!"));
  auto* edit = dialog.findChild<QLineEdit*>();
  QCOMPARE(edit->echoMode(), QLineEdit::Password);
  dialog.show();
  // keyClicks types into the masked field. Return then goes to the dialog's default button, which
  // accepts without any button being clicked.
  QTest::keyClicks(edit, QStringLiteral("s3cret"));
  QTest::keyClick(edit, Qt::Key_Return);  // OK is the default button
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.Password(), QStringLiteral("s3cret"));

  // Shown again for the next attempt: empty; Cancel ends it without a password.
  dialog.SetFileName(QStringLiteral("other.pdf"));
  // The second SetFileName must clear the field; otherwise the next prompt would start with
  // "s3cret" already typed.
  QVERIFY(edit->text().isEmpty());
  dialog.show();
  QTest::keyClicks(edit, QStringLiteral("x"));
  // Escape rejects the dialog. Password() must then be empty even though "x" was typed, so a
  // password is only kept when the dialog is accepted.
  QTest::keyClick(edit, Qt::Key_Escape);
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QVERIFY(dialog.Password().isEmpty());
}

void DialogsTest::FinishDialogSortsAndOpens() {
  // CFakeUi registers itself with SetUiServices while it lives, so the dialog's ShowInFolder call
  // lands in ui.shownInFolder.
  test::CFakeUi ui;
  CFinishDlg dialog;
  dialog.outputFolder = QStringLiteral("/out");
  // These names make case-sensitive order differ from the expected one. By code point, 'C' (0x43)
  // sorts before 'a' (0x61). Ignoring case, "c10" comes before "c9" because '1' < '9'.
  dialog.convertedFiles = {QStringLiteral("b.rtf"), QStringLiteral("C10.doc"), QStringLiteral("a.rtf"),
                           QStringLiteral("c9.doc")};
  dialog.Show();
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Malvo PDF To Word 3.0"));
  // Sorted without regard to case, as a sorted list box sorts.
  QCOMPARE(dialog.ListedFiles(), (QStringList{QStringLiteral("a.rtf"), QStringLiteral("b.rtf"),
                                              QStringLiteral("C10.doc"), QStringLiteral("c9.doc")}));
  // Open Folder is the default button: Enter shows the first file in its folder.
  QTest::keyClick(&dialog, Qt::Key_Return);
  // The path joins outputFolder and the first listed name with a slash: "/out" and "a.rtf" give
  // "/out/a.rtf". The dialog stays open afterwards.
  QCOMPARE(ui.shownInFolder, QStringList{QStringLiteral("/out/a.rtf")});
  QVERIFY(dialog.isVisible());
  QPushButton* close = nullptr;
  // The Close button has no accessor, so it is found by its caption among the dialog's child
  // buttons.
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("Close")) close = button;
  }
  QVERIFY(close != nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  QVERIFY(!dialog.isVisible());
  // Close also empties convertedFiles, so the next finish dialog does not list this run's files.
  QVERIFY(dialog.convertedFiles.isEmpty());
}

void DialogsTest::SingleInstanceLock() {
  QTemporaryDir runtime;
  // The lock file goes under XDG_RUNTIME_DIR, here a temporary folder that is removed when the
  // test ends. For example, the name "MalvoTest" gives "<runtime>/MalvoTest.lock".
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  {
    CSingleInstance first("MalvoTest");
    QCOMPARE(QString::fromStdString(first.LockPath()), runtime.filePath(QStringLiteral("MalvoTest.lock")));
    QVERIFY(first.Acquire());
    // A second object with the same name, in the same process, must fail to acquire while the
    // first one holds the lock.
    CSingleInstance second("MalvoTest");
    QVERIFY(!second.Acquire());
  }
  // Released with its holder; the file left behind does not block.
  CSingleInstance third("MalvoTest");
  // The file outlives its holders, so the lock rests on what the object holds, not on whether the
  // file exists.
  QVERIFY(QFileInfo::exists(runtime.filePath(QStringLiteral("MalvoTest.lock"))));
  QVERIFY(third.Acquire());
}

void DialogsTest::SecondStartExitsAtOnce() {
  QTemporaryDir runtime;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // XDG_RUNTIME_DIR is set for the children and, through qputenv, for this process too. That way
  // lockHeld probes the same lock file the children use.
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  // The offscreen platform lets the GUI program start without a display.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  auto start = [&](QProcess& process) {
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MALVO_GUI_PROGRAM), QStringList());
    QVERIFY(process.waitForStarted());
  };
  // lockHeld is true when taking the program's lock fails. The temporary CSingleInstance is
  // destroyed at once, which releases any lock it did get.
  auto lockHeld = [] { return !CSingleInstance(CDovrelApp::kInstanceName).Acquire(); };

  QProcess first;
  start(first);
  // The child takes the lock only after it has started up, so the check polls for up to 30
  // seconds.
  QTRY_VERIFY_WITH_TIMEOUT(lockHeld(), 30000);
  QProcess second;
  start(second);
  // The second start must end by itself, normally and with exit code 0, while the first instance
  // keeps running.
  QVERIFY(second.waitForFinished(10000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  QVERIFY(first.state() == QProcess::Running);

  // A crashed instance leaves its lock file; the next start runs all the same.
  first.kill();
  QVERIFY(first.waitForFinished(10000));
  QVERIFY(!lockHeld());
  QProcess third;
  start(third);
  QTRY_VERIFY_WITH_TIMEOUT(lockHeld(), 30000);
  QVERIFY(third.state() == QProcess::Running);
  // terminate asks the third instance to quit, and waitForFinished reaps it before the temporary
  // folder is removed.
  third.terminate();
  QVERIFY(third.waitForFinished(10000));
}

void DialogsTest::LaterStartsHandTheirFilesOver() {
  QTemporaryDir runtime;
  const QString socket = runtime.filePath(QStringLiteral("channel.socket"));
  // Send reports false when nothing listens on the socket path.
  QVERIFY(!CInstanceChannel::Send(socket, {QStringLiteral("/a.pdf")}));  // nobody listens
  // A socket file left by a crashed instance does not keep the next one from listening.
  QFile stale(socket);
  QVERIFY(stale.open(QIODevice::WriteOnly));
  stale.close();
  CInstanceChannel channel(socket);
  // Listen must succeed even though an ordinary file already sits at the socket path.
  QVERIFY(channel.Listen());
  QList<QStringList> received;
  // The lambda appends each list as it arrives. QTRY_COMPARE spins the event loop, which lets the
  // channel accept and read both connections.
  connect(&channel, &CInstanceChannel::FilesReceived, [&](const QStringList& files) { received << files; });
  // A space and non-ASCII letters check that the paths arrive unchanged.
  QVERIFY(CInstanceChannel::Send(socket, {QStringLiteral("/docs/a b.pdf"), QStringLiteral("/docs/\u00e9t\u00e9.pdf")}));
  // An empty list still arrives as its own signal, so received gets two entries and the second one
  // is empty.
  QVERIFY(CInstanceChannel::Send(socket, {}));
  QTRY_COMPARE(received.size(), 2);
  QCOMPARE(received[0], (QStringList{QStringLiteral("/docs/a b.pdf"), QStringLiteral("/docs/\u00e9t\u00e9.pdf")}));
  QVERIFY(received[1].isEmpty());
}

}  // namespace malvo

// QTEST_MAIN creates the application object and runs every private slot.
QTEST_MAIN(malvo::DialogsTest)
#include "dialogs_test.moc"
