#pragma once
// The one way layout analysis divides two lengths.

#include <cstdint>
#include <limits>

namespace malvo {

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
