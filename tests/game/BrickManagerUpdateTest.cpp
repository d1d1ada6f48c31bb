/*
 * Steps a brick manager tick by tick and checks what happens over time: helper fairies, the level
 * intro, flash effects, particle bursts, the level's end and the static brick layer. A test
 * describes its level first, Build turns that into live bricks and holders, and then Play, Tick or
 * a direct call moves time on. Results are read from the manager's pools and from the host, which
 * records sounds, scores and level ends. Flash effects and the intro flyer have update calls of
 * their own, so tests choose how these interleave with Update.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "game/BrickFairy.h"
#include "tests/game/BrickWorld.h"

namespace {

using Moss::BallSpot;
using Moss::BonusKind;
using Moss::BrickManager;
using Moss::Sfx;

class BrickManagerUpdate : public MossTest::BrickWorld {
 public:
  // Hangs at y 500, while the bricks placed in these tests start at y 300 or higher up the screen,
  // so ticks run with a ball in flight that hits nothing.
  BallSpot FlyingBall() {
    BallSpot b;
    b.Active = true;
    b.X = 300;
    b.Y = 500;
    b.Radius = 9;
    return b;
  }
  // A null slot is free; each occupied one adds 1 through the bool.
  int Fairies() const {
    int n = 0;
    for (int i = 0; i < BrickManager::kMaxFairies; ++i) n += mManager.Fairies()[i] != nullptr;
    return n;
  }
  // The ball is copied once and stays constant, so every tick sees it at the same spot. The
  // playing flag goes straight on to Update.
  void Play(int ticks, bool playing = true) {
    const BallSpot ball = FlyingBall();
    for (int t = 0; t < ticks; ++t) mManager.Update(&ball, 1, playing);
  }
  int LiveParticles() {
    int n = 0;
    for (int i = 0; i < BrickManager::kMaxParticles; ++i) n += !mManager.Particles()[i].Dead;
    return n;
  }
};

// A helper fairy may come only at or below the threshold (16 on Normal), only while playing.
TEST_F(BrickManagerUpdate, HelperFairiesComeOnlyAtOrBelowTheThreshold) {
  // The rows sit on both sides of the limit: 16 bricks qualify, 17 are one too many, and 16
  // without play must still bring nobody.
  struct Row {
    int bricks;
    bool playing;
    bool fairyCan;
  } rows[] = {{16, true, true}, {17, true, false}, {16, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bricks);
    // Reset drops the fairies of the previous row and the fresh level file drops its bricks;
    // otherwise both would count towards this row.
    mManager.Reset();
    mLevel = Moss::LevelFile();
    // Sixteen bricks fill a row at 30 pixel steps, so the seventeenth (i = 16) starts the second
    // row at 40, 90.
    for (int i = 0; i < row.bricks; ++i) Add(kSolid, 40 + 30.0f * (i % 16), 60 + 30.0f * (i / 16));
    Build();
    // Guards the premise: if some bricks did not count as breakable, the threshold would be tested
    // at the wrong number.
    ASSERT_EQ(mManager.BreakableLeft(), row.bricks);
    // A fixed seed makes the coin tosses the same in every run.
    Moss::SRand(7);
    // Twenty attempts: with a fair coin a fairy comes in one of them.
    Play(201 * 20, row.playing);
    EXPECT_EQ(Fairies() > 0, row.fairyCan);
  }
}

// The search for a fairy's brick does not fall back to an earlier one: while the last qualifying
// brick is taken it yields nothing, although brick 0 is free.
TEST_F(BrickManagerUpdate, NoNewFairyWhenTheLastQualifyingBrickHasOneAlready) {
  Add(kSolid, 40, 60);
  const int last = Add(kSolid, 100, 60);
  Build();
  mManager.ReleaseFairy(nullptr, 0, 200, 200);  // she picks the last brick of the scan
  auto* first = mManager.Fairies()[0];
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->Target, &B(last));
  // Set far beyond the 4020 ticks played below; if she struck or left, the brick would be free and
  // a second fairy could come.
  first->Timer = 1 << 30;  // she keeps waiting, so her brick stays taken for the whole run
  Moss::SRand(3);
  Play(201 * 20);
  EXPECT_EQ(Fairies(), 1);
}

TEST_F(BrickManagerUpdate, BricksStandStillWhileTheIntroRuns) {
  const int mover = Add(kPlain, 100, 100);
  // Speed 2 from the start means the brick needs no signal, so only the intro can be what holds it
  // still.
  AddPath(mover, {{100, 100}, {300, 100}}, 2);
  Build();
  mManager.StartLevelIntro();
  const float x = B(mover).X;
  Play(30);
  EXPECT_EQ(B(mover).X, x);
  mManager.EndLevelIntro();
  Play(30);
  EXPECT_NE(B(mover).X, x);
}

// ---- The level intro ----

TEST_F(BrickManagerUpdate, AnIntroWithoutHoldersEndsFiftyTicksAfterTheFlight) {
  Add(kSolid, 300, 200);
  Build();
  mManager.StartLevelIntro();
  EXPECT_EQ(mHost.Sounds, std::vector<Sfx>{Sfx::WitchFly});
  // The bound keeps a flight that never finishes from hanging the test.
  for (int ticks = 0; ticks < 2000; ++ticks) {
    // The flyer moves apart from Update. Progress is checked before the tick is played, so the
    // count further down starts with the first tick after the flight.
    mManager.MoveIntroFlyer(1);
    if (mManager.IntroProgress() >= 1) break;
    Play(1);
  }
  // The sound heard when the intro started is still in the list, so it is one of the five.
  EXPECT_EQ(std::count(mHost.Sounds.begin(), mHost.Sounds.end(), Sfx::WitchFly),
            5);                // at each fifth
  EXPECT_EQ(B(0).Alpha, 255);  // she passed over it
  int after = 0;
  while (mManager.IntroRunning() && after < 500) {
    Play(1);
    ++after;
  }
  EXPECT_EQ(after, 50);
}

TEST_F(BrickManagerUpdate, HoldersAppearOneByOneAfterTheFlight) {
  const int brick = Add(kSolid, 300, 200);
  AddHolder(BonusKind::PointsSmall, brick, 300, 160);
  AddHolder(BonusKind::PointsSmall, brick, 340, 160);
  Build();
  // On a bonus level the flight opens with the fairy's sound instead of the witch's.
  mHost.BonusLevel = true;  // the fairy flies
  mManager.StartLevelIntro();
  EXPECT_EQ(mHost.Sounds, std::vector<Sfx>{Sfx::Fairy0});
  while (mManager.IntroProgress() < 1) mManager.MoveIntroFlyer(10);
  // Drops the flight's sounds so that the list compared at the end holds just those of the
  // holders.
  mHost.Sounds.clear();
  int ticks = 0;
  std::vector<int> shownAt;
  int shown = 0;
  while (mManager.IntroRunning() && ticks < 1000) {
    Play(1);
    ++ticks;
    // Notes the tick at which the count changes: the first holder comes 120 ticks after the
    // flight, the second 20 later.
    if (mManager.HoldersShown() != shown) shownAt.push_back(ticks), shown = mManager.HoldersShown();
  }
  EXPECT_EQ(shownAt, (std::vector<int>{120, 140}));
  EXPECT_EQ(mHost.Sounds, (std::vector<Sfx>{Sfx::Bonus, Sfx::Bonus}));
  EXPECT_FALSE(mManager.IntroRunning());
}

TEST_F(BrickManagerUpdate, AClickDuringTheIntroShowsEverythingAtOnce) {
  const int brick = Add(kSolid, 300, 200);
  AddHolder(BonusKind::PointsSmall, brick, 300, 160);
  Build();
  mManager.StartLevelIntro();
  // Bricks start the intro fully transparent; here no flyer has moved, so the later 255 can come
  // from EndLevelIntro alone.
  EXPECT_EQ(B(brick).Alpha, 0);
  mManager.EndLevelIntro();
  EXPECT_FALSE(mManager.IntroRunning());
  EXPECT_EQ(mManager.HoldersShown(), mManager.HolderCount());
  EXPECT_EQ(B(brick).Alpha, 255);
}

// ---- Flash effects ----

TEST_F(BrickManagerUpdate, FlashEffectsLiveTheirKindsTime) {
  using enum Moss::FlashKind;
  struct Row {
    Moss::FlashKind kind;
    int ticks;
  } rows[] = {{Key, 85},  {Fairy, 85}, {Owl, 85}, {WitchGlow, 105}, {YellowWitchGlow, 105},
              {Devil, 85}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    mManager.AddFlashEffect(row.kind, 200.7f, 300.2f, 0, 0);
    // The ring index already points at the next slot to fill, so the new effect is one behind it.
    // Adding the size minus one before the modulo avoids a negative index: with ten slots and an
    // index of 0 this gives 9.
    const int slot = (mManager.NextFlashEffect() + BrickManager::kMaxFlashEffects - 1) %
                     BrickManager::kMaxFlashEffects;
    const Moss::FlashEffect& e = mManager.FlashEffects()[slot];
    // The position is cut to whole pixels, not rounded: 200.7 becomes 200.
    EXPECT_EQ(e.X, 200);
    int ticks = 0;
    while (e.Active && ticks < 1000) {
      mManager.UpdateFlashEffects();
      ++ticks;
    }
    EXPECT_EQ(ticks, row.ticks);
  }
  // Only the devil bursts, with its bang.
  EXPECT_EQ(mHost.Sounds, std::vector<Sfx>{Sfx::BombMush});
}

TEST_F(BrickManagerUpdate, TheDevilFlashBlowsUpTheBricksAroundIt) {
  const int near = Add(kSolid, 190, 290);
  const int far = Add(kSolid, 500, 290);
  Build();
  mManager.AddFlashEffect(Moss::FlashKind::Devil, B(near).CentreX(), B(near).CentreY(), 0, 0);
  // One tick short of the devil's 85, so the next update is the one that sets off the blast.
  for (int t = 0; t < 84; ++t) mManager.UpdateFlashEffects();
  EXPECT_GT(B(near).HitPoints, 0);
  mManager.UpdateFlashEffects();
  EXPECT_FALSE(mManager.FlashEffects()[0].Active);
  // The blast only gives each brick in reach a delay, and the brick breaks when that runs out
  // during normal ticks. One at the centre waits 20 ticks, so 100 are plenty.
  Tick(100);  // the blast reaches the bricks one after the other
  EXPECT_EQ(B(near).HitPoints, 0);
  EXPECT_GT(B(far).HitPoints, 0);
}

// ---- Splashes and bursts ----

TEST_F(BrickManagerUpdate, SplashesAndBurstsMakeTheirParticleCounts) {
  // For a splash, kind is its size; for a burst, it is the ring's kind, where 0 makes no
  // particles.
  struct Row {
    const char* what;
    int kind;
    bool splash;
    int particles;
  } rows[] = {{"small splash", 1, true, 7}, {"big splash", 2, true, 15}, {"no burst", 0, false, 0},
              {"burst 1", 1, false, 5},     {"burst 2", 2, false, 8},    {"burst 3", 3, false, 16}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Empties the particle pool so that each row counts its own particles alone.
    mManager.Reset();
    if (row.splash) {
      mManager.WaterSplash(300, row.kind, false);
    } else {
      mManager.RingBurst(300, 300, row.kind);
    }
    EXPECT_EQ(LiveParticles(), row.particles);
  }
  // Every splash so far passed false as its last argument, and bursts are silent, so no sound may
  // have been recorded yet.
  EXPECT_TRUE(mHost.Sounds.empty());
  mManager.WaterSplash(300, 2, true);
  EXPECT_EQ(mHost.Sounds, std::vector<Sfx>{Sfx::Water});
  EXPECT_EQ(mHost.SoundX, std::vector<int>{300});
}

// ---- Level end ----

TEST_F(BrickManagerUpdate, SmashingTheLevelScoresNothingAndSparesNoBrick) {
  Add(kSolid, 100, 100);
  Add(kPlain, 200, 100);
  const int brick = Add(kSolid, 300, 100);
  AddHolder(BonusKind::PointsSmall, brick, 300, 60);
  Build();
  mManager.SmashAllBricks();
  for (int i = 0; i < mManager.BrickCount(); ++i) EXPECT_EQ(B(i).HitPoints, 0);
  EXPECT_FALSE(mManager.Holders()[0].InUse());
  EXPECT_TRUE(mHost.Scores.empty());
  // Only the pot's own bonus falls: the smashed bricks drop nothing.
  ASSERT_EQ(Bonuses().size(), 1u);
  EXPECT_EQ(Bonuses()[0].Kind, BonusKind::PointsSmall);
}

TEST_F(BrickManagerUpdate, ClearingFallingItemsPuffsAllButTheQuietKinds) {
  Build();
  mManager.SpawnBonus(BonusKind::ExtraLife, 100, 100, 0, 0);
  mManager.SpawnBonus(BonusKind::Coin, 200, 100, 0, 0);  // a coin goes without a puff
  mManager.ClearFallingItems();
  for (int i = 0; i < BrickManager::kMaxBonuses; ++i)
    EXPECT_EQ(mManager.Bonuses()[i].Kind, Moss::BonusKind::None);
  // All eight belong to the extra life; any puff for the coin would raise the count.
  EXPECT_EQ(LiveParticles(), 8);
}

// The level is over or a life is lost: the holders that go release nothing, and the level-end
// pop goes quietly; fires stay lit at the level's end.
TEST_F(BrickManagerUpdate, HoldersPoppedAtTheEndOrClearedAfterALostLifeReleaseNothing) {
  struct Case {
    const char* name;
    bool levelEnd;
    bool sound;
  };
  // The silent case has to run first: the loop does not clear the recorded sounds, so one from the
  // lost life would fail the level-end check.
  const Case cases[] = {{"level-end pop", true, false}, {"lost life", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mManager.Reset();
    mLevel = Moss::LevelFile();
    const int brick = Add(kSolid, 300, 200);
    AddHolder(BonusKind::ExtraLife, brick, 300, 160);
    AddHolder(BonusKind::Fire, brick, 340, 160);
    Build();
    // Built after the last case: this level's holders are its last two.
    Moss::BonusHolder& pot = mManager.Holders()[mManager.HolderCount() - 2];
    const Moss::BonusHolder& fire = mManager.Holders()[mManager.HolderCount() - 1];
    // The fire is never set falling, which is why it outlasts the lost life as well.
    pot.Falling = !c.levelEnd;  // only falling holders go when a life is lost
    if (c.levelEnd) {
      mManager.PopHoldersAtLevelEnd();
    } else {
      mManager.ClearFallingItems();
    }
    EXPECT_FALSE(pot.InUse());
    EXPECT_TRUE(Bonuses().empty()) << "no content";
    EXPECT_EQ(!mHost.Sounds.empty(), c.sound);
    EXPECT_TRUE(fire.InUse()) << "the fire stays";
  }
}

TEST_F(BrickManagerUpdate, DuringTheIntroOnlyTheHoldersShownTakePart) {
  const int brick = Add(kSolid, 300, 200);
  AddHolder(BonusKind::PointsSmall, brick, 300, 160);
  Build();
  mManager.StartLevelIntro();
  ASSERT_EQ(mManager.HoldersShown(), 0);
  BallSpot ball = FlyingBall();
  const Moss::BonusHolder& pot = mManager.Holders()[0];
  // Puts the ball on the middle of the holder, where it would surely touch it if hidden holders
  // took part.
  ball.X = pot.X + pot.Width / 2;
  ball.Y = pot.Y + pot.Height / 2;
  mManager.Update(&ball, 1, false);
  EXPECT_TRUE(pot.InUse()) << "a ball cannot break a holder the intro has not shown yet";
}

TEST_F(BrickManagerUpdate, ForcingTheLevelCompleteEndsItOnce) {
  Add(kSolid, 100, 100);
  Add(kSolid, 200, 100);
  Build();
  mManager.ForceLevelComplete();
  // Two bricks stood, yet the host hears of the end a single time.
  EXPECT_EQ(mHost.LevelsEnded, 1);
  EXPECT_TRUE(B(0).Dirty);  // the layer paints the background back over it
}

// ---- The static brick layer ----

class StaticLayer : public BrickManagerUpdate {
 public:
  // Three distinct colours tell what happened to a pixel: background painted back, brick drawn, or
  // kOld where the layer was left alone.
  static constexpr uint32_t kBackground = 0xff204060, kBrick = 0xffc08020, kOld = 0xff000000;
  // Gives each brick picture one flat colour and wipes both images. The dirty marks are cleared
  // last, so those left by Build cannot pass for the work of the call under test.
  void Paint() {
    for (int t = 0; t < mManager.TypeCount(); ++t) {
      for (Moss::Image* picture : mManager.Types()[t].Pictures) {
        if (auto* m = dynamic_cast<Moss::MemoryImage*>(picture)) m->Clear(kBrick);
      }
    }
    mBackground.Clear(kBackground);
    mTarget.Clear(kOld);
    for (int i = 0; i < mManager.BrickCount(); ++i) B(i).Dirty = false;
  }
  // What the layer shows at a brick's picture corner.
  uint32_t At(int i) {
    // One pixel in from the corner, so the sample lies inside the picture.
    return mTarget.GetPixel(static_cast<int>(B(i).X) + 1, static_cast<int>(B(i).Y) + 1);
  }
  void Redraw() {
    Moss::Graphics g(mTarget);
    mManager.RedrawDirtyBricks(g, &mBackground);
  }
  Moss::MemoryImage mTarget{800, 600}, mBackground{800, 600};
};

TEST_F(StaticLayer, RedrawsExactlyTheInvalidatedBricksAndTheirOverlappingNeighbours) {
  const int a = Add(kPlain, 100, 100);
  const int overlapping = Add(kPlain, 108, 102);  // pictures are 12 x 6
  const int chained = Add(kPlain, 116, 104);      // overlaps only the second
  const int apart = Add(kPlain, 300, 100);
  const int mover = Add(kPlain, 104, 100);
  AddPath(mover, {{104, 100}, {400, 100}}, 1);
  Build();
  Paint();
  // The mark spreads from neighbour to neighbour: the first picture spans x 100 to 112 and the
  // third starts at 116, so they meet only through the second. The mover overlaps too but stays
  // out.
  mManager.InvalidateBrick(B(a));
  EXPECT_TRUE(B(a).Dirty);
  EXPECT_TRUE(B(overlapping).Dirty);
  EXPECT_TRUE(B(chained).Dirty);
  EXPECT_FALSE(B(apart).Dirty);
  EXPECT_FALSE(B(mover).Dirty);
  Redraw();
  EXPECT_EQ(At(a), kBrick);
  EXPECT_EQ(At(chained), kBrick);
  EXPECT_EQ(At(apart), kOld);
  for (int i = 0; i < mManager.BrickCount(); ++i) EXPECT_FALSE(B(i).Dirty);

  // A moving brick never enters the layer.
  mManager.InvalidateBrick(B(mover));
  EXPECT_FALSE(B(mover).Dirty);
}

TEST_F(StaticLayer, ADestroyedBrickLeavesTheBackgroundAndNoHoleInItsNeighbour) {
  const int gone = Add(kSolid, 100, 100);
  const int neighbour = Add(kSolid, 108, 100);
  Build();
  Paint();
  mManager.InvalidateStaticBricks();
  Redraw();
  // No invalidate call follows, so the hit itself has to mark the layer.
  B(gone).Hit(B(gone).CentreX(), B(gone).CentreY(), 0, 1, 1, true, false, false);
  ASSERT_EQ(B(gone).HitPoints, 0);
  Redraw();
  // The destroyed picture spans x 100 to 112 and its neighbour 108 to 120: x 101 belonged to the
  // lost brick alone, x 110 to both.
  EXPECT_EQ(mTarget.GetPixel(101, 101), kBackground);
  EXPECT_EQ(mTarget.GetPixel(110, 101), kBrick);  // inside the overlap, drawn again
  EXPECT_EQ(At(neighbour), kBrick);
}

TEST_F(StaticLayer, InvalidatingTheLayerMarksEveryStandingStaticBrick) {
  const int standing = Add(kPlain, 100, 100);
  const int mover = Add(kPlain, 200, 100);
  AddPath(mover, {{200, 100}, {400, 100}}, 1);
  const int gone = Add(kSolid, 300, 300);
  Build();
  Paint();
  // Written directly instead of through Hit, so nothing is marked on the way and the call below
  // has to skip the brick by its hit points.
  B(gone).HitPoints = 0;
  mManager.InvalidateStaticBricks();
  EXPECT_TRUE(B(standing).Dirty);
  EXPECT_FALSE(B(mover).Dirty);
  EXPECT_FALSE(B(gone).Dirty);
}

}  // namespace
