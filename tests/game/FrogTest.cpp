#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/assets/GameAssets.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "game/Ball.h"
#include "game/Brick.h"
#include "game/BrickManager.h"
#include "game/Frog.h"
#include "game/LevelFile.h"
#include "tests/game/BrickFixtures.h"

namespace {

using Moss::FrogKind;
using Moss::Sfx;
// A frog at (100, 100): its mouth centre is (120, 129) and its mouth box 105..134 x 120..135.
constexpr float kMouthX = 120, kMouthY = 129;
constexpr Sfx kSpit = Sfx::FrogSpit, kTeleport = Sfx::FrogTeleport;

class FrogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Moss::SRand(11);
    for (Moss::Ball& ball : mBalls) {
      ball.Speed = ball.TargetSpeed = 4;
      ball.X = 600, ball.Y = 500;  // far away
    }
  }

  void Make(FrogKind kind, float secondX = 100, float secondY = 0, Moss::Brick* brick = nullptr) {
    mFrog.Init(kind, 100, 100, secondX, secondY, brick);
    mFrog.Manager = &mManager;
  }
  // Ball 0 enters play touching the mouth box, flying right.
  Moss::Ball& Offer(float x = 100, float y = 125) {
    Moss::Ball& ball = mBalls[0];
    ball.Active = true;
    ball.Moving = true;
    ball.FrogCooldown = 0;
    ball.X = x, ball.Y = y;
    ball.DirX = 1, ball.DirY = 0;
    return ball;
  }
  // Ticks until the frog lets the ball go; returns the number of ticks, -1 when it never does.
  int TicksToSpit(int limit = 400) {
    for (int t = 1; t <= limit; ++t) {
      mFrog.Update(mBalls);
      if (mBalls[0].Moving && mFrog.CaughtBall == -1) return t;
    }
    return -1;
  }

  // Frogs of the given kinds, all at (100, 100), read into the manager as a level.
  void BuildFrogLevel(std::initializer_list<FrogKind> kinds) {
    Moss::LevelFile level;
    for (FrogKind kind : kinds) {
      Moss::LevelRecord r;
      r.Type = -static_cast<int>(kind) - 1;  // as the level file writes a frog
      r.X = r.Y = r.X2 = 100 - Moss::kLevelOffset;
      r.HasSecondPoint = true;
      level.Records.push_back(r);
    }
    std::string error;
    ASSERT_TRUE(mManager.BuildLevel(level, 1, true, error)) << error;
  }

  MossTest::RecordingHost mHost;
  Moss::BrickManager mManager{&mHost};
  Moss::Ball mBalls[3];
  Moss::Frog mFrog;
};

TEST_F(FrogTest, CatchSwallowHoldAndSpitTakeTheirTicks) {
  Make(FrogKind::Yellow, 100, 0);  // aims straight up
  // Centre offset (-20, -4) from the mouth: the pull covers it in ceil(20.4 / 4) = 6 ticks.
  Moss::Ball& ball = Offer(100, 125);
  mFrog.Update(mBalls);
  ASSERT_EQ(mFrog.CaughtBall, 0);
  EXPECT_FALSE(ball.Moving);
  EXPECT_EQ(ball.X, 100);  // the catching tick does not move it yet
  mFrog.Update(mBalls);
  const float pull = 1 - 4 / std::sqrt(416.0f);
  EXPECT_FLOAT_EQ(ball.X, kMouthX - 20 * pull);
  EXPECT_FLOAT_EQ(ball.Y, kMouthY - 4 * pull);
  EXPECT_TRUE(mFrog.MouthOpen);
  // 5 more pulling ticks, then 27 of holding on the mouth centre.
  EXPECT_EQ(TicksToSpit(), 5 + 27);
  EXPECT_EQ(ball.X, kMouthX);
  EXPECT_EQ(ball.Y, kMouthY);
  EXPECT_EQ(ball.FrogCooldown, 150);
  EXPECT_EQ(mFrog.HoldTimer, 100);
  EXPECT_EQ(mHost.Sounds, std::vector<Sfx>({kSpit}));
  EXPECT_EQ(mHost.SoundX, std::vector<int>({100}));
}

TEST_F(FrogTest, YellowAlternatesAimAndRandomSpits) {
  Make(FrogKind::Yellow, 160, 180);  // aim (0.6, 0.8)
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Moss::Ball& ball = Offer();
    Moss::SRand(100 + round);
    const int a = Moss::Rand() % 360;
    Moss::SRand(100 + round);
    ASSERT_GT(TicksToSpit(), 0);
    if (round == 1) {
      EXPECT_FLOAT_EQ(ball.DirX, Moss::GameAssets::Angles.Cos[a]);
      EXPECT_FLOAT_EQ(ball.DirY, Moss::GameAssets::Angles.Sin[a]);
    } else {
      EXPECT_FLOAT_EQ(ball.DirX, 0.6f);
      EXPECT_FLOAT_EQ(ball.DirY, 0.8f);
    }
  }
  EXPECT_EQ(mHost.Sounds, std::vector<Sfx>({kSpit, kSpit, kSpit}));
}

TEST_F(FrogTest, RedSpitsAtRandomEveryTime) {
  Make(FrogKind::Red);
  for (int round = 0; round < 2; ++round) {
    Moss::Ball& ball = Offer();
    Moss::SRand(40 + round);
    const int a = Moss::Rand() % 360;
    Moss::SRand(40 + round);
    ASSERT_GT(TicksToSpit(), 0);
    EXPECT_FLOAT_EQ(ball.DirX, Moss::GameAssets::Angles.Cos[a]) << round;
    EXPECT_FLOAT_EQ(ball.DirY, Moss::GameAssets::Angles.Sin[a]) << round;
  }
}

TEST_F(FrogTest, GreenTeleportsKeepingTheDirection) {
  Make(FrogKind::Green, 400, 300);  // teleport point (420, 329)
  Moss::Ball& ball = Offer();
  ball.DirX = 0.6f, ball.DirY = -0.8f;
  const int particles = mManager.NextParticle();
  // The catch itself turns the ball a little toward the mouth: that is the direction it keeps.
  mFrog.Update(mBalls);
  const float dx = ball.DirX, dy = ball.DirY;
  ASSERT_GT(TicksToSpit(), 0);
  EXPECT_EQ(ball.X, 420);
  EXPECT_EQ(ball.Y, 329);
  EXPECT_EQ(ball.DirX, dx);
  EXPECT_EQ(ball.DirY, dy);
  EXPECT_EQ(mHost.Sounds, std::vector<Sfx>({kSpit, kTeleport}));
  EXPECT_EQ(mManager.NextParticle(), particles + 16);  // two rings of eight puffs
}

TEST_F(FrogTest, SpatBallsAreLeftAloneWhileCoolingDown) {
  Make(FrogKind::Yellow);
  Moss::Ball& ball = Offer();
  ball.FrogCooldown = 150;
  mFrog.Update(mBalls);
  EXPECT_EQ(mFrog.CaughtBall, -1);
  EXPECT_FALSE(mFrog.MouthOpen);
  EXPECT_EQ(ball.DirX, 1);
  ball.FrogCooldown = 0;
  mFrog.Update(mBalls);
  EXPECT_EQ(mFrog.CaughtBall, 0);
}

TEST_F(FrogTest, GravityGivesUpAfter99TicksUntilTheBallLeavesOrChangesSpeed) {
  Make(FrogKind::Yellow);
  // 50 pixels right of the mouth: inside the pull circle, outside the mouth box.
  Moss::Ball& ball = Offer(kMouthX + 50, kMouthY);
  ball.DirX = 0, ball.DirY = -1;
  for (int t = 0; t < 99; ++t) mFrog.Update(mBalls);
  EXPECT_EQ(mFrog.GravityTimers[0], 99);
  EXPECT_LT(ball.DirX, 0);  // turned toward the mouth
  EXPECT_NEAR(ball.DirX * ball.DirX + ball.DirY * ball.DirY, 1, 1e-5);
  EXPECT_TRUE(mFrog.MouthOpen);

  ball.DirX = 0, ball.DirY = -1;
  for (int t = 0; t < 5; ++t) mFrog.Update(mBalls);
  EXPECT_EQ(ball.DirX, 0);
  EXPECT_EQ(ball.DirY, -1);
  EXPECT_FALSE(mFrog.MouthOpen);

  struct Case {
    const char* name;
    float x, speed;
  } cases[] = {{"left the circle", kMouthX + 81, 4}, {"speed changing", kMouthX + 50, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mFrog.GravityTimers[0] = 120;
    ball.X = c.x;
    ball.Speed = c.speed;
    mFrog.Update(mBalls);
    EXPECT_EQ(mFrog.GravityTimers[0], 0);
    ball.X = kMouthX + 50, ball.Speed = 4;
    mFrog.Update(mBalls);
    EXPECT_EQ(mFrog.GravityTimers[0], 1);
    EXPECT_LT(ball.DirX, 0);
    ball.DirX = 0, ball.DirY = -1;
  }
}

TEST_F(FrogTest, SlowBallsAreSwallowedAPixelATick) {
  Make(FrogKind::Yellow);
  Moss::Ball& ball = Offer(kMouthX - 4, kMouthY);  // 4 pixels from the mouth centre
  ball.Speed = ball.TargetSpeed = 0.25f;
  mFrog.Update(mBalls);
  ASSERT_EQ(mFrog.CaughtBall, 0);
  for (int t = 1; t <= 3; ++t) {
    mFrog.Update(mBalls);
    EXPECT_FLOAT_EQ(ball.X, kMouthX - 4 + t) << t;
    EXPECT_EQ(ball.Y, kMouthY) << t;
    EXPECT_EQ(mFrog.Phase, 0);
  }
  mFrog.Update(mBalls);
  EXPECT_EQ(mFrog.Phase, 1);
  EXPECT_EQ(ball.X, kMouthX);
}

TEST_F(FrogTest, ABallCaughtOnTheMouthCentreIsSwallowedAtOnce) {
  Make(FrogKind::Yellow);
  Moss::Ball& ball = Offer(kMouthX, kMouthY);
  mFrog.Update(mBalls);
  ASSERT_EQ(mFrog.CaughtBall, 0);
  mFrog.Update(mBalls);
  EXPECT_EQ(mFrog.Phase, 1);
  EXPECT_EQ(ball.X, kMouthX);
  EXPECT_EQ(ball.Y, kMouthY);
}

TEST_F(FrogTest, AFrogWhoseBrickGoesSpitsItsBallThenStops) {
  Moss::BrickType plain, toggle;
  toggle.Flags = Moss::BrickFlags::kSwitch;
  struct Case {
    const char* name;
    Moss::BrickType* type;
    int hitPoints;
    bool stops;
  } cases[] = {{"destroyed", &plain, 0, true},
               {"switch down to 1", &toggle, 1, true},
               {"plain at 1", &plain, 1, false},
               {"switch at 2", &toggle, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Moss::Brick brick;
    brick.Type = c.type;
    brick.HitPoints = 3;
    Make(FrogKind::Red, 0, 0, &brick);
    Moss::Ball& ball = Offer();
    mFrog.Update(mBalls);
    ASSERT_EQ(mFrog.CaughtBall, 0);
    brick.HitPoints = c.hitPoints;
    EXPECT_GT(TicksToSpit(), 0);
    EXPECT_TRUE(ball.Moving);
    mFrog.Update(mBalls);
    EXPECT_EQ(mFrog.Active, !c.stops);
  }
}

TEST_F(FrogTest, ABallTakenOutOfPlayInTheMouthIsLetGo) {
  Make(FrogKind::Yellow);
  Moss::Ball& ball = Offer();
  mFrog.Update(mBalls);
  ASSERT_EQ(mFrog.CaughtBall, 0);
  ball = Moss::Ball();  // a lost life puts it back on the bat
  ball.Active = true, ball.OnBat = 1, ball.X = 400, ball.Y = 560;
  mFrog.Update(mBalls);
  EXPECT_EQ(mFrog.CaughtBall, -1);
  EXPECT_EQ(ball.X, 400);
  EXPECT_TRUE(ball.Moving);
}

TEST_F(FrogTest, TheManagerUpdatesOnlyActiveFrogsWithTheBoardsBalls) {
  BuildFrogLevel({FrogKind::Yellow, FrogKind::Red});
  ASSERT_EQ(mManager.FrogCount(), 2);
  mManager.Frogs()[1].Active = false;
  Offer();
  mManager.Update(nullptr, 0, false);  // no balls handed over yet: nothing happens
  EXPECT_EQ(mManager.Frogs()[0].CaughtBall, -1);
  mManager.SetFrogBalls(mBalls);
  mManager.Update(nullptr, 0, false);
  EXPECT_EQ(mManager.Frogs()[0].CaughtBall, 0);
  EXPECT_EQ(mManager.Frogs()[1].CaughtBall, -1);
}

// The open mouth shows the frog's own colour, the closed one is shared; an inactive frog keeps
// its mouth closed.
TEST_F(FrogTest, DrawsTheMouthPictureAtTheWholePixel) {
  Moss::MemoryImage pictures[4] = {Moss::MemoryImage(2, 2), Moss::MemoryImage(2, 2),
                                   Moss::MemoryImage(2, 2), Moss::MemoryImage(2, 2)};
  const uint32_t colours[4] = {0xffffff00, 0xffff0000, 0xff00ff00, 0xff808080};
  for (int i = 0; i < 4; ++i) pictures[i].Clear(colours[i]);
  for (int i = 0; i < 3; ++i) mHost.Pictures->FrogImages.OpenMouth[i] = &pictures[i];
  mHost.Pictures->FrogImages.Closed = &pictures[3];
  struct Case {
    FrogKind kind;
    bool open;
    uint32_t shown;
  } cases[] = {{FrogKind::Yellow, true, colours[0]},
               {FrogKind::Red, true, colours[1]},
               {FrogKind::Green, true, colours[2]},
               {FrogKind::Green, false, colours[3]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    mFrog.Init(c.kind, 3.7f, 1.2f, 0, 0, nullptr);
    mFrog.Manager = &mManager;  // its pictures come through the manager
    mFrog.MouthOpen = c.open;
    Moss::MemoryImage target(8, 6);
    Moss::Graphics g(target);
    mFrog.Draw(g);
    EXPECT_EQ(target.GetPixel(3, 1), c.shown);
    EXPECT_EQ(target.GetPixel(5, 1), 0u);
  }

  // The manager draws every frog, active or not; during the level intro with its alpha.
  BuildFrogLevel({FrogKind::Red});
  mManager.Frogs()[0].Active = false;
  mManager.StartLevelIntro();
  for (unsigned char alpha : {0, 255}) {
    SCOPED_TRACE(alpha);
    mManager.Frogs()[0].Alpha = alpha;
    Moss::MemoryImage target(120, 120);
    Moss::Graphics g(target);
    mManager.Draw(g, true);
    EXPECT_EQ(target.GetPixel(100, 100), alpha == 0 ? 0u : colours[3]);
  }
  mManager.EndLevelIntro();
  Moss::MemoryImage target(120, 120);
  Moss::Graphics g(target);
  mManager.Draw(g, true);
  EXPECT_EQ(target.GetPixel(101, 101), colours[3]);
}

}  // namespace
