#pragma once
// The page-list field: digits, "," between numbers and one "-" per range,
// as in 1,3,5-7. Typing, pasting and editing in the middle can never leave a
// text that typing at the end would have refused.

#include <QLineEdit>

namespace malvo {

class CEditEx : public QLineEdit {
  Q_OBJECT

 public:
  explicit CEditEx(QWidget* parent = nullptr);

  /// True for the texts the field holds: empty, or numbers joined by "," and
  /// ranges "a-b", where the last item may be an open range "a-" or be
  /// followed by a ",".
  static bool IsAcceptedText(const QString& text);
  /// Types `text` at the caret one character at a time; characters the
  /// field would refuse are left out.
  void TypeText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace malvo
