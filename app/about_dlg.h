#pragma once
// The About dialog: the header picture, the product line, a notice and OK.

#include <QDialog>

namespace malvo {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int headerHeight_;  ///< height of the picture above the line
};

}  // namespace malvo
