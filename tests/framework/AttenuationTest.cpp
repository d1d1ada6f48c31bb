#include <gtest/gtest.h>

#include <cmath>

#include "framework/Attenuation.h"

namespace {

TEST(AttenuationTest, VolumeCurveMatchesTheGamesTable) {
  const struct {
    double volume;
    int attenuation;
  } cases[] = {
      {0.0, -10000}, {0.04, -10000}, {0.05, -1956},  {0.1, -1682},
      {0.5, -605},   {1.0, 0},       {-1.0, -10000},  // out of range: clamped, never NaN
      {2.0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Moss::VolumeToAttenuation(c.volume), c.attenuation) << "volume " << c.volume;
  }
}

TEST(AttenuationTest, AttenuationAndPanGiveChannelGains) {
  const double g3 = std::pow(10.0, -0.3);  // -6 dB
  const struct {
    int attenuation;
    int pan;
    double left;
    double right;
  } cases[] = {
      {0, 0, 1.0, 1.0},      {-600, 0, g3, g3},
      {0, 600, g3, 1.0},  // a pan to the right lowers the left
      {0, -600, 1.0, g3},    {-600, 600, g3 * g3, g3},
      {0, 10000, 0.0, 1.0},  // full pan silences the far side
      {0, 20000, 0.0, 1.0},  // clamped
      {-10000, 0, 0.0, 0.0}, {-2000, 0, 0.1, 0.1},
  };
  for (const auto& c : cases) {
    const Moss::ChannelGains gains = Moss::PanGains(c.attenuation, c.pan);
    EXPECT_NEAR(gains.left, c.left, 1e-6) << c.attenuation << " / " << c.pan;
    EXPECT_NEAR(gains.right, c.right, 1e-6) << c.attenuation << " / " << c.pan;
  }
  EXPECT_EQ(Moss::AttenuationToGain(0), 1.0f);  // exactly, so full-level sounds stay bit-exact
}

}  // namespace
