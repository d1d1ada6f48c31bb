/*
 * Plays small levels of a few bricks and checks what hits and signals leave behind: hit points,
 * scores, texts, sounds, pending delays, bonuses and freed fairies. A row adds its bricks, calls
 * Build and then acts through Hit or Signal, with Tick running down any delays. The manager holds
 * the bricks, fairies and particles, while the recording host keeps what was asked of the board;
 * both start afresh for each row. A second fixture measures debris by how far the manager's
 * particle index advances.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/Random.h"
#include "game/BrickFairy.h"
#include "tests/game/BrickWorld.h"

namespace {

using Moss::BonusKind;
using Moss::Sfx;
using Moss::BrickSignal::kChainStart;
using Moss::BrickSignal::kDelayedDestroy;
using Moss::BrickSignal::kDestroy;
using Moss::BrickSignal::kMoveOnce;

class BrickHit : public MossTest::BrickWorld {
 public:
  // Aims at the brick's centre, so a row need not know the brick's size, and passes back the score
  // that Hit returns.
  int HitOnce(int i, int damage = 1, bool forced = false) {
    return B(i).Hit(B(i).CentreX(), B(i).CentreY(), 0, 1, damage, forced, true, true);
  }
  // Searches everything recorded since the row began or since Sounds was last cleared, so a row
  // that checks a second hit must clear the list first.
  bool Played(Moss::Sfx id) const {
    for (Moss::Sfx s : mHost.Sounds) {
      if (s == id) return true;
    }
    return false;
  }
};

// Each row builds a small level, acts on it and checks what the bricks did.
TEST_F(BrickHit, HitsAndSignalsFollowTheBrickRules) {
  struct Case {
    const char* name;
    std::function<void(BrickHit&)> run;
  };
  // Bricks are numbered from 0 in the order they are added. The link argument of Add is such a
  // number and may name a brick added later, or the brick itself.
  const Case cases[] = {
      {"score by difficulty on destruction",
       [](BrickHit& w) {
         const int expected[3] = {100, 200, 300};
         for (int level = 0; level < 3; ++level) {
           w.Add(kSolid, 100 + 50 * level, 100);
         }
         w.Build();
         for (int level = 0; level < 3; ++level) {
           w.mHost.Level = level;
           // Hit returns the score of the brick it destroys, and the same number floats up as
           // text. The three bricks break at difficulty 0, 1 and 2 in turn.
           EXPECT_EQ(w.HitOnce(level), expected[level]);
           EXPECT_EQ(w.mHost.Texts.back().Words, std::to_string(expected[level]));
         }
         EXPECT_TRUE(w.Played(Sfx::Crack));
         EXPECT_EQ(w.mManager.BreakableLeft(), 0);
         EXPECT_EQ(w.mHost.LevelsEnded, 1);
       }},
      {"a destroying signal pays the same score, once",
       [](BrickHit& w) {
         w.mHost.Level = 2;
         w.Add(kSolid, 100, 100);
         w.Build();
         w.B(0).Signal(kDestroy, -1);
         EXPECT_EQ(w.B(0).HitPoints, 0);
         // A signal has no hitter to return the score to, so it has to arrive through the host's
         // AddScore, and exactly once.
         EXPECT_EQ(w.mHost.Scores, std::vector<int>{300});
         EXPECT_EQ(w.mHost.Texts.back().Words, "300");
         EXPECT_EQ(w.mManager.BreakableLeft(), 0);
       }},
      {"damage: a weak hit counts only on 0x8 and 0x80 bricks",
       [](BrickHit& w) {
         w.Add(kPlain, 100, 100);
         w.Add(kBouncy, 200, 100);
         w.Add(kRing, 300, 100);
         w.Build();
         EXPECT_EQ(w.HitOnce(0, -3), 0);
         EXPECT_EQ(w.B(0).HitPoints, 2);
         // A damage of 0 still breaks this brick, and it pays 200 because a fresh host starts at
         // difficulty 1.
         EXPECT_EQ(w.HitOnce(1, 0), 200);
         EXPECT_EQ(w.B(1).HitPoints, 0);
         // The ring brick goes from 2 to 1, so a damage of 0 is raised to one point here.
         w.HitOnce(2, 0);
         EXPECT_EQ(w.B(2).HitPoints, 1);
       }},
      {"no-damage and force-only bricks",
       [](BrickHit& w) {
         w.Add(kNoDamage, 100, 100);
         w.Add(kForcedOnly, 200, 100);
         w.Build();
         w.HitOnce(0, 4);
         EXPECT_EQ(w.B(0).HitPoints, 1);
         EXPECT_TRUE(w.mHost.Sounds.empty());
         w.HitOnce(1, 4);
         EXPECT_EQ(w.B(1).HitPoints, 1);
         EXPECT_TRUE(w.Played(Sfx::Hit));
         w.HitOnce(1, 1, true);
         EXPECT_EQ(w.B(1).HitPoints, 0);
       }},
      {"a lever moves its brick once and takes no damage",
       [](BrickHit& w) {
         w.Add(kLever, 100, 100, 1, kMoveOnce);
         const int door = w.Add(kPlain, 200, 100);
         w.AddPath(door, {{200, 100}, {300, 100}}, 0);
         w.Build();
         EXPECT_EQ(w.HitOnce(0, 3), 0);
         EXPECT_EQ(w.B(0).HitPoints, 2);
         EXPECT_EQ(w.mHost.Texts.back().Words, "Move");
         EXPECT_TRUE(w.Played(Sfx::Switch));
         EXPECT_FLOAT_EQ(w.B(1).Speed, 1.5f);
         EXPECT_TRUE(w.B(1).MovedOnce);
         // With the linked brick dead the lever has nothing to move. The sounds are cleared so
         // that the list holds those of the second hit alone.
         w.B(1).HitPoints = 0;
         w.mHost.Sounds.clear();
         w.HitOnce(0);
         EXPECT_EQ(w.mHost.Sounds,
                   std::vector<Sfx>{Sfx::Hit});  // no living link: the hit sound only
       }},
      {"an unlock switch destroys its link and disarms",
       [](BrickHit& w) {
         w.Add(kUnlock, 100, 100, 1, kDestroy);
         w.Add(kPlain, 200, 100);
         w.Build();
         w.HitOnce(0);
         // The first text is read, not the last, because the linked brick's destruction adds its
         // score text after this one.
         EXPECT_EQ(w.mHost.Texts.front().Words, "Unlock");
         EXPECT_EQ(w.B(1).HitPoints, 0);
         EXPECT_EQ(w.B(0).HitPoints, 1);
         EXPECT_TRUE(w.Played(Sfx::Switch));
         w.mHost.Sounds.clear();
         w.HitOnce(0);
         // A switch at 1 hit point is disarmed: further hits neither lower it nor sound the switch
         // again.
         EXPECT_EQ(w.B(0).HitPoints, 1);
         EXPECT_EQ(w.mHost.Sounds, std::vector<Sfx>{Sfx::Hit});
       }},
      {"an unlock switch with signal 15 starts a chain",
       [](BrickHit& w) {
         w.Add(kUnlock, 100, 100, 1, kChainStart);
         w.Add(kPlain, 200, 100, 2, kDelayedDestroy);
         w.Add(kPlain, 300, 100);
         w.Build();
         w.HitOnce(0);
         // The whole chain is timed at once when it starts, 20 ticks per brick, rather than brick
         // by brick as each one breaks.
         EXPECT_EQ(w.B(1).SignalDelay, 20);
         EXPECT_EQ(w.B(2).SignalDelay, 40);
         w.Tick(19);
         EXPECT_EQ(w.B(1).HitPoints, 2);
         w.Tick(1);
         // A delayed destroy takes both hit points in the one tick when its delay runs out.
         EXPECT_EQ(w.B(1).HitPoints, 0);
         w.Tick(20);
         EXPECT_EQ(w.B(2).HitPoints, 0);
       }},
      {"a signal-only brick passes its signal and nothing else",
       [](BrickHit& w) {
         w.Add(kSignalOnly, 100, 100, 1, 3);
         const int mover = w.Add(kPlain, 200, 100);
         w.AddPath(mover, {{200, 100}, {300, 100}}, 0);
         w.Build();
         w.HitOnce(0, 4);
         EXPECT_EQ(w.B(0).HitPoints, 2);
         EXPECT_FLOAT_EQ(w.B(1).Speed, 2);
         EXPECT_TRUE(w.mHost.Sounds.empty());
       }},
      {"signal 16 waits 20 ticks unless given a longer delay",
       [](BrickHit& w) {
         for (int i = 0; i < 3; ++i) w.Add(kPlain, 100 + 50 * i, 100);
         w.Build();
         w.B(0).Signal(kDelayedDestroy, 0);
         w.B(1).Signal(kDelayedDestroy, -5);
         w.B(2).Signal(kDelayedDestroy, 45);
         EXPECT_EQ(w.B(0).SignalDelay, 20);
         EXPECT_EQ(w.B(1).SignalDelay, 20);
         EXPECT_EQ(w.B(2).SignalDelay, 45);
         // The new delay wins even though it is shorter than the 45 ticks still pending; it breaks
         // the brick on tick 30.
         w.B(2).Signal(kDelayedDestroy, 30);  // a later one replaces it
         w.Tick(29);
         EXPECT_EQ(w.B(2).HitPoints, 2);
         w.Tick(1);
         EXPECT_EQ(w.B(2).HitPoints, 0);
         EXPECT_EQ(w.B(0).HitPoints, 0);
       }},
      {"a chain skips dead bricks without using up a delay",
       [](BrickHit& w) {
         w.Add(kSolid, 100, 100, 1, kChainStart);
         w.Add(kPlain, 150, 100, 2, kDelayedDestroy);
         w.Add(kPlain, 200, 100, 3, kDelayedDestroy);
         w.Add(kPlain, 250, 100, 4, kDelayedDestroy);
         w.Add(kPlain, 300, 100, 1, kDestroy);
         w.Build();
         w.B(2).HitPoints = 0;
         // The walk still follows the dead brick's link to the next one, so the delays run 20, 40,
         // 60 over the living bricks. The last brick links back to the first, whose delay stays at
         // 20.
         w.HitOnce(0);
         EXPECT_EQ(w.B(1).SignalDelay, 20);
         EXPECT_EQ(w.B(2).SignalDelay, 0);
         EXPECT_EQ(w.B(3).SignalDelay, 40);
         EXPECT_EQ(w.B(4).SignalDelay, 60);
       }},
      {"a ring of delayed destroys ends",
       [](BrickHit& w) {
         w.Add(kSolid, 100, 100, 1, kChainStart);
         w.Add(kPlain, 150, 100, 2, kDelayedDestroy);
         w.Add(kPlain, 200, 100, 1, kDelayedDestroy);
         w.Build();
         w.HitOnce(0);
         // The ring leads back to this brick, but it is not timed a second time: its delay stays
         // 20 instead of becoming 60.
         EXPECT_EQ(w.B(1).SignalDelay, 20);
         EXPECT_EQ(w.B(2).SignalDelay, 40);
         w.Tick(60);
         EXPECT_EQ(w.B(1).HitPoints, 0);
         EXPECT_EQ(w.B(2).HitPoints, 0);
       }},
      {"a ring of signal-only bricks passing destroy ends, one point each",
       [](BrickHit& w) {
         w.Add(kSignalOnly, 100, 100, 1, kDestroy);
         w.Add(kSignalOnly, 200, 100, 2, kDestroy);
         w.Add(kSignalOnly, 300, 100, 0, kDestroy);
         w.Build();
         w.B(0).Signal(kDestroy, 0);
         // Each brick starts with 2 points and loses one. If the signal went round again, the
         // first brick would fall to 0.
         EXPECT_EQ(w.B(0).HitPoints, 1);
         EXPECT_EQ(w.B(1).HitPoints, 1);
         EXPECT_EQ(w.B(2).HitPoints, 1);
       }},
      {"a ring of plain bricks passing destroy falls together",
       [](BrickHit& w) {
         w.Add(kPlain, 100, 100, 1, kDestroy);
         w.Add(kPlain, 200, 100, 0, kDestroy);
         w.Build();
         w.HitOnce(0, 2);
         EXPECT_EQ(w.B(0).HitPoints, 0);
         EXPECT_EQ(w.B(1).HitPoints, 0);
         // The second brick's signal comes back to a brick that is already destroyed, which must
         // not be counted off again.
         EXPECT_EQ(w.mManager.BreakableLeft(), 0);
       }},
      {"a disarmed switch ignores delayed destroys; an armed one loses a point",
       [](BrickHit& w) {
         w.Add(kUnlock, 100, 100);
         w.Add(kUnlock, 200, 100);
         w.Build();
         // Sets the switch to its disarmed state directly, as a first hit would leave it.
         w.B(0).HitPoints = 1;
         w.B(0).Signal(kDelayedDestroy, -1);
         EXPECT_EQ(w.B(0).HitPoints, 1);
         w.B(1).Signal(kDestroy, 0);
         EXPECT_EQ(w.B(1).HitPoints, 1);
       }},
      {"a trapped fairy releases no bonus and passes no signal",
       [](BrickHit& w) {
         w.Add(kSolid, 100, 100, 1, kDestroy, BonusKind::TrappedFairy);
         w.Add(kPlain, 200, 100);
         w.Add(kSolid, 300, 100, 2, 0, BonusKind::TrappedFairy);
         w.Add(kPlain, 400, 100);
         w.Build();
         w.HitOnce(0);
         EXPECT_TRUE(w.Bonuses().empty());
         EXPECT_EQ(w.B(1).HitPoints, 2);
         // The fairy takes the brick's link and signal.
         const Moss::BrickFairy* fairy = w.mManager.Fairies()[0];
         ASSERT_NE(fairy, nullptr);
         EXPECT_EQ(fairy->Target, &w.B(1));
         EXPECT_EQ(fairy->Signal, kDestroy);
         // The signal is taken off the brick when the fairy gets it; otherwise breaking the brick
         // would also destroy the linked one at once, before she reached it.
         EXPECT_EQ(w.B(0).LinkSignal, 0);
         EXPECT_TRUE(w.Played(Sfx::Glass) && w.Played(Sfx::Fairy1));
         w.HitOnce(2);  // linked to itself: no source, so she looks for a brick and destroys it
         fairy = w.mManager.Fairies()[1];
         ASSERT_NE(fairy, nullptr);
         // The other living brick is the first fairy's target already, and this one is given the
         // remaining brick.
         EXPECT_EQ(fairy->Target, &w.B(3));
         EXPECT_EQ(fairy->Signal, 9);
       }},
      {"bonuses: three items from a triple brick, a coin may bring more",
       [](BrickHit& w) {
         w.Add(kTriple, 100, 100, -1, 0, BonusKind::PointsMedium);
         w.Add(kSolid, 200, 100, -1, 0, BonusKind::Coin);
         w.Build();
         w.HitOnce(0);
         ASSERT_EQ(w.Bonuses().size(), 3u);
         EXPECT_NEAR(w.Bonuses()[0].VX, 0, 1e-5);  // straight up at 270 degrees
         EXPECT_LT(w.Bonuses()[0].VY, -0.9f);
         EXPECT_GT(w.Bonuses()[1].VX, 0.7f);
         EXPECT_LT(w.Bonuses()[2].VX, -0.7f);
         Moss::SRand(3);
         w.HitOnce(1);
         // The three items of the triple brick are still in the list, since no tick has run, so
         // the coins begin at index 3.
         const size_t coins = w.Bonuses().size() - 3;
         EXPECT_GE(coins, 1u);
         EXPECT_LE(coins, 3u);
         for (size_t i = 3; i < w.Bonuses().size(); ++i)
           EXPECT_EQ(w.Bonuses()[i].Kind, BonusKind::Coin);
       }},
      {"a devil brick blows up its neighbours",
       [](BrickHit& w) {
         w.Add(kDevil, 100, 100);
         w.Add(kPlain, 140, 100);
         w.Add(kPlain, 400, 100);
         w.Add(kForcedOnly, 100, 120);
         w.Build();
         w.HitOnce(0);
         EXPECT_TRUE(w.Played(Sfx::BombMush));
         // The exact value is 21.67 and the fraction is dropped. The brick 300 pixels away is out
         // of reach, and the near force-only one is passed over by explosions.
         EXPECT_EQ(w.B(1).SignalDelay, 21);  // 40 pixels away: 40 x 2/3 - 5
         EXPECT_EQ(w.B(2).SignalDelay, 0);
         EXPECT_EQ(w.B(3).SignalDelay, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows share one fixture, so everything is reset here. Bricks left in the level would shift
    // the numbers that the next row uses for its bricks and links, and old sounds or texts would
    // spoil its checks.
    mLevel = Moss::LevelFile();
    mManager.Reset();
    mHost = MossTest::RecordingHost();
    // A failed ASSERT inside a row returns from that row's lambda only, so the remaining rows
    // still run.
    c.run(*this);
  }
}

}  // namespace

namespace {

// Particles made by one action, read from the manager's ring.
class BrickDebris : public MossTest::BrickWorld {
 public:
  // A plain difference, correct only while the ring does not wrap during the action. The test
  // below makes 56 particles in all.
  int Made(const std::function<void()>& action) {
    const int before = mManager.NextParticle();
    action();
    return mManager.NextParticle() - before;
  }
  // Reads the newest particle only, so a check has to follow its action directly, and at least one
  // particle must have been made.
  const Moss::Particle& Last() { return mManager.Particles()[mManager.NextParticle() - 1]; }
};

TEST_F(BrickDebris, HitsAndDestructionsMakeTheirParticles) {
  Add(kPlain, 100, 100);
  Add(kForcedOnly, 200, 100);
  Add(kRing, 300, 100);
  Add(kPlain, 400, 100);
  Build();
  const auto hit = [&](int i, bool forced) {
    // The index and the flag are captured by value because the returned lambda runs after the call
    // that received them has ended.
    return [=, this] { B(i).Hit(B(i).CentreX(), B(i).CentreY(), 0, 1, 1, forced, true, true); };
  };
  // The plain brick has 2 hit points: the first hit only chips it, and the second adds the
  // destruction's particles to its own two.
  EXPECT_EQ(Made(hit(0, false)), 2);          // debris and dust at the hit point
  EXPECT_EQ(Made(hit(0, false)), 2 + 6 + 5);  // destroyed: 6 shards and 5 dust clouds
  EXPECT_FALSE(Last().Additive);
  EXPECT_EQ(Made(hit(1, false)), 2);
  EXPECT_EQ(Made(hit(1, true)), 2 + 6);  // force-only: additive, tinted shards and no dust
  EXPECT_TRUE(Last().Additive);
  EXPECT_TRUE(Last().Tinted);
  EXPECT_EQ(Made(hit(2, false)), 2);
  EXPECT_EQ(Made(hit(2, false)), 2 + 8);  // ring of 8
  // Called directly, without a hit, so the two particles of the hit point are absent.
  EXPECT_EQ(Made([&] { B(3).SpawnDebris(); }), 6 + 5);
  // This brick was destroyed above, yet its ring of 8 still appears: the debris does not depend on
  // the hit points.
  EXPECT_EQ(Made([&] { B(2).SpawnDebris(); }), 8);
}

}  // namespace
