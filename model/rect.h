#pragma once
// Rectangles in layout units (1/108 inch, y growing downwards) and the one
// conversion from layout units to RTF twips.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace malvo {

/// Four signed edges. Empty when right <= left or bottom <= top.
struct CRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  // Differences wrap like 32-bit arithmetic: only the edges of a corrupted
  // intermediate are far enough apart to overflow.
  int32_t Width() const { return static_cast<int32_t>(static_cast<uint32_t>(right) - static_cast<uint32_t>(left)); }
  int32_t Height() const { return static_cast<int32_t>(static_cast<uint32_t>(bottom) - static_cast<uint32_t>(top)); }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  /// A point lies inside when left <= x < right and top <= y < bottom.
  bool Contains(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
  friend bool operator==(const CRect&, const CRect&) = default;

  /// Union that ignores empty rectangles.
  static CRect Union(const CRect& a, const CRect& b) {
    if (a.IsEmpty()) return b.IsEmpty() ? CRect{} : b;
    if (b.IsEmpty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
  }
  /// Intersection; disjoint rectangles give the empty rectangle (all zero).
  static CRect Intersect(const CRect& a, const CRect& b) {
    CRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
    if (r.IsEmpty()) return CRect{};
    return r;
  }
};

/// Largest distance from the origin that a coordinate read from an
/// intermediate keeps (about 9,700 inches). Real pages are far smaller; the
/// bound keeps sums and differences of a few coordinates inside 32 bits.
inline constexpr int32_t kMaxCoordinate = 1 << 20;

/// A coordinate or length read from an intermediate, bounded to +-kMaxCoordinate.
inline int32_t ClampCoordinate(int32_t value) { return std::clamp(value, -kMaxCoordinate, kMaxCoordinate); }

/// A layout unit is 1/108 inch and a twip 1/1440 inch: 40/3 twips per unit.
inline constexpr double kTwipsPerUnitNumerator = 40.0;
inline constexpr double kTwipsPerUnitDenominator = 3.0;

/// Layout units to twips: units * 40 / 3 in double precision, truncated toward
/// zero. Multiplying before dividing keeps whole numbers of points exact
/// (3 units = 2 pt = 40 twips; 612 units = 8160 twips). Lengths beyond the
/// 32-bit range (only a corrupted intermediate has them) saturate instead of
/// overflowing.
inline int32_t ToTwips(double units) {
  const double twips = units * kTwipsPerUnitNumerator / kTwipsPerUnitDenominator;
  if (std::isnan(twips)) return 0;
  if (twips <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (twips >= static_cast<double>(INT32_MAX) + 1.0) return INT32_MAX;
  return static_cast<int32_t>(twips);
}

}  // namespace malvo
