/*
 * Builds the password prompt, laid out in dialog units. SetFileName rewrites the message, clears
 * the field and the stored password, and lays the dialog out again for the new text. The password
 * is stored only by OK, so after Cancel Password() stays empty.
 */
#include "app/enter_password_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialog_units.h"

namespace malvo {

CEnterPassWordDlg::CEnterPassWordDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Password Required!"));
  message_ = new QLabel(this);
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  prompt_ = new QLabel(QStringLiteral("Enter Password:"), this);
  edit_ = new QLineEdit(this);
  edit_->setEchoMode(QLineEdit::Password);
  edit_->setAccessibleName(QStringLiteral("Enter Password:"));
  prompt_->setBuddy(edit_);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  connect(ok_, &QPushButton::clicked, this, &CEnterPassWordDlg::accept);
  connect(cancel_, &QPushButton::clicked, this, &CEnterPassWordDlg::reject);
  setTabOrder(edit_, ok_);
  setTabOrder(ok_, cancel_);
  // Gives the message, layout and fixed size before any file name is set.
  SetFileName(QString());
}

void CEnterPassWordDlg::SetFileName(const QString& fileName) {
  message_->setText(QStringLiteral("The program has detected that File \"%1\"  is password protected. Please enter "
                                   "the password for the conversion.")
                        .arg(fileName));
  message_->setAccessibleName(message_->text());
  edit_->clear();
  // A password from an earlier showing must not survive a Cancel of this one.
  password_.clear();
  LayOut();
  edit_->setFocus();
}

QString CEnterPassWordDlg::Message() const { return message_->text(); }

void CEnterPassWordDlg::LayOut() {
  CDialogUnits du(font());
  // A long file name may need more lines than the message's place holds: the rest moves down.
  QRect message = du.Rect(13, 10, 309, 23);
  // Extra lines of a long name: e.g. a text needing 60 pixels in a 40-pixel place gives 20, which
  // moves the prompt, field and buttons down and adds 20 to the dialog's height.
  int extra = std::max(0, message_->heightForWidth(message.width()) - message.height());
  message.setHeight(message.height() + extra);
  message_->setGeometry(message);
  prompt_->setGeometry(du.Rect(10, 38, 54, 8).translated(0, extra));
  edit_->setGeometry(du.Rect(68, 36, 202, 14).translated(0, extra));
  ok_->setGeometry(du.Rect(92, 58, 50, 14).translated(0, extra));
  cancel_->setGeometry(du.Rect(187, 58, 50, 14).translated(0, extra));
  setFixedSize(du.Size(329, 83) + QSize(0, extra));
}

void CEnterPassWordDlg::accept() {
  // Stored before QDialog::accept, so handlers of finished already see it.
  password_ = edit_->text();
  QDialog::accept();
}

}  // namespace malvo
