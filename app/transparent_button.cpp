/*
 * Paints a button over its parent's picture with QPainter. Enter, leave, press and release events
 * set drawState_. paintEvent reads that state, or kPressed while isDown(), to choose the face
 * fill, the icon and a 1-pixel press shift. It then places the icon and caption according to
 * layout_ and the icon offsets.
 */
#include "app/transparent_button.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace malvo {

namespace {

// Face colours of the hover and pressed states. They are laid over the dark
// header partly transparent, so that the white caption stays readable.
constexpr QColor kHoverFill(160, 210, 237, 70);
// The pressed face is more opaque than the hover face, so it reads darker.
constexpr QColor kPressedFill(120, 190, 237, 110);
constexpr QColor kOutline(170, 210, 237, 150);
constexpr qreal kCornerRadius = 5.0;

}  // namespace

CTransParentButton::CTransParentButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
  setAccessibleName(caption);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
}

void CTransParentButton::SetIcons(const QIcon& normal, const QIcon& hover) {
  normalIcon_ = normal;
  hoverIcon_ = hover;
  // Whether an icon is drawn depends only on the normal icon.
  iconPresent_ = !normal.isNull();
  update();
}

void CTransParentButton::SetIconOffsets(int vertical, int horizontal) {
  iconOffsetY_ = vertical;
  iconOffsetX_ = horizontal;
  update();
}

QSize CTransParentButton::sizeHint() const {
  QFontMetrics metrics(font());
  // Width is the larger of icon or caption plus 16. Height stacks offset, icon, text line and 8.
  // With offset 5 and a 16-pixel line, that is 5 + 32 + 16 + 8 = 61.
  return QSize(std::max(kIconSize + 16, metrics.horizontalAdvance(text()) + 16),
               iconOffsetY_ + kIconSize + metrics.height() + 8);
}

void CTransParentButton::SetDrawState(EDrawState state) {
  drawState_ = state;
  update();
}

void CTransParentButton::enterEvent(QEnterEvent* event) {
  // Entering while the left button is already held, as in a drag from elsewhere, does not light
  // the button.
  if (isEnabled() && !hover_ && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
    hover_ = true;
    SetDrawState(kHover);
  }
  QAbstractButton::enterEvent(event);
}

void CTransParentButton::leaveEvent(QEvent* event) {
  if (hover_) {
    hover_ = false;
    SetDrawState(kNormal);
  }
  QAbstractButton::leaveEvent(event);
}

void CTransParentButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) SetDrawState(kPressed);
  QAbstractButton::mousePressEvent(event);
}

void CTransParentButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // A release inside the button leaves kReleased, which paints like hover. A release outside
    // returns it to normal.
    SetDrawState(rect().contains(event->position().toPoint()) ? kReleased : kNormal);
  }
  QAbstractButton::mouseReleaseEvent(event);
}

void CTransParentButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    hover_ = false;
    // The state is set directly, without SetDrawState's update().
    drawState_ = kNormal;
  }
  QAbstractButton::changeEvent(event);
}

void CTransParentButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool enabled = isEnabled();
  // The parent's picture shows through; only the face of an active state is drawn.
  EDrawState state = isDown() ? kPressed : drawState_;
  // Hover and released both use the hover fill; a normal or disabled button shows only the parent
  // behind it.
  if (enabled && flat_ && state != kNormal) {
    QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(kOutline, 1.0));
    painter.setBrush(state == kPressed ? kPressedFill : kHoverFill);
    painter.drawRoundedRect(face, kCornerRadius, kCornerRadius);
  }
  // A pressed button moves its icon and caption 1 pixel right and down.
  const int shift = state == kPressed ? 1 : 0;

  QFontMetrics metrics(font());
  const int textHeight = metrics.height();
  if (iconPresent_) {
    // Every state other than normal shows the hover icon.
    const QIcon& icon = state == kNormal ? normalIcon_ : hoverIcon_;
    int x, y;
    // Without a caption the icon is centred both ways. With the icon above, it is centred
    // horizontally at iconOffsetY_. Otherwise it sits at iconOffsetX_, centred vertically.
    if (text().isEmpty()) {
      x = (width() - kIconSize) / 2;
      y = (height() - kIconSize) / 2;
    } else if (layout_ == kIconAbove) {
      x = (width() - kIconSize) / 2;
      y = iconOffsetY_;
    } else {
      x = iconOffsetX_;
      y = (height() - kIconSize) / 2;
    }
    icon.paint(&painter, QRect(x + shift, y + shift, kIconSize, kIconSize), Qt::AlignCenter,
               enabled ? QIcon::Normal : QIcon::Disabled);
  }
  if (!text().isEmpty()) {
    int y = layout_ == kIconAbove && iconPresent_
                ? (height() - iconOffsetY_ - textHeight - kIconSize) / 2 + iconOffsetY_ + kIconSize
                : (height() - textHeight) / 2;
    QRect textRect(shift, y + shift, width(), textHeight);
    painter.setPen(enabled ? QColor(Qt::white) : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, text());
  }
  if (hasFocus()) {
    // Keyboard focus: a thin white frame inside the face.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.0, Qt::DotLine));
    // Inset 2.5 pixels from the edge, with a radius one less than the face's.
    painter.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), kCornerRadius - 1, kCornerRadius - 1);
  }
}

}  // namespace malvo
