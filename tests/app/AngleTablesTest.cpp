#include "app/assets/AngleTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Moss {
namespace {

TEST(AngleTables, WholeDegreesAtFloatPrecisionOfTheFactor) {
  FillAngleTables();
  EXPECT_EQ(CosTable[0], 1.0f);
  EXPECT_EQ(SinTable[90], 1.0f);
  EXPECT_EQ(CosTable[180], -1.0f);
  EXPECT_EQ(SinTable[0], 0.0f);
  // Not exactly zero: the factor is rounded to float before the product.
  EXPECT_NE(CosTable[90], 0.0f);
  EXPECT_LT(std::fabs(CosTable[90]), 1e-6f);
  EXPECT_GT(CosTable[90], 0.0f);
  EXPECT_NEAR(SinTable[30], 0.5f, 1e-6f);
  EXPECT_NEAR(CosTable[359], 1.0f, 1e-3f);
  EXPECT_NEAR(SinTable[270], -1.0f, 1e-6f);
}

TEST(AngleTables, FillingTwiceGivesTheSameTables) {
  FillAngleTables();
  float cosCopy[360], sinCopy[360];
  for (int i = 0; i < 360; ++i) {
    cosCopy[i] = CosTable[i];
    sinCopy[i] = SinTable[i];
  }
  FillAngleTables();
  for (int i = 0; i < 360; ++i) {
    EXPECT_EQ(CosTable[i], cosCopy[i]) << i;
    EXPECT_EQ(SinTable[i], sinCopy[i]) << i;
  }
}

}  // namespace
}  // namespace Moss
