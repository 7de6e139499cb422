/*
 * Draws the progress control from two pictures and exposes it to assistive technology as a
 * progress bar. Each setter stores position, range or visibility, refreshes the accessible
 * description, sends a value-change event when accessibility is active, and schedules a repaint.
 * paintEvent reloads the pictures only when the screen scale changes, then stretches the left
 * share of the bar picture over the background. A factory, installed by the first constructor
 * call, makes Qt wrap each CBmpProgCtrl in CProgressAccessible, which reads its value and
 * percentage straight from the control.
 */
#include "app/bmp_prog_ctrl.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPainter>
#include <cmath>

#include "app/artwork.h"

namespace malvo {

namespace {

/// The control as assistive technology sees it: a progress bar whose value
/// runs from 0 to its range (nothing while the bar is hidden).
class CProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit CProgressAccessible(CBmpProgCtrl* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Exposing the value interface lets a screen reader query the current, minimum and maximum
    // values below.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text kind) const override {
    // For example, position 37 with range 100 reads as "37 %".
    if (kind == QAccessible::Value) return QStringLiteral("%1 %").arg(Percent(*Bar()));
    return QAccessibleWidget::text(kind);
  }
  // A hidden bar reports 0, which matches Percent and the value event sent by
  // UpdateAccessibleText.
  QVariant currentValue() const override { return Bar()->BarVisible() ? Bar()->Pos() : 0; }
  void setCurrentValue(const QVariant& /*value*/) override {}  // only the conversion moves it
  QVariant maximumValue() const override { return Bar()->Range(); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

  static int Percent(const CBmpProgCtrl& bar) {
    // std::lround rounds halves away from zero: a fraction of 0.125 gives 12.5, which becomes 13.
    return bar.BarVisible() ? static_cast<int>(std::lround(bar.Fraction() * 100.0f)) : 0;
  }

 private:
  const CBmpProgCtrl* Bar() const { return static_cast<const CBmpProgCtrl*>(object()); }
};

QAccessibleInterface* ProgressAccessibleFactory(const QString& /*className*/, QObject* object) {
  // Returning null for any other object lets Qt fall back to its other accessibility factories.
  if (auto* bar = qobject_cast<CBmpProgCtrl*>(object)) return new CProgressAccessible(bar);
  return nullptr;
}

}  // namespace

CBmpProgCtrl::CBmpProgCtrl(QWidget* parent) : QWidget(parent) {
  // A function-local static is initialised once per process, so the factory is installed only on
  // the first construction.
  static const bool factoryInstalled = (QAccessible::installFactory(&ProgressAccessibleFactory), true);
  (void)factoryInstalled;
  setAccessibleName(QStringLiteral("Progress"));
  // The pictures may not cover every pixel, so Qt is not told that the widget paints opaquely.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // Sets the description from the starting state: position 1, range 1 and a hidden bar give "0 %".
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
  // A range of 0 or below gives 0 instead of dividing by zero.
  return range_ > 0 ? static_cast<float>(position_) / static_cast<float>(range_) : 0.0f;
}

void CBmpProgCtrl::UpdateAccessibleText() {
  setAccessibleDescription(QStringLiteral("%1 %").arg(CProgressAccessible::Percent(*this)));
  if (QAccessible::isActive()) {
    // The value sent follows the same rule as currentValue: 0 while the bar is hidden.
    QAccessibleValueChangeEvent event(this, barVisible_ ? position_ : 0);
    QAccessible::updateAccessibility(&event);
  }
}

void CBmpProgCtrl::LoadPictures() {
  qreal scale = devicePixelRatioF();
  // picturesScale_ starts at 0, so the first paint always loads. After that, a reload happens only
  // when the window moves to a screen with another scale.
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
  // Source and target widths use the same share. A 400-pixel bar picture on a 200-pixel control at
  // a fraction of 0.37 copies 148 source pixels into 74 target pixels.
  int source = static_cast<int>(static_cast<float>(bar_.width()) * fraction);
  int target = static_cast<int>(static_cast<float>(width()) * fraction);
  // A fraction of 0, or one small enough to round to no pixels, draws only the background.
  if (source <= 0 || target <= 0) return;
  painter.drawPixmap(QRect(0, 0, target, height()), bar_, QRect(0, 0, source, bar_.height()));
}

}  // namespace malvo
