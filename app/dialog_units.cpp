#include "app/dialog_units.h"

#include <QFontMetrics>

namespace malvo {

CDialogUnits::CDialogUnits(const QFont& font) {
  QFontMetrics metrics(font);
  static const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  baseX_ = (metrics.horizontalAdvance(kLetters) / 26 + 1) / 2;
  baseY_ = metrics.height();
}

int CDialogUnits::X(int units) const { return (units * baseX_ + 2) / 4; }
int CDialogUnits::Y(int units) const { return (units * baseY_ + 4) / 8; }

}  // namespace malvo
