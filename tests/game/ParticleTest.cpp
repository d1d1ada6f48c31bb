/*
 * Exercises one particle at a time: the updates it lives for, how it moves, fades and pulses, and
 * the pixels it leaves on a small target. Cases set a particle up through its setters or directly
 * through its fields, step it with Update or UpdateScaled, then compare fields with values worked
 * out by hand. The order of the setters matters, because some derive their result from the cel
 * size, frame count or delay already stored. Images are handed over as plain pointers, so each
 * test keeps its image in a local that outlives the particle's use of it.
 */
#include "game/Particle.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "game/HomingTargets.h"

namespace {

using Moss::MemoryImage;
using Moss::Particle;

// A strip of cels of 8 x 6 pixels, side by side (or stacked when rows > 1).
std::unique_ptr<MemoryImage> Strip(int columns, int rows = 1, uint32_t argb = 0xff808080) {
  auto image = std::make_unique<MemoryImage>(8 * columns, 6 * rows);
  image->SetCelGrid(columns, rows);
  image->Clear(argb);
  return image;
}

// The usual recipe: reset, image, the other setters, bounds last.
Particle Made(const Moss::Image* image, int mode, int delay, float fadeStep, int fadeDelay) {
  Particle p;
  p.Reset();
  p.SetImage(image);
  p.SetFrameDelay(delay);
  // SetFrameDelay leaves the running countdown alone. Without this line the first cel would show
  // for the default 8 updates, and the rows with a delay of 4 or 5 would end or change cel at
  // other times.
  p.FrameCountdown = delay;
  p.SetAnimMode(mode);
  // Zero keeps the step that SetAnimMode chose. Mode 4 derives it from cels times delay, 4 x 8
  // giving 1/32, which is why image and delay are set before the mode.
  if (fadeStep > 0) p.SetFadeStep(fadeStep);
  p.SetFadeDelay(fadeDelay);
  p.SetCentre(300, 200);
  p.SetVelocity(0.5f, -0.25f);
  // With velocity and target equal, blending cannot change the speed, so the distance is simply
  // velocity times updates.
  p.SetTargetVelocity(0.5f, -0.25f);
  p.SetBounds(0, 0, 800, 600);
  return p;
}

struct LifeCase {
  const char* what;
  int mode;
  int cels;  // 0: no image at all
  int delay;
  float fadeStep;
  int fadeDelay;
  int endsIn;  // the update that reports it dead; 0 = still alive after 300
  int lastFrame;
  float alphaAtEnd;
};

constexpr LifeCase kLives[] = {
    {"still", 0, 4, 8, 0, 0, 0, 0, 1.0f},
    {"play once", 1, 4, 8, 0, 0, 32, 3, 1.0f},
    {"play once, single cel", 1, 1, 8, 0, 0, 8, 0, 1.0f},
    {"play once, no picture", 1, 0, 8, 0, 0, 8, 0, 1.0f},
    {"loop", 2, 4, 8, 0, 0, 0, (300 / 8) % 4, 1.0f},
    {"loop, no picture", 2, 0, 8, 0, 0, 0, 0, 1.0f},
    {"fade by quarters", 3, 4, 8, 0.25f, 0, 4, 0, 0.0f},
    {"fade after a delay", 3, 4, 8, 0.25f, 10, 13, 0, 0.0f},
    {"single-precision fade", 3, 1, 8, 0.02f, 0, 51, 0, 0.0f},
    {"play once fading", 4, 4, 8, 0, 0, 32, 3, 0.0f},
    {"play once fading, one cel", 4, 1, 4, 0, 0, 4, 0, 0.0f},
    {"loop fading", 5, 2, 5, 0.1f, 0, 10, 0, 0.0f},
};

TEST(Particle, LifeCycle) {
  for (const LifeCase& c : kLives) {
    std::unique_ptr<MemoryImage> image = c.cels > 0 ? Strip(c.cels) : nullptr;
    Particle p = Made(image.get(), c.mode, c.delay, c.fadeStep, c.fadeDelay);
    const float startX = p.X, startY = p.Y;
    int diedIn = 0;
    for (int update = 1; update <= 300 && diedIn == 0; ++update) {
      if (p.Update()) diedIn = update;
      // Alpha must be exactly 1 up to the update before the delay runs out; update number
      // fadeDelay itself may already fade.
      if (c.fadeDelay > 0 && update < c.fadeDelay) {
        ASSERT_EQ(p.Alpha, 1.0f) << c.what << ": faded in update " << update;
      }
    }
    EXPECT_EQ(diedIn, c.endsIn) << c.what;
    EXPECT_EQ(p.Dead, c.endsIn != 0) << c.what;
    EXPECT_EQ(p.Frame, c.lastFrame) << c.what;
    if (c.endsIn != 0) {
      // Exact comparison is intended: a fade that would overshoot, as the one by 0.02 does in
      // update 51, has to end on 0 and not below it.
      EXPECT_EQ(p.Alpha, c.alphaAtEnd) << c.what;
    }
    // The update that reports the death still moves the particle, so a life of 32 updates covers
    // 16 pixels to the right and 8 up. Even 300 updates end well inside the bounds, so leaving
    // them never cuts a row short.
    int moved = c.endsIn != 0 ? c.endsIn : 300;
    EXPECT_FLOAT_EQ(p.X, startX + 0.5f * moved) << c.what;
    EXPECT_FLOAT_EQ(p.Y, startY - 0.25f * moved) << c.what;
    if (c.endsIn != 0) {
      EXPECT_TRUE(p.Update()) << c.what << ": a dead particle stays dead";
    }
  }
}

TEST(Particle, NewFrameDelayWaitsForTheRunningCountdown) {
  auto image = Strip(2);
  Particle p;
  p.SetImage(image.get());
  p.SetAnimMode(1);
  p.SetFrameDelay(3);  // the first cel still shows for the default 8 updates
  int diedIn = 0;
  for (int update = 1; update <= 20 && diedIn == 0; ++update) {
    if (p.Update()) diedIn = update;
    // After update 7 the frame is still 0 and after update 8 it is 1. Only then is the countdown
    // loaded with the new delay, so the second cel lasts 3 updates and death comes at 8 + 3 = 11.
    if (update == 7 || update == 8) {
      EXPECT_EQ(p.Frame, update - 7) << "after update " << update;
    }
  }
  EXPECT_EQ(diedIn, 11);
}

TEST(Particle, SinglePrecisionFadeLeavesATraceAfterFiftyUpdates) {
  Particle p = Made(nullptr, 3, 8, 0.02f, 0);
  // In exact arithmetic 50 steps of 0.02 would reach zero. Float rounding leaves a small
  // remainder, so the particle is still alive here and needs the 51st update listed in the life
  // table.
  for (int i = 0; i < 50; ++i) ASSERT_FALSE(p.Update());
  EXPECT_GT(p.Alpha, 0);
  EXPECT_LT(p.Alpha, 0.001f);
}

TEST(Particle, CelsComeFromTheColumnsOrTheRows) {
  struct Case {
    int columns, rows;
    // Rows win as soon as there is more than one: the 4 x 2 grid counts 2 cels, not 4 or 8. Only a
    // single row is counted by its columns.
    int width, height, count;
  } cases[] = {{1, 1, 8, 6, 1}, {4, 1, 8, 6, 4}, {1, 3, 8, 6, 3}, {4, 2, 8, 6, 2}};
  for (const Case& c : cases) {
    auto image = Strip(c.columns, c.rows);
    Particle p;
    // The centre is set before the image on purpose. SetImage then has to shift the position by
    // half a cel, from (100, 50) to (96, 47).
    p.SetCentre(100, 50);
    p.SetImage(image.get());
    EXPECT_EQ(p.FrameWidth, c.width);
    EXPECT_EQ(p.FrameHeight, c.height);
    EXPECT_EQ(p.FrameCount, c.count) << c.columns << " x " << c.rows;
    EXPECT_EQ(p.X, 100 - c.width / 2);
    EXPECT_EQ(p.Y, 50 - c.height / 2);
  }
  // An odd cel puts the centre on the whole pixel left of the middle.
  MemoryImage odd(7, 5);
  Particle p;
  p.SetImage(&odd);
  p.SetCentre(10, 10);
  // Halves are taken in whole numbers: 7 / 2 is 3 and 5 / 2 is 2, giving 10 - 3 and 10 - 2.
  EXPECT_EQ(p.X, 7);
  EXPECT_EQ(p.Y, 8);
}

TEST(Particle, LiveRectangleGrowsByACelOnTheLeftAndTop) {
  auto image = Strip(4);
  Particle p;
  p.SetImage(image.get());
  // Setting the image again widens the rectangle again, so two calls give -16 and -12 for an 8 x 6
  // cel. SetBounds below replaces the accumulated values, and it cuts fractions off before
  // subtracting the cel.
  p.SetImage(image.get());
  EXPECT_EQ(p.LiveLeft, -16);
  EXPECT_EQ(p.LiveTop, -12);
  EXPECT_EQ(p.LiveRight, 800);
  EXPECT_EQ(p.LiveBottom, 600);
  p.SetBounds(16.9f, 16.2f, 656.7f, 560.5f);
  EXPECT_EQ(p.LiveLeft, 16 - 8);
  EXPECT_EQ(p.LiveTop, 16 - 6);
  EXPECT_EQ(p.LiveRight, 656);
  EXPECT_EQ(p.LiveBottom, 560);

  // It lives until it has wholly left on the left, and until its corner passes the right.
  struct Case {
    float x, y;
    bool dead;
  } cases[] = {{8, 10, false},    {7.9f, 100, true}, {656, 100, false},  {656.1f, 100, true},
               {100, 9.9f, true}, {100, 560, false}, {100, 560.1f, true}};
  for (const Case& c : cases) {
    Particle q = p;
    q.X = c.x;
    q.Y = c.y;
    // Passing true holds the particle in place but still checks the bounds, so the given position
    // is what gets judged. The limits themselves are alive: x from 8 to 656 and y from 10 to 560.
    EXPECT_EQ(q.Update(true), c.dead) << c.x << ", " << c.y;
  }
}

TEST(Particle, ModeDecidesTintingUnlessTheTintComesAfter) {
  struct Case {
    bool tintFirst;
    int mode;
    bool tinted;
  } cases[] = {{true, 0, false}, {true, 1, false}, {true, 2, false}, {true, 3, true},
               {true, 4, true},  {true, 5, true},  {false, 0, true}, {false, 1, true}};
  for (const Case& c : cases) {
    Particle p;
    if (c.tintFirst) p.SetTint(200, 100, 50);
    // Modes 0 to 2 switch tinting off even if a tint was set just before, while 3 to 5 end up
    // tinted. A tint set after the mode wins in any case, so callers who want a tinted still or
    // looping particle must set it last.
    p.SetAnimMode(c.mode);
    if (!c.tintFirst) p.SetTint(200, 100, 50);
    EXPECT_EQ(p.Tinted, c.tinted) << "mode " << c.mode << (c.tintFirst ? ", tint first" : "");
  }
  // Playing once with a fade over a picture without cels takes the count as one.
  Particle p;
  p.SetAnimMode(4);
  // One assumed cel times the default delay of 8 gives a step of 1/8.
  EXPECT_EQ(p.FadeStep, 1.0f / 8);
}

TEST(Particle, SlowsToAFifthInTheWater) {
  auto image = Strip(1);  // 6 pixels high: the water starts where y passes 567
  Particle p;
  p.SetImage(image.get());
  p.X = 100;
  p.Y = 567;
  p.SetVelocity(1, 1);
  p.SetTargetVelocity(1, 1);
  p.SetBlendRate(0.1f);
  p.Update();
  EXPECT_FLOAT_EQ(p.Y, 568);  // at the line: full speed
  // Now y is 568, past the line, so both axes move by 0.2 instead of 1.
  p.Update();
  EXPECT_FLOAT_EQ(p.X, 101.2f);
  EXPECT_FLOAT_EQ(p.Y, 568.2f);
  EXPECT_FLOAT_EQ(p.Blend, 0.2f);  // the blend still rises at the full rate

  // The fractional update knows no water.
  p.UpdateScaled(2);
  EXPECT_FLOAT_EQ(p.Y, 570.2f);
  EXPECT_FLOAT_EQ(p.Blend, 0.4f);
}

TEST(Particle, BlendsTowardTheTargetVelocity) {
  Particle p;
  p.X = 100;
  p.Y = 100;
  p.SetVelocity(2, 0);
  p.SetTargetVelocity(0, -1);
  p.SetBlendRate(0.25f);
  // The blend is applied first and raised afterwards. Update 1 moves by the full start velocity
  // (2, 0), update 2 at blend 0.25 by (1.5, -0.25), and from update 5 on only the target velocity
  // (0, -1) counts. The sixth row shows the blend held at 1.
  const float expected[][2] = {{102, 100},   {103.5f, 99.75f}, {104.5f, 99.25f},
                               {105, 98.5f}, {105, 97.5f},     {105, 96.5f}};
  for (const auto& at : expected) {
    p.Update();
    EXPECT_FLOAT_EQ(p.X, at[0]);
    EXPECT_FLOAT_EQ(p.Y, at[1]);
  }
  EXPECT_EQ(p.Blend, 1);
  EXPECT_EQ(p.CurrentVelocityY(), -1);
}

TEST(Particle, BouncesOffTheSideWallsAtHalfSpeed) {
  auto image = Strip(1);
  struct Case {
    float x, vx, tvx;
    float wantX, wantVx, wantTvx;
  } cases[] = {
      {17, -3, -1, 16, 1.5f, 0.5f},
      {17, -3, 2, 16, 1.5f, 1},
      {646, 4, 2, 648, -2, -1},
      {300, -3, -1, 297, -3, -1},
  };
  for (const Case& c : cases) {
    Particle p;
    p.SetImage(image.get());
    p.X = c.x;
    p.Y = 100;
    p.SetVelocity(c.vx, 0);
    p.SetTargetVelocity(c.tvx, 0);
    // A zero rate keeps the blend at its start, so only the first velocity moves the particle.
    p.SetBlendRate(0);
    p.SetWallBounce(true);
    p.Update();
    EXPECT_FLOAT_EQ(p.X, c.wantX) << "from " << c.x;
    EXPECT_FLOAT_EQ(p.VelX, c.wantVx) << "from " << c.x;
    EXPECT_FLOAT_EQ(p.TargetVelX, c.wantTvx) << "from " << c.x;
  }
  Particle free;
  free.X = 17;
  free.SetVelocity(-3, 0);
  free.Update();
  EXPECT_FLOAT_EQ(free.X, 14);  // without bouncing it passes the wall
}

TEST(Particle, HomesOnAMovingPointAtItsRate) {
  float targetX = 100, targetY = 40;  // outlives the particle
  Particle p;
  p.X = 100;
  p.Y = 0;
  p.SetHomingTarget(&targetX, &targetY);
  // When homing, the blend rate is the distance covered per update, and the velocity fields hold
  // just the unit direction.
  p.SetBlendRate(4);
  p.Update();
  EXPECT_FLOAT_EQ(p.Y, 4);
  EXPECT_FLOAT_EQ(p.VelY, 1);
  // The particle keeps the addresses and reads them at each update, so changing the variables
  // turns it at once. From (100, 4) toward (400, 4) the direction is (1, 0); the scaled update
  // then covers 2.5 x 4 = 10 pixels.
  targetX = 400;
  targetY = 4;
  p.Update();
  EXPECT_FLOAT_EQ(p.X, 104);
  EXPECT_FLOAT_EQ(p.VelX, 1);
  EXPECT_FLOAT_EQ(p.VelY, 0);
  p.UpdateScaled(2.5f);
  EXPECT_FLOAT_EQ(p.X, 114);

  // On the point itself it stands still and lives on.
  Particle still;
  still.SetHomingTarget(Moss::kChainBallDockTarget);
  still.X = Moss::kChainBallDockTarget.X;
  still.Y = Moss::kChainBallDockTarget.Y;
  // This velocity must be overwritten with zero. At the target the distance is 0, so a direction
  // found by dividing by it would not be a number.
  still.SetVelocity(3, 3);
  for (int i = 0; i < 1000; ++i) ASSERT_FALSE(still.Update());
  EXPECT_EQ(still.X, 726);
  EXPECT_EQ(still.Y, 321);
  EXPECT_EQ(still.VelX, 0);
  EXPECT_EQ(still.VelY, 0);
}

TEST(Particle, FrozenParticleStaysButAgesAndScaledMotionDoesNotAge) {
  auto image = Strip(4);
  Particle p = Made(image.get(), 4, 2, 0, 0);
  const float x = p.X, y = p.Y;
  for (int i = 0; i < 3; ++i) p.Update(true);
  EXPECT_EQ(p.X, x);
  EXPECT_EQ(p.Y, y);
  EXPECT_EQ(p.Frame, 1);
  // Four cels with a delay of 2 give a fade step of 1/8, and three frozen updates take three of
  // them. The cel has changed once, in update 2.
  EXPECT_FLOAT_EQ(p.Alpha, 1 - 3.0f / 8);

  Particle q = Made(image.get(), 4, 2, 0, 0);
  q.SetGlow(image.get(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(q.UpdateScaled(1.5f));
  EXPECT_FLOAT_EQ(q.X, x + 7.5f);
  EXPECT_EQ(q.Frame, 0);
  EXPECT_EQ(q.Alpha, 1);
  EXPECT_EQ(q.GlowAlpha, 0);
}

TEST(Particle, GlowPulsesBetweenItsBoundsAndSitsCentred) {
  auto cel = Strip(4);  // 8 x 6 cels
  MemoryImage glow(40, 20);
  glow.SetCelGrid(2, 1);  // 20 x 20 glow cels
  Particle p;
  p.SetImage(cel.get());
  p.SetGlow(&glow, 100);
  // Centring takes half the size difference: (8 - 20) / 2 = -6 and (6 - 20) / 2 = -7.
  EXPECT_EQ(p.GlowOffsetX, -6);
  EXPECT_EQ(p.GlowOffsetY, -7);
  // The step turns round when a bound is hit: 200 + 100 is held at 255 and 55 - 100 at 0. The
  // frozen update does not stop the pulse.
  const int expected[][2] = {{100, 100}, {200, 100}, {255, -100}, {155, -100},
                             {55, -100}, {0, 100},   {100, 100}};
  for (const auto& e : expected) {
    p.Update(true);
    EXPECT_EQ(p.GlowAlpha, e[0]);
    EXPECT_EQ(p.GlowStep, e[1]);
  }
  // Reset keeps the glow offsets.
  p.Reset();
  EXPECT_EQ(p.GlowImage, nullptr);
  EXPECT_EQ(p.GlowOffsetX, -6);
  EXPECT_EQ(p.GlowOffsetY, -7);
  EXPECT_EQ(p.LiveLeft, 0);
  EXPECT_EQ(p.Rate, 0.005f);
}

TEST(Particle, RandomFrameDrawsOnceModuloTheCels) {
  auto image = Strip(3);
  for (int cels : {3, 0}) {
    Moss::RandomGenerator expected(99);
    Moss::SRand(99);
    Particle p;
    if (cels > 0) p.SetImage(image.get());
    p.RandomFrame();
    // Without cels the number is still drawn but thrown away and the frame is 0, so nothing is
    // taken modulo zero. The comma expression advances the reference generator likewise, and equal
    // states then prove that exactly one draw took place.
    EXPECT_EQ(p.Frame, cels > 0 ? expected.Next() % 3 : (expected.Next(), 0));
    EXPECT_EQ(Moss::GameRandom().State(), expected.State());
  }
}

// Drawing, onto an opaque black 32 x 32 target.
class ParticleDraw : public testing::Test {
 protected:
  ParticleDraw() : target(32, 32) { target.Clear(0xff000000); }
  Moss::Color At(int x, int y) const { return target.GetColor(x, y); }

  MemoryImage target;
};

TEST_F(ParticleDraw, TintedFadingCelIsDrawnThroughThePen) {
  auto image = Strip(2, 1, 0xffffffff);
  // Black on the black target stays black, while cel 0 would show the tint in its corner. That
  // tells the two cels apart.
  image->SetPixel(8, 0, 0xff000000);  // marks the second cel
  Particle p;
  p.SetImage(image.get());
  p.X = 4.9f;
  p.Y = 3.2f;
  p.SetAnimMode(3);
  p.SetTint(200, 100, 0);
  p.Alpha = 0.5f;
  p.SetFrame(1);
  Moss::Graphics g(target);
  // The position is cut to whole pixels, (4, 3), and alpha 0.5 becomes 127.
  p.Draw(g);
  EXPECT_EQ(At(4, 3), Moss::Color(0, 0, 0));  // the marked pixel of cel 1
  // Pen (200, 100, 0, 127) over black.
  EXPECT_EQ(At(5, 3), Moss::Color(100, 50, 0));
  EXPECT_EQ(At(3, 3), Moss::Color(0, 0, 0));
  EXPECT_EQ(At(12, 9), Moss::Color(0, 0, 0));
  EXPECT_FALSE(g.IsTintingImages());
  EXPECT_EQ(g.CurrentBlendMode(), Moss::kBlendNormal);
}

TEST_F(ParticleDraw, AdditiveGlowAndOutOfRangeCels) {
  target.Clear(0xff404040);
  auto image = Strip(1, 1, 0xff202020);
  MemoryImage glow(4, 4);
  glow.Clear(0xffffffff);
  Particle p;
  p.SetImage(image.get());
  p.SetAdditive(true);
  p.SetGlow(&glow, 100);
  p.X = 0;
  p.Y = 0;
  p.Update(true);  // glow alpha 100
  Moss::Graphics g(target);
  p.Draw(g);
  EXPECT_EQ(At(0, 0), Moss::Color(0x60, 0x60, 0x60));  // cel added
  // The glow starts at ((8 - 4) / 2, (6 - 4) / 2) and is added too: white at alpha 100 contributes
  // 0x64, and 0x60 + 0x64 = 0xc4. Pixel (6, 5) is the first one beyond the glow that the cel still
  // covers.
  EXPECT_EQ(At(2, 1), Moss::Color(0xc4, 0xc4, 0xc4));  // plus the glow at (2, 1)
  EXPECT_EQ(At(6, 5), Moss::Color(0x60, 0x60, 0x60));
  EXPECT_EQ(At(8, 0), Moss::Color(0x40, 0x40, 0x40));
  EXPECT_EQ(g.CurrentBlendMode(), Moss::kBlendNormal);
  EXPECT_FALSE(g.IsTintingImages());

  // A cel past the picture's grid reads nothing outside it; dead particles draw nothing.
  target.Clear(0xff000000);
  Particle stray;
  stray.SetImage(image.get());
  stray.SetFrame(7);
  stray.Draw(g);
  stray.SetFrame(-3);
  stray.Draw(g);
  Particle dead;
  dead.SetImage(image.get());
  dead.Dead = true;
  dead.Draw(g);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(At(x, y), Moss::Color(0, 0, 0)) << x << ", " << y;
}

}  // namespace
