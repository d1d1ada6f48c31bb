/*
 * Runs a table of floats, then three doubles near the int limits, through ClampToInt. A plain cast
 * of NaN or of an out-of-range value is undefined in C++, so those rows pin down results that a
 * cast would not guarantee.
 */
#include "framework/ClampToInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

TEST(ClampToInt, TruncatesLikeACastWithinRangeAndClampsBeyondIt) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    int expected;
  } cases[] = {{2.9f, 2},        {-2.9f, -2},
               {0.0f, 0},        {-2147483648.0f, INT_MIN},
               {1e28f, INT_MAX}, {-3e9f, INT_MIN},
               {kInf, INT_MAX},  {-kInf, INT_MIN},
               {kNaN, 0},        {2147483520.0f, 2147483520}};
  for (const auto& c : cases) EXPECT_EQ(Moss::ClampToInt(c.value), c.expected) << c.value;
  EXPECT_EQ(Moss::ClampToInt(2147483647.5), INT_MAX);
  // Truncation goes towards zero, so this is still in range; the next value is the first whole
  // number below it.
  EXPECT_EQ(Moss::ClampToInt(-2147483648.9), INT_MIN);
  EXPECT_EQ(Moss::ClampToInt(-2147483649.0), INT_MIN);
}

}  // namespace
