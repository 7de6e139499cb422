#include "app/bmp_prog_ctrl.h"

#include <QPainter>
#include <cmath>

#include "app/artwork.h"

namespace malvo {

CBmpProgCtrl::CBmpProgCtrl(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Progress"));
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  UpdateAccessibleText();
}

void CBmpProgCtrl::SetPos(int32_t position) {
  position_ = position;
  UpdateAccessibleText();
  update();
}

void CBmpProgCtrl::SetRange(int32_t range) {
  range_ = range;
  UpdateAccessibleText();
  update();
}

void CBmpProgCtrl::SetBarVisible(bool visible) {
  barVisible_ = visible;
  UpdateAccessibleText();
  update();
}

float CBmpProgCtrl::Fraction() const {
  return range_ > 0 ? static_cast<float>(position_) / static_cast<float>(range_) : 0.0f;
}

void CBmpProgCtrl::UpdateAccessibleText() {
  int percent = barVisible_ ? static_cast<int>(std::lround(Fraction() * 100.0f)) : 0;
  setAccessibleDescription(QStringLiteral("%1 %").arg(percent));
}

void CBmpProgCtrl::LoadPictures() {
  qreal scale = devicePixelRatioF();
  if (scale == picturesScale_ && !background_.isNull()) return;
  picturesScale_ = scale;
  background_ = LoadArtwork(QStringLiteral("progress-background"), scale);
  bar_ = LoadArtwork(QStringLiteral("progress-bar"), scale);
}

void CBmpProgCtrl::paintEvent(QPaintEvent*) {
  LoadPictures();
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(rect(), background_, background_.rect());
  if (!barVisible_) return;
  // The left part of the bar picture, stretched over the same share of the
  // control; a fraction above 1 draws past the edge, where it is clipped.
  float fraction = Fraction();
  int source = static_cast<int>(static_cast<float>(bar_.width()) * fraction);
  int target = static_cast<int>(static_cast<float>(width()) * fraction);
  if (source <= 0 || target <= 0) return;
  painter.drawPixmap(QRect(0, 0, target, height()), bar_, QRect(0, 0, source, bar_.height()));
}

}  // namespace malvo
