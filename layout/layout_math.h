#pragma once
// Exact arithmetic on the edges of layout rectangles: differences and
// centres in 64 bits, and the one way layout analysis divides two lengths.

#include <cstdint>
#include <limits>

#include "model/rect.h"

namespace malvo {

/// Width and height of a rectangle without any 32-bit overflow.
inline int64_t Width(const CRect& r) { return int64_t{r.right} - r.left; }
inline int64_t Height(const CRect& r) { return int64_t{r.bottom} - r.top; }

/// Centre of a rectangle, in integer division truncating toward zero.
inline int64_t CentreX(const CRect& r) { return (int64_t{r.left} + r.right) / 2; }
inline int64_t CentreY(const CRect& r) { return (int64_t{r.top} + r.bottom) / 2; }

/// num / den in double precision, as floating-point division gives it: a zero
/// denominator gives an infinite ratio with the numerator's sign, and 0 / 0
/// gives no ratio (NaN), which every comparison answers with false.
inline double Ratio(int64_t num, int64_t den) {
  if (den != 0) return static_cast<double>(num) / static_cast<double>(den);
  if (num > 0) return std::numeric_limits<double>::infinity();
  if (num < 0) return -std::numeric_limits<double>::infinity();
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace malvo
