#pragma once
// The prompt for the password of a PDF that did not open when it was added.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace malvo {

class CEnterPassWordDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CEnterPassWordDlg(QWidget* parent = nullptr);

  /// The file name the message names; set before every showing.
  void SetFileName(const QString& fileName);
  /// The typed password, once the dialog ended with OK.
  const QString& Password() const { return password_; }
  QString Message() const;

  void accept() override;

 private:
  void LayOut();

  QLabel* message_;
  QLabel* prompt_;
  QLineEdit* edit_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QString password_;
};

}  // namespace malvo
