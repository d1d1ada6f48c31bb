/*
 * Checks a firefly that drifts along a closed spline through random points while its brightness
 * rises and falls. Init draws the points and the brightness step from the shared random generator,
 * Update advances position and alpha together, and Draw paints the image from both. Each test
 * therefore seeds the shared generator before Init, and the first one replays the same seed in a
 * generator of its own to predict the values.
 */
#include "game/Firefly.h"

#include <gtest/gtest.h>

#include "framework/Random.h"
#include "game/Spline.h"

namespace {

TEST(Firefly, InitScattersPointsInRangeAndDrawsSixtyFiveNumbers) {
  for (int heightRange : {500, 800}) {
    const uint32_t seed = 2024;
    // The replay must keep Init's order: X then Y for each point, and the alpha step last.
    Moss::RandomGenerator expected(seed);
    Moss::SRand(seed);
    Moss::Firefly fly;
    EXPECT_EQ(fly.Init(nullptr, 0.00005f, 200, heightRange), &fly);
    for (int i = 0; i < Moss::Firefly::kPointCount; ++i) {
      const Moss::PathPoint& p = fly.Points()[i];
      EXPECT_EQ(p.X, static_cast<float>(expected.Next() % 1000 - 100)) << "point " << i;
      EXPECT_EQ(p.Y, static_cast<float>(expected.Next() % heightRange - 100)) << "point " << i;
      EXPECT_GE(p.X, -100);
      EXPECT_LE(p.X, 899);
      EXPECT_GE(p.Y, -100);
      EXPECT_LE(p.Y, heightRange - 101);
    }
    EXPECT_EQ(fly.AlphaStep(), expected.Next() % 10 + 2);
    // Equal states show that Init drew nothing beyond the replayed numbers.
    EXPECT_EQ(Moss::GameRandom().State(), expected.State());
    EXPECT_EQ(fly.Alpha(), 200);
    EXPECT_EQ(fly.T(), 0);
    // It starts on the first point.
    EXPECT_EQ(fly.X(), static_cast<int>(fly.Points()[0].X));
    EXPECT_EQ(fly.Y(), static_cast<int>(fly.Points()[0].Y));
  }
}

TEST(Firefly, AlphaLandsExactlyOnItsBoundsAndTheStepFlips) {
  struct Case {
    int alpha, step, wantAlpha, wantStep;
  } cases[] = {
      {240, 7, 243, -7},  // would pass the top
      {236, 7, 243, 7},   // reaches it exactly: still rising until it passes
      {3, -7, 0, 7},      // would pass zero
      {7, -7, 0, -7},     // reaches zero exactly
      {100, -11, 89, -11},
  };
  for (const Case& c : cases) {
    Moss::SRand(1);
    Moss::Firefly fly;
    // The third argument is the top of the alpha range, and SetAlpha then replaces the start value
    // and the random step. From 240 by 7 the sum is 247, so alpha is cut to 243.
    fly.Init(nullptr, 0.00005f, 243, 800);
    fly.SetAlpha(c.alpha, c.step);
    fly.Update();
    EXPECT_EQ(fly.Alpha(), c.wantAlpha) << "from " << c.alpha << " by " << c.step;
    EXPECT_EQ(fly.AlphaStep(), c.wantStep) << "from " << c.alpha << " by " << c.step;
  }
}

TEST(Firefly, DriftsAlongItsClosedCurveAndWrapsAround) {
  Moss::SRand(77);
  Moss::Firefly fly;
  fly.Init(nullptr, 0.25f, 64, 500);
  // Nine updates cover the wrap twice, at the fifth and the ninth.
  for (int i = 1; i <= 9; ++i) {
    fly.Update();
    float t = fly.T();
    EXPECT_GE(t, 0);
    EXPECT_LE(t, 1);
    float x, y;
    Moss::EvalSpline(x, y, fly.Points(), Moss::Firefly::kPointCount, t, true, 0.25f);
    EXPECT_EQ(fly.X(), static_cast<int>(x)) << "update " << i;
    EXPECT_EQ(fly.Y(), static_cast<int>(y)) << "update " << i;
    EXPECT_GE(fly.Alpha(), 0);
    EXPECT_LE(fly.Alpha(), 64);
  }
  // 0.25 a step: t = 1 stays (not above 1), the fifth step wraps to 0.25.
  Moss::Firefly lap;
  lap.Init(nullptr, 0.25f, 64, 500);
  for (int i = 0; i < 4; ++i) lap.Update();
  // Sums of 0.25 are exact in binary, so plain equality works; on the closed curve t = 1 is the
  // first point again.
  EXPECT_EQ(lap.T(), 1.0f);
  EXPECT_EQ(lap.X(), static_cast<int>(lap.Points()[0].X));
  lap.Update();
  EXPECT_EQ(lap.T(), 0.25f);
}

}  // namespace

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"

namespace {

TEST(Firefly, GlowsAsBrightAsItsAlphaUnderTheOwnersAdditiveTint) {
  Moss::MemoryImage dot(2, 2);
  dot.Clear(0xffffffff);
  Moss::MemoryImage target(8, 8);
  target.Clear(0xff101010);
  Moss::SRand(5);
  Moss::Firefly fly;
  fly.Init(&dot, 0.00005f, 200, 800);
  fly.SetAlpha(90, 3);

  Moss::Graphics g(target);
  g.SetTranslation(2 - fly.X(), 3 - fly.Y());  // bring it into the small target at (2, 3)
  g.UseBlendMode(Moss::kBlendAdditive);
  g.TintImagesWithPen(true);
  fly.Draw(g);
  // Draw sets the pen to a grey of the alpha, so the white dot adds 90 to each channel: 16 + 90 =
  // 106.
  EXPECT_EQ(target.GetColor(2, 3), Moss::Color(0x10 + 90, 0x10 + 90, 0x10 + 90));
  EXPECT_EQ(target.GetColor(3, 4), Moss::Color(0x10 + 90, 0x10 + 90, 0x10 + 90));
  EXPECT_EQ(target.GetColor(4, 3), Moss::Color(0x10, 0x10, 0x10));
  EXPECT_EQ(g.PenColor(), Moss::Color(90, 90, 90, 255));
}

}  // namespace
