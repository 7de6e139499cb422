#pragma once
// Dialog units to pixels. A horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height, so a
// layout given in dialog units grows with the font (and with the screen's
// scale, which Qt applies to pixels).

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace malvo {

class CDialogUnits {
 public:
  explicit CDialogUnits(const QFont& font);

  int X(int units) const;
  int Y(int units) const;
  QRect Rect(int x, int y, int width, int height) const { return QRect(X(x), Y(y), X(width), Y(height)); }
  QSize Size(int width, int height) const { return QSize(X(width), Y(height)); }
  /// Average character width in pixels.
  int BaseX() const { return baseX_; }

 private:
  int baseX_;  ///< average width of the letters A-Z and a-z
  int baseY_;  ///< line height of the font
};

/// Places `widget` at `area`, grown to the size its text needs (kept centred
/// vertically), so that no caption is cut where the font is wider than the
/// one the layout was made for.
void PlaceFitting(QWidget* widget, const QRect& area);

}  // namespace malvo
