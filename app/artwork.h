#pragma once
// The program's pictures, compiled in as resources: each PNG comes in the
// size the window uses and twice that size for screens with a scale above 1.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace malvo {

/// The picture ":/artwork/NAME.png", or its "@2x" variant when `scale` is above 1.
QPixmap LoadArtwork(const QString& name, qreal scale);
/// An icon that holds both sizes of ":/artwork/NAME.png".
QIcon LoadArtworkIcon(const QString& name);
/// The window and application icon.
QIcon ProgramIcon();

}  // namespace malvo

class QPainter;
class QRect;
class QFont;

namespace malvo {

/// Paints the header picture over `area` with the program's icon and name on its left.
void PaintHeader(QPainter& painter, const QRect& area, qreal scale, const QFont& font);

}  // namespace malvo
