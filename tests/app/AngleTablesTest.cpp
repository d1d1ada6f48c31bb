#include "app/assets/AngleTables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/assets/GameAssets.h"

namespace Moss {
namespace {

const AngleTables& Tables() { return GameAssets::Angles; }

TEST(AngleTables, WholeDegreesAtFloatPrecisionOfTheFactor) {
  EXPECT_EQ(Tables().Cos[0], 1.0f);
  EXPECT_EQ(Tables().Sin[90], 1.0f);
  EXPECT_EQ(Tables().Cos[180], -1.0f);
  EXPECT_EQ(Tables().Sin[0], 0.0f);
  // Not exactly zero: the factor is rounded to float before the product.
  EXPECT_NE(Tables().Cos[90], 0.0f);
  EXPECT_LT(std::fabs(Tables().Cos[90]), 1e-6f);
  EXPECT_GT(Tables().Cos[90], 0.0f);
  EXPECT_NEAR(Tables().Sin[30], 0.5f, 1e-6f);
  EXPECT_NEAR(Tables().Cos[359], 1.0f, 1e-3f);
  EXPECT_NEAR(Tables().Sin[270], -1.0f, 1e-6f);
}

// The tables are made at compile time; every entry must be the library's value, to the bit, or
// the recorded games and golden frames would drift.
TEST(AngleTables, EveryDegreeIsTheLibraryValueToTheBit) {
  const float kDegToRad = 0.017453292f;
  for (int i = 0; i < 360; ++i) {
    const double radians = static_cast<double>(i) * static_cast<double>(kDegToRad);
    EXPECT_EQ(Tables().Cos[i], static_cast<float>(std::cos(radians))) << i;
    EXPECT_EQ(Tables().Sin[i], static_cast<float>(std::sin(radians))) << i;
  }
}

}  // namespace
}  // namespace Moss
