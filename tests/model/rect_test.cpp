// Tests of model/rect.h: the conversion of layout units to twips.

#include "model/rect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace malvo {
namespace {

// A layout unit is 1/108 inch: 40/3 twips. A factor a little off (13.6666
// was used once) makes every page 2.5 % too large.
TEST(ToTwipsTest, FortyThirdsTruncatedTowardZero) {
  struct Case {
    double units;
    int32_t twips;
  };
  constexpr Case kCases[] = {
      {0, 0},
      {1, 13},         // 13.33
      {2, 26},         // 26.67: truncated, not rounded
      {3, 40},         // 2 pt
      {16, 213},       // the step of an empty paragraph
      {612, 8160},     // 408 pt
      {918, 12240},    // Letter width, 612 pt
      {1188, 15840},   // Letter height, 792 pt
      {1.15 * 40, 613},
      {-3, -40},       // toward zero
      {-2, -26},
      {1e12, std::numeric_limits<int32_t>::max()},  // saturates
      {-1e12, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(ToTwips(c.units), c.twips) << c.units;
}

// Every whole number of points gives whole twips, with no rounding error.
TEST(ToTwipsTest, WholePointsAreExact) {
  for (int points = 0; points <= 14400; ++points) {
    ASSERT_EQ(ToTwips(points * 1.5), points * 20) << points << " pt";
  }
}

}  // namespace
}  // namespace malvo
