#include <gtest/gtest.h>

#include "framework/Random.h"
#include "tests/game/BrickWorld.h"

namespace {

using Moss::BallSpot;
using Moss::BonusKind;
using Moss::Sfx;

class BrickMotion : public MossTest::BrickWorld {};

TEST_F(BrickMotion, PathBricksWaitForASignalThenEaseIn) {
  const int slow = Add(kPlain, 100, 100);
  AddPath(slow, {{100, 100}, {200, 100}}, 0);
  const int fast = Add(kRing, 100, 200);  // 0x80 starts every segment at full speed
  AddPath(fast, {{100, 200}, {200, 200}}, 1);
  Build();
  Tick(1);
  EXPECT_EQ(B(fast).GetX(), 101);  // full speed at once: 1 pixel a tick
  Tick(99);
  EXPECT_EQ(B(slow).GetX(), 100);
  B(slow).Signal(3, 0);  // speed 2
  EXPECT_FLOAT_EQ(B(slow).Speed, 2);
  Tick(1);
  EXPECT_FLOAT_EQ(B(slow).FullStep, 0.02f);
  EXPECT_FLOAT_EQ(B(slow).Step, 0.0001f);
  EXPECT_NEAR(B(slow).GetX(), 100.01f, 1e-4);
  Tick(99);
  EXPECT_NEAR(B(slow).Step, B(slow).FullStep / 2, 1e-6);  // half speed after 100 ticks
  B(slow).Signal(4, 0);                                   // a moving brick keeps its speed
  EXPECT_FLOAT_EQ(B(slow).Speed, 2);
  B(slow).Signal(6, 0);
  EXPECT_FLOAT_EQ(B(slow).Speed, 0);
}

TEST_F(BrickMotion, OneWayTripsAndMoveOnce) {
  const int coin = Add(kPlain, 100, 100, -1, 0, BonusKind::Coin);
  AddPath(coin, {{100, 100}, {110, 100}}, 1);
  mLevel.Records[coin].OneWay = true;
  const int plain = Add(kPlain, 100, 200);
  AddPath(plain, {{100, 200}, {110, 200}}, 1);
  mLevel.Records[plain].OneWay = true;
  const int once = Add(kPlain, 100, 300);
  AddPath(once, {{100, 300}, {110, 300}, {120, 300}}, 0);
  Build();
  B(once).Signal(Moss::BrickSignal::kMoveOnce, 0);
  Tick(2000);
  // A one-way brick with a bonus breaks by itself at the end and lets its coin fall.
  EXPECT_EQ(B(coin).HitPoints, 0);
  ASSERT_FALSE(Bonuses().empty());
  EXPECT_EQ(Bonuses()[0].Kind, BonusKind::Coin);
  // Without a bonus it just stops on the last point, and a move-once signal cannot restart it.
  EXPECT_EQ(B(plain).HitPoints, 2);
  EXPECT_EQ(B(plain).GetX(), 110);
  EXPECT_EQ(B(plain).Speed, 0);
  B(plain).Signal(Moss::BrickSignal::kMoveOnce, 0);
  EXPECT_EQ(B(plain).Speed, 0);
  // Move once goes to the next point and stops there.
  EXPECT_EQ(B(once).GetX(), 110);
  EXPECT_EQ(B(once).Speed, 0);
  EXPECT_FALSE(B(once).MovedOnce);
}

TEST_F(BrickMotion, ABallInTheWayStopsTheBrickUntilItLeaves) {
  const int mover = Add(kPlain, 100, 100);
  AddPath(mover, {{100, 100}, {300, 100}}, 2);
  mLevel.Records[mover].OneWay = true;
  Build();
  BallSpot ball;
  ball.Active = true;
  ball.X = 160;
  ball.Y = 110;
  ball.Radius = 8;
  Tick(400, &ball, 1);
  const float stopped = B(mover).GetX();
  EXPECT_LT(stopped + 40 + 10, ball.X - ball.Radius + 1);
  EXPECT_EQ(B(mover).Step, 0);
  ball.Active = false;
  Tick(1, &ball, 1);
  EXPECT_GT(B(mover).GetX(), stopped);
  EXPECT_LT(B(mover).GetX() - stopped, 0.02f);  // easing in again
  // A holder in the way breaks and blocks the brick too.
  Moss::BonusHolder& holder = mManager.Holders()[0];
  holder.Setup(BonusKind::PointsSmall, nullptr, B(mover).GetX() + 40, 100);
  holder.X = B(mover).GetX() + 40;
  holder.Y = 100;
  holder.Width = holder.Height = 20;
  const float x = B(mover).GetX();
  Tick(1, &ball, 1);
  EXPECT_EQ(B(mover).GetX(), x);
  EXPECT_FALSE(holder.InUse());
}

// A move-once trip that a ball blocks: on the update that would reach the point the trip is over
// (it stops just short, its speed and flag cleared); before that the brick only waits.
TEST_F(BrickMotion, AMoveOnceBrickBlockedByABall) {
  struct Case {
    const char* name;
    float pathEnd;  // the next point's x; the ring type takes its full step at once (1.5)
    bool ballInTheWay;
    float x, speed;
    bool movedOnce;
  };
  const Case cases[] = {
      {"reaches its point", 101, false, 101, 0, false},
      {"blocked as it reaches its point stops short", 101, true, 100, 0, false},
      {"blocked on the way waits to go on", 200, true, 100, 1.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mLevel = {};
    const int once = Add(kRing, 100, 300);
    AddPath(once, {{100, 300}, {c.pathEnd, 300}}, 0);
    Build();
    B(once).Signal(Moss::BrickSignal::kMoveOnce, 0);
    BallSpot ball;
    ball.Active = c.ballInTheWay;
    ball.X = B(once).CentreX();
    ball.Y = B(once).CentreY();
    ball.Radius = 8;
    Tick(1, &ball, 1);
    ball.Active = false;
    if (c.speed == 0) Tick(100, &ball, 1);  // and it stays there
    EXPECT_EQ(B(once).GetX(), c.x);
    EXPECT_EQ(B(once).Speed, c.speed);
    EXPECT_EQ(B(once).MovedOnce, c.movedOnce);
  }
}

TEST_F(BrickMotion, SwitchesFollowTheirLinkedBrick) {
  Add(kUnlock, 100, 100, 1, Moss::BrickSignal::kDestroy);
  Add(kPlain, 200, 100);
  Add(kLever, 100, 200, 3, Moss::BrickSignal::kMoveOnce);
  const int door = Add(kPlain, 200, 200);
  AddPath(door, {{200, 200}, {210, 200}, {200, 200}}, 0);
  Build();
  B(1).HitPoints = 0;
  Tick(1);
  EXPECT_EQ(B(0).HitPoints, 1);  // its brick is gone: the switch shows disarmed
  B(2).Hit(0, 0, 0, 1, 1, false, true, true);
  Tick(1);
  EXPECT_EQ(B(2).HitPoints, 1);  // the door moves
  mHost.Sounds.clear();
  Tick(100);
  EXPECT_EQ(B(door).Speed, 0);
  EXPECT_EQ(B(2).HitPoints, 2);  // the door stands: the lever is ready again
  EXPECT_EQ(mHost.Sounds, std::vector<Sfx>{Sfx::Switch});
}

TEST_F(BrickMotion, DevilDropsItsBonusWhileABallFlies) {
  Moss::SRand(11);
  Add(kDevil, 100, 100);
  Build();
  const int first = B(0).Timer;
  EXPECT_GE(first, 200);
  EXPECT_LT(first, 600);
  BallSpot held;
  held.Active = true;
  held.OnBat = true;
  mHost.Level = 2;
  Tick(first, &held, 1);
  EXPECT_TRUE(Bonuses().empty());
  const int next = B(0).Timer;
  EXPECT_GE(next, 150);
  EXPECT_LT(next, 400);
  BallSpot flying;
  flying.Active = true;
  Tick(next, &flying, 1);
  ASSERT_EQ(Bonuses().size(), 1u);
  EXPECT_EQ(Bonuses()[0].Kind, BonusKind::DevilDrop);
  EXPECT_FLOAT_EQ(Bonuses()[0].X, B(0).CentreX() + 1);
  EXPECT_FLOAT_EQ(Bonuses()[0].Y, B(0).GetY() + 44);
}

}  // namespace

namespace {

class BrickExplosion : public MossTest::BrickWorld {};

// Nearer bricks break sooner; the centre itself still waits the default 20 ticks.
TEST_F(BrickExplosion, BricksBreakInTurnByDistance) {
  const int near = Add(kSolid, 192, 90);    // centre 12 away
  const int centre = Add(kSolid, 183, 90);  // 3 away
  const int far = Add(kSolid, 240, 90);     // 60 away
  const int out = Add(kSolid, 280, 90);     // 100 away
  const int stone = Add(kForcedOnly, 192, 90);
  Build();
  mManager.ExplodeAt(200, 100, 75);
  struct Case {
    int brick, ticks;
  };
  for (const Case& c : {Case{near, 3}, Case{centre, 20}, Case{far, 35}}) {
    SCOPED_TRACE(c.brick);
    EXPECT_EQ(B(c.brick).SignalDelay, c.ticks);
  }
  EXPECT_EQ(B(out).SignalDelay, 0);
  EXPECT_EQ(B(stone).SignalDelay, 0);
  Tick(2);
  EXPECT_EQ(B(near).HitPoints, 1);
  Tick(1);
  EXPECT_EQ(B(near).HitPoints, 0);
}

}  // namespace
