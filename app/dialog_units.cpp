/*
 * Turns dialog units into pixels from one font's letters and line height, and places widgets grown
 * to fit their text.
 */
#include "app/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

namespace malvo {

CDialogUnits::CDialogUnits(const QFont& font) {
  QFontMetrics metrics(font);
  static const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The 52 letters divided by 26 give twice the average width; adding 1 before halving rounds to
  // nearest, e.g. 364 pixels: 364/26 = 14, then (14+1)/2 = 7.
  baseX_ = (metrics.horizontalAdvance(kLetters) / 26 + 1) / 2;
  baseY_ = metrics.height();
}

int CDialogUnits::X(int units) const { return (units * baseX_ + 2) / 4; }
int CDialogUnits::Y(int units) const { return (units * baseY_ + 4) / 8; }

void PlaceFitting(QWidget* widget, const QRect& area) {
  QSize hint = widget->sizeHint();
  QRect rect = area;
  if (hint.width() > rect.width()) rect.setWidth(hint.width());
  if (hint.height() > rect.height()) {
    // Grows by half the shortfall upward, keeping the centre.
    rect.moveTop(rect.top() - (hint.height() - rect.height()) / 2);
    rect.setHeight(hint.height());
  }
  widget->setGeometry(rect);
}

}  // namespace malvo
