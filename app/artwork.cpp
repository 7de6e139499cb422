/*
 * Loads pictures from the ":/artwork/" resource prefix, picking a double-size "@2x" file when the
 * screen scale is above 1 and such a file exists, and builds icons from the same files.
 * PaintHeader combines these: it stretches the header picture over the given area, centres the
 * program icon vertically at the left, and draws the title and subtitle in white beside the icon.
 */
#include "app/artwork.h"

#include <QFile>

namespace malvo {

QPixmap LoadArtwork(const QString& name, qreal scale) {
  QString base = QStringLiteral(":/artwork/") + name;
  if (scale > 1.0 && QFile::exists(base + QStringLiteral("@2x.png"))) {
    QPixmap large(base + QStringLiteral("@2x.png"));
    // A device pixel ratio of 2 makes Qt lay the picture out at half its pixel size. For example,
    // an 800-pixel-wide @2x file takes the same 400 logical pixels as the plain file.
    large.setDevicePixelRatio(2.0);
    return large;
  }
  // Used when the scale is 1 or less, or when no @2x file exists. A missing plain file yields a
  // null pixmap.
  return QPixmap(base + QStringLiteral(".png"));
}

QIcon LoadArtworkIcon(const QString& name) {
  QIcon icon;
  QString base = QStringLiteral(":/artwork/") + name;
  icon.addFile(base + QStringLiteral(".png"));
  if (QFile::exists(base + QStringLiteral("@2x.png"))) icon.addFile(base + QStringLiteral("@2x.png"));
  return icon;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    // Each size is registered with its own size, so QIcon can pick the closest file for any
    // requested size.
    icon.addFile(QStringLiteral(":/artwork/malvo-pdf2word-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace malvo

#include <QPainter>

namespace malvo {

void PaintHeader(QPainter& painter, const QRect& area, qreal scale, const QFont& font) {
  // The painter's state is saved and then restored at the end, so the caller's pen, font and
  // render hints survive the call.
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  QPixmap header = LoadArtwork(QStringLiteral("header"), scale);
  painter.drawPixmap(area, header, header.rect());
  // The icon is at most 48 pixels and leaves at least 8 pixels above and below it. For example, a
  // 60-pixel header gives min(48, 44) = 44 and a margin of 8.
  const int iconSide = std::min(48, area.height() - 16);
  const int margin = (area.height() - iconSide) / 2;
  QRect iconRect(area.left() + margin + 4, area.top() + margin, iconSide, iconSide);
  ProgramIcon().paint(&painter, iconRect);
  QFont title = font;
  title.setBold(true);
  title.setPointSizeF(font.pointSizeF() * 1.5);
  QFont subtitle = font;
  QFontMetrics titleMetrics(title);
  QFontMetrics subtitleMetrics(subtitle);
  const int textLeft = iconRect.right() + 12;
  // Centres the title and subtitle as one block. With a 60-pixel area and line heights of 24 and
  // 16, the block starts 10 pixels below the top.
  const int textTop = area.top() + (area.height() - titleMetrics.height() - subtitleMetrics.height()) / 2;
  painter.setPen(Qt::white);
  painter.setFont(title);
  // drawText takes a baseline, so the block top is moved down by the title's ascent.
  painter.drawText(QPoint(textLeft, textTop + titleMetrics.ascent()), QStringLiteral("Malvo PDF To Word"));
  painter.setFont(subtitle);
  painter.setPen(QColor(255, 255, 255, 200));
  painter.drawText(QPoint(textLeft, textTop + titleMetrics.height() + subtitleMetrics.ascent()),
                   QStringLiteral("PDF to RTF and Word, layout kept"));
  painter.restore();
}

}  // namespace malvo
