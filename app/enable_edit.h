#pragma once
// A one-line field that shows a text the program sets (the status line):
// typing is ignored, the text can still be selected and copied.

#include <QLineEdit>

namespace malvo {

class CEnableEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CEnableEdit(QWidget* parent = nullptr);
};

}  // namespace malvo
