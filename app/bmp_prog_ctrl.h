#pragma once
// The convert page's progress bar: a background picture, and over it the
// left part of the bar picture in proportion to position / range.

#include <QPixmap>
#include <QWidget>
#include <cstdint>

namespace malvo {

class CBmpProgCtrl : public QWidget {
  Q_OBJECT

 public:
  explicit CBmpProgCtrl(QWidget* parent = nullptr);

  /// Position, range and whether the bar is shown; each repaints.
  void SetPos(int32_t position);
  void SetRange(int32_t range);
  void SetBarVisible(bool visible);
  int32_t Pos() const { return position_; }
  int32_t Range() const { return range_; }
  bool BarVisible() const { return barVisible_; }
  /// Share of the bar shown, position / range (0 when the range is not positive).
  float Fraction() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void LoadPictures();
  void UpdateAccessibleText();

  QPixmap background_;  ///< the empty track
  QPixmap bar_;         ///< the full bar; its left part is drawn
  qreal picturesScale_ = 0;  ///< screen scale the pictures were loaded for
  int32_t position_ = 1;
  int32_t range_ = 1;
  bool barVisible_ = false;
};

}  // namespace malvo
