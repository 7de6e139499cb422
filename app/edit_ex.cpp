#include "app/edit_ex.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QValidator>

namespace malvo {

namespace {

/// Refuses every edit whose result the page-list rule refuses.
class CPageListValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return CEditEx::IsAcceptedText(input) ? Acceptable : Invalid;
  }
};

}  // namespace

CEditEx::CEditEx(QWidget* parent) : QLineEdit(parent) {
  setValidator(new CPageListValidator(this));
}

bool CEditEx::IsAcceptedText(const QString& text) {
  // The texts that typing at the end lets through: a separator only after a
  // digit, and no second "-" before the next ",".
  QChar last;
  bool rangeOpen = false;
  for (QChar c : text) {
    if (c.isDigit() && c.unicode() < 128) {
      // a digit always follows
    } else if (c == QLatin1Char(',')) {
      if (last.isNull() || last == QLatin1Char(',') || last == QLatin1Char('-')) return false;
      rangeOpen = false;
    } else if (c == QLatin1Char('-')) {
      if (last.isNull() || last == QLatin1Char(',') || last == QLatin1Char('-') || rangeOpen) return false;
      rangeOpen = true;
    } else {
      return false;
    }
    last = c;
  }
  return true;
}

void CEditEx::TypeText(const QString& text) {
  for (QChar c : text) insert(QString(c));
}

void CEditEx::keyPressEvent(QKeyEvent* event) {
  // A paste is typed character by character, so "1, 3, 5-7" becomes 1,3,5-7.
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    TypeText(QGuiApplication::clipboard()->text());
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace malvo
