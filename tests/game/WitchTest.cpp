/*
 * Runs the witch who sits on a brick through her cycle of waiting, coming out and sending a spark
 * that rises, hovers, flies and bursts. Most tests build a small level, attach her to a brick and
 * tick the brick manager until she reaches a state, then check the spark, the sounds and the
 * particles. Some set her state by hand to reach one exact tick. A restoring spark follows a path
 * to a destroyed brick, while a chasing one steers toward a ball. The last test draws her directly
 * and reads back pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "game/Witch.h"
#include "tests/game/BrickWorld.h"

namespace {

using Moss::Sfx;
using Moss::Witch;
using Moss::WitchKind;

constexpr Sfx kSparkUp = Sfx::WitchSparkUp, kSparkPoff = Sfx::WitchSparkPoff,
              kLaugh = Sfx::WitchLaugh;

class WitchTest : public MossTest::BrickWorld {
 public:
  void SetUp() override {
    BrickWorld::SetUp();
    // Two cels of 4 by 4 stand for both particle pictures, so sparkles have a sheet to use while
    // the manager runs.
    mSparkle.SetCelGrid(2, 1);
    mHost.Pictures->WitchImages.Particle = mHost.Pictures->WitchImages.SmallParticle = &mSparkle;
  }

  // Her brick at (100, 100); call after Build.
  Witch& Attach(int home, WitchKind kind) {
    // This is the manager's own first witch, so a second call in one level takes over the same
    // one.
    Witch& w = mManager.Witches()[0];
    w.Attach(&B(home), kind);
    return w;
  }
  // Ticks the manager until the witch reaches the state; returns the ticks taken (-1: never).
  int TickUntil(const Witch& w, int state, int maxTicks = 5000) {
    for (int t = 1; t <= maxTicks; ++t) {
      // The ball list is read afresh each tick, so a test can move or add balls between calls. The
      // state is checked only after a tick, so the result is at least 1 when the state is reached.
      mManager.Update(mHost.Balls.data(), static_cast<int>(mHost.Balls.size()), false);
      if (w.State == state) return t;
    }
    return -1;
  }
  int ParticlesAdded(int before) const {
    // The next index wraps round a ring: from 4 before the end to 12 is still 16 added. A full lap
    // would count as 0.
    return (mManager.NextParticle() - before + Moss::BrickManager::kMaxParticles) %
           Moss::BrickManager::kMaxParticles;
  }
  static Moss::BallSpot BallAt(float x, float y) {
    Moss::BallSpot b;
    b.Active = true;
    b.X = x, b.Y = y, b.Radius = 8;
    return b;
  }

  Moss::MemoryImage mSparkle{8, 4};
};

TEST_F(WitchTest, ARestoringSparkRisesHoversAndBringsBackADestroyedBrickUnlessABallIsInTheWay) {
  for (bool ballInWay : {false, true}) {
    SCOPED_TRACE(ballInWay ? "ball in the way" : "free");
    // The level is emptied for each pass, or the bricks of the previous case would be built again.
    mLevel = {};
    const int home = Add(kSolid, 100, 100);
    const int gone = Add(kSolid, 400, 300);
    Build();
    // Knocking the brick out after Build makes it destroyed but still part of the level, which is
    // what the spark looks for.
    B(gone).HitPoints = 0;
    mHost.Balls.clear();
    Moss::SRand(11);
    Witch& w = Attach(home, WitchKind::Restoring);
    mHost.Sounds.clear();

    ASSERT_GT(TickUntil(w, Witch::kSparkRising), 0);
    EXPECT_TRUE(w.SparkOut);
    // The spark leaves 29 right of and 64 below the brick's corner at (100, 100), then rises 68
    // pixels to y 96.
    EXPECT_EQ(w.SparkX, 129);
    EXPECT_EQ(w.SparkY, 164);
    ASSERT_EQ(mHost.Sounds, std::vector<Sfx>{kSparkUp});
    EXPECT_EQ(mHost.SoundX.back(), 100);

    ASSERT_GT(TickUntil(w, Witch::kSparkFlying), 0);
    EXPECT_EQ(w.Target, &B(gone));
    EXPECT_EQ(w.SparkY, 96);  // stopped at the top of its rise
    EXPECT_GE(w.SparkGlow, 255);

    // The ball arrives only after the target is chosen, so the two cases share the same flight and
    // differ only in what happens at its end.
    if (ballInWay) mHost.Balls = {BallAt(B(gone).CentreX(), B(gone).CentreY())};
    const int flight = TickUntil(w, Witch::kWaiting);
    EXPECT_NEAR(flight, 1000, 1);  // a thousandth of the path a tick
    // The spark's position is its top left corner; its centre lies 16 further each way and lands
    // on the brick's centre.
    EXPECT_NEAR(w.SparkX, B(gone).CentreX() - 16, 0.5);
    EXPECT_NEAR(w.SparkY, B(gone).CentreY() - 16, 0.5);
    EXPECT_FALSE(w.SparkOut);
    EXPECT_TRUE(w.SparkPath.Empty());
    EXPECT_EQ(mHost.Sounds.back(), kSparkPoff);
    EXPECT_EQ(B(gone).HitPoints, ballInWay ? 0 : 1);
    EXPECT_GE(w.Timer, 300);
    EXPECT_LT(w.Timer, 600);
  }
}

TEST_F(WitchTest, ARestoringSparkWithNothingToRestoreStaysPutAndBurstsAfterAboutTwoHundredTicks) {
  const int home = Add(kSolid, 100, 100);
  Add(kSolid, 400, 300);  // standing: nothing to bring back
  Build();
  Moss::SRand(5);
  Witch& w = Attach(home, WitchKind::Restoring);
  ASSERT_GT(TickUntil(w, Witch::kSparkFlying), 0);
  // With no destroyed brick there is no target, and the spark has to burst by timeout after about
  // 200 ticks instead of the 1000 of a real flight.
  EXPECT_EQ(w.Target, nullptr);
  const float x = w.SparkX, y = w.SparkY;
  int ticks = 0;
  const int before = mManager.NextParticle();
  while (w.State == Witch::kSparkFlying && ticks < 1000) {
    mManager.Update(nullptr, 0, false);
    ++ticks;
    // The tick that bursts the spark also changes the state, so the position is held to its
    // starting value only while it is still flying.
    if (w.State == Witch::kSparkFlying) {
      ASSERT_NEAR(w.SparkX, x, 1e-3);
      ASSERT_NEAR(w.SparkY, y, 1e-3);
    }
  }
  EXPECT_NEAR(ticks, 200, 1);
  EXPECT_GE(ParticlesAdded(before), 16);  // the burst, besides any trail sparkles
}

TEST_F(WitchTest, TheWaitBetweenSparksFollowsTheDifficulty) {
  struct Case {
    int difficulty, low, high;
  };
  const Case cases[] = {{0, 700, 1100}, {1, 300, 600}, {2, 200, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    mLevel = {};
    const int home = Add(kSolid, 100, 100);
    Build();
    mHost.Level = c.difficulty;
    Moss::SRand(static_cast<unsigned>(c.difficulty) + 1);
    Witch& w = Attach(home, WitchKind::Restoring);
    // Four sparks give four random waits to hold against the range, whose upper end is exclusive.
    for (int spark = 0; spark < 4; ++spark) {
      ASSERT_GT(TickUntil(w, Witch::kSparkFlying), 0);
      ASSERT_GT(TickUntil(w, Witch::kWaiting), 0);
      EXPECT_GE(w.Timer, c.low);
      EXPECT_LT(w.Timer, c.high);
      // The whole wait passes before she comes out again.
      const int wait = w.Timer;
      // An exact match shows that the timer drops by 1 per tick and that she comes out on the tick
      // it runs out.
      EXPECT_EQ(TickUntil(w, Witch::kComingOut), wait);
    }
  }
}

TEST_F(WitchTest, AChasingSparkHeadsForTheFirstBallAndWeakensTheBallsWhereItBursts) {
  const int home = Add(kSolid, 100, 100);
  Build();
  mHost.Balls = {BallAt(0, 0), BallAt(500, 400)};
  // The first ball in the list is inactive, so the spark has to pass over it and head for the
  // second.
  mHost.Balls[0].Active = false;
  Moss::SRand(9);
  Witch& w = Attach(home, WitchKind::Chasing);
  ASSERT_GT(TickUntil(w, Witch::kSparkFlying), 0);
  // At launch the aim is the ball's centre less 32, seen from the spark's corner at (129, 96).
  // That gives dx 339 and dy 272, a heading of about (0.78, 0.63).
  const float dx = 500 - 32 - 129, dy = 400 - 32 - 96, length = std::sqrt(dx * dx + dy * dy);
  EXPECT_NEAR(w.DirX, dx / length, 1e-5);
  EXPECT_NEAR(w.DirY, dy / length, 1e-5);
  EXPECT_TRUE(w.SparkPath.Empty());

  const int flight = TickUntil(w, Witch::kWaiting);
  EXPECT_GE(flight, 500);
  ASSERT_EQ(mHost.Weakened.size(), 1u);
  EXPECT_EQ(mHost.Weakened[0].first, w.SparkX + 16);
  EXPECT_EQ(mHost.Weakened[0].second, w.SparkY + 16);
  EXPECT_FALSE(w.SparkOut);
  EXPECT_EQ(mHost.Sounds.back(), kSparkPoff);
  // Steered all the way, it ends near the ball's aim point.
  EXPECT_NEAR(w.SparkX, 484, 20);
  EXPECT_NEAR(w.SparkY, 384, 20);
}

TEST_F(WitchTest, AChasingSparkOnTheBallsAimPointNeitherSteersNorCountsDown) {
  const int home = Add(kSolid, 100, 100);
  Build();
  Moss::SRand(2);
  Witch& w = Attach(home, WitchKind::Chasing);
  // Setting the state by hand skips the rise and hover, so the spark's position, heading and timer
  // are known exactly.
  w.State = Witch::kSparkFlying;
  w.SparkOut = true;
  w.SparkX = 200, w.SparkY = 200;
  w.DirX = 1, w.DirY = 0;
  w.Timer = 10;
  // After this tick's move of 1.5 the spark sits exactly on the ball's aim point.
  const Moss::BallSpot ball = BallAt(200 + 1.5f + 16, 216);
  mManager.Update(&ball, 1, false);
  EXPECT_EQ(w.SparkX, 201.5f);
  EXPECT_EQ(w.DirX, 1);
  EXPECT_EQ(w.DirY, 0);
  // At distance zero there is no direction to steer in, and the countdown is skipped along with
  // the steering. It resumes on the next tick, once the spark has moved past.
  EXPECT_EQ(w.Timer, 10);
  mManager.Update(&ball, 1, false);
  EXPECT_EQ(w.Timer, 9);
  EXPECT_LT(w.DirX, 1);  // now past it, the ball pulls the spark back
}

TEST_F(WitchTest, AChasingSparkLaunchedStraightAtTheAimPointKeepsItsRandomHeading) {
  const int home = Add(kSolid, 100, 100);
  Build();
  Moss::SRand(4);
  Witch& w = Attach(home, WitchKind::Chasing);
  w.State = Witch::kSparkHovering;
  w.SparkOut = true;
  w.SparkX = 129, w.SparkY = 96;
  // The hover ends on this very tick. The ball's centre is 32 from the spark's corner on both
  // axes, so the launch offset is exactly (0, 0).
  w.Timer = 1;
  const Moss::BallSpot ball = BallAt(129 + 32, 96 + 32);
  mManager.Update(&ball, 1, false);
  ASSERT_EQ(w.State, Witch::kSparkFlying);
  // Normalising a zero offset would give NaN, which would then spread into the position. The
  // heading must stay a finite unit vector.
  ASSERT_TRUE(std::isfinite(w.DirX) && std::isfinite(w.DirY));
  EXPECT_NEAR(w.DirX * w.DirX + w.DirY * w.DirY, 1, 1e-4);
}

TEST_F(WitchTest, DestroyingHerBrickBurstsTheSparkAndSheLeavesWithALaughAndAFlash) {
  struct Case {
    const char* name;
    WitchKind kind;
    bool flying;
    float burstX, burstY;  // where the spark bursts
  };
  // The restorer has no spark out yet, so the burst comes from the spark's resting place beside
  // the brick, 20 right and 64 down. The chaser's bursts where it is flying.
  const Case cases[] = {{"waiting restorer", WitchKind::Restoring, false, 120, 164},
                        {"flying chaser", WitchKind::Chasing, true, 250, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mLevel = {};
    const int home = Add(kSolid, 100, 100);
    Build();
    Moss::SRand(1);
    Witch& w = Attach(home, c.kind);
    if (c.flying) {
      w.State = Witch::kSparkFlying;
      w.SparkOut = true;
      w.SparkX = c.burstX, w.SparkY = c.burstY;
      w.Timer = 100;
    }
    mHost.Sounds.clear();
    mHost.SoundX.clear();
    const int before = mManager.NextParticle();
    // The slot the next flash will take has to be read before the update that fills it.
    const int flash = mManager.NextFlashEffect();
    B(home).HitPoints = 0;
    mManager.Update(nullptr, 0, false);

    EXPECT_FALSE(w.Present);
    EXPECT_EQ(w.SparkX, c.burstX);
    EXPECT_EQ(w.SparkY, c.burstY);
    EXPECT_EQ(ParticlesAdded(before), 16);
    EXPECT_EQ(mHost.Sounds, (std::vector<Sfx>{kSparkPoff, kLaugh}));
    // The order matters in both lists: the burst sounds first at the spark's x, then the laugh at
    // the x of her brick.
    EXPECT_EQ(mHost.SoundX, (std::vector<int>{static_cast<int>(c.burstX), 100}));
    const Moss::FlashEffect& e = mManager.FlashEffects()[flash];
    EXPECT_TRUE(e.Active);
    EXPECT_EQ(e.Kind, c.kind == WitchKind::Restoring ? Moss::FlashKind::WitchGlow
                                                     : Moss::FlashKind::YellowWitchGlow);
    // The flash sits on the brick's centre cut to whole pixels, hence the cast to int and back.
    EXPECT_EQ(e.X, static_cast<float>(static_cast<int>(B(home).CentreX())));
    EXPECT_EQ(e.Y, static_cast<float>(static_cast<int>(B(home).CentreY())));
    // Gone, she no longer acts.
    mHost.Sounds.clear();
    mManager.Update(nullptr, 0, false);
    EXPECT_TRUE(mHost.Sounds.empty());
  }
}

// The witch's cel follows the coming-out table (row = kind); the spark glows additively with its
// brightness, capped at full; during the intro she fades with her alpha.
TEST_F(WitchTest, DrawsHerCelOfTheComingOutTableAndTheSparkByItsGlow) {
  Moss::MemoryImage witch(5 * 4, 2 * 4);  // 5 x 2 cels of 4 x 4, each a colour of its own
  witch.SetCelGrid(5, 2);
  for (int y = 0; y < 8; ++y) {
    // The low byte names the cel as column * 16 + row, so one pixel tells which was drawn: column
    // 3 in row 1 reads 49.
    for (int x = 0; x < 20; ++x) witch.SetPixel(x, y, 0xff000000u | (x / 4 * 16 + y / 4));
  }
  Moss::MemoryImage spark(7 * 4, 2 * 4);
  spark.SetCelGrid(7, 2);
  // A white spark over black adds exactly its glow to each channel: 100 shows as 0x64, and 300
  // stops at 255.
  spark.Clear(0xffffffff);
  mHost.Pictures->WitchImages.Witch = &witch;
  mHost.Pictures->WitchImages.Spark = &spark;
  struct Case {
    WitchKind kind;
    // The column does not simply grow with the counter: 17 shows column 4, yet 19 is back at
    // column 0.
    int celCounter, column;
    int glow;
    unsigned sparkPixel;  // over the black background
  } cases[] = {{WitchKind::Restoring, 0, 0, 0, 0},
               {WitchKind::Chasing, 8, 3, 100, 0x646464},
               {WitchKind::Restoring, 17, 4, 300, 0xffffff},
               {WitchKind::Chasing, 19, 0, 255, 0xffffff}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.celCounter);
    Witch w;
    w.SetOwner(&mManager);
    w.Present = true;
    w.X = 10, w.Y = 20;
    w.Kind = c.kind;
    w.CelCounter = c.celCounter;
    w.SparkOut = true;
    w.SparkX = 40.7f, w.SparkY = 50.2f;
    w.SparkGlow = c.glow;
    // Each case gets a fresh black target, because the additive spark would otherwise build on the
    // previous one.
    Moss::MemoryImage target(80, 80);
    target.Clear(0xff000000u);
    Moss::Graphics g(target);
    w.Draw(g);
    EXPECT_EQ(target.GetPixel(11, 21), 0xff000000u | (c.column * 16 + static_cast<int>(c.kind)));
    EXPECT_EQ(target.GetPixel(41, 51) & 0xffffff, c.sparkPixel);
  }
  Witch faded;
  faded.SetOwner(&mManager);
  faded.Alpha = 0;
  Moss::MemoryImage target(80, 80);
  target.Clear(0xff102030u);
  Moss::Graphics g(target);
  faded.Draw(g);
  EXPECT_EQ(target.GetPixel(1, 1), 0xff102030u);  // not yet faded in: nothing shows
}

}  // namespace
