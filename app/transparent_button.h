#pragma once
// A flat picture button drawn over its parent's picture (the main window's
// header): icon above the caption, a light rounded face while the mouse is
// over it and a darker one while it is pressed.

#include <QAbstractButton>
#include <QIcon>

namespace malvo {

class CTransParentButton : public QAbstractButton {
  Q_OBJECT

 public:
  /// Draw states, as the button paints them.
  enum EDrawState { kHover = 0, kNormal = 1, kReleased = 2, kPressed = 3 };
  /// Where the icon goes.
  enum ELayout { kIconLeft = 0, kIconAbove = 1 };

  explicit CTransParentButton(const QString& caption, QWidget* parent = nullptr);

  /// The icon (shown 32 x 32) for the normal and the other states.
  void SetIcons(const QIcon& normal, const QIcon& hover);
  void SetLayout(ELayout layout) { layout_ = layout; update(); }
  void SetIconOffsets(int vertical, int horizontal);
  EDrawState DrawState() const { return drawState_; }
  bool Hovered() const { return hover_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SetDrawState(EDrawState state);

  static constexpr int kIconSize = 32;
  bool hover_ = false;
  bool flat_ = true;
  EDrawState drawState_ = kNormal;
  ELayout layout_ = kIconLeft;
  bool iconPresent_ = false;
  int iconOffsetY_ = 5;
  int iconOffsetX_ = 5;
  QIcon normalIcon_;
  QIcon hoverIcon_;
};

}  // namespace malvo
