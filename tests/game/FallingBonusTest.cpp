#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "game/Bat.h"
#include "game/Bonus.h"
#include "tests/game/BrickFixtures.h"

namespace {

using Moss::Bonus;
using Moss::BonusKind;

// A board with three bats and a record of what it caught.
class BonusHost : public MossTest::RecordingHost {
 public:
  struct Catch {
    BonusKind Kind;
    int Bat;
    float X;
  };
  int GetBatSpots(Moss::BatSpot* spots, int max) override {
    int n = 0;
    for (; n < max && n < 3; ++n) {
      const Moss::Bat& bat = Bats[n];
      spots[n] = {bat.Active, bat.X, bat.Y, bat.Width, bat.Height, bat.Half};
    }
    return n;
  }
  // The bats as the falling bonuses see them.
  std::array<Moss::BatSpot, 3> Spots() {
    std::array<Moss::BatSpot, 3> spots;
    GetBatSpots(spots.data(), 3);
    return spots;
  }
  int GetKeyPieceCount() override { return KeyPieces; }
  int GetScrollPartCount() override { return ScrollParts; }
  void CatchBonus(BonusKind kind, int bat, float x) override { Caught.push_back({kind, bat, x}); }

  Moss::Bat Bats[3];
  int KeyPieces = 0, ScrollParts = 0;
  std::vector<Catch> Caught;
};

// Every bonus picture 32 x 32 (the animated ones in their cel grids), with every glow and trail
// picture of its own, so a test sees which one a bonus took.
class FallingBonusTest : public ::testing::Test {
 public:
  void SetUp() override {
    Moss::SRand(11);
    Moss::BonusImageSet& s = mHost.Pictures->BonusImages;
    for (int k = 0; k < Moss::BonusImageSet::kBonusPictures; ++k) {
      const int columns = Moss::BonusPictureColumns(k);
      mPictures[k] = Moss::DDImage(32 * columns, 32);
      mPictures[k].SetCelGrid(columns, 1);
      s.Bonus[k] = &mPictures[k];
    }
    for (int i = 0; i < 5; ++i) s.Bonus7Frames[i] = &mKeyPieces[i];
    int n = 0;
    for (Moss::Image** picture : OtherPictures()) *picture = &mOthers[n++];
    mHost.Bats[0].Active = true;
  }
  void TearDown() override {
    Moss::BonusImageSet& s = mHost.Pictures->BonusImages;
    for (Moss::Image*& picture : s.Bonus) picture = nullptr;
    for (Moss::Image*& picture : s.Bonus7Frames) picture = nullptr;
    for (Moss::Image** picture : OtherPictures()) *picture = nullptr;
  }
  std::vector<Moss::Image**> OtherPictures() {
    Moss::BonusImageSet& s = mHost.Pictures->BonusImages;
    return {&s.Bonus0Glow,
            &s.Bonus1Glow,
            &s.Bonus2Glow,
            &s.OneUpGlow,
            &s.ScrollGlow,
            &s.BonusGlow,
            &s.BadBonusGlow,
            &s.Bonus14Glow,
            &s.BonusDust,
            &s.BadBonusDust,
            &mHost.Pictures->FairyImages.Particle,
            &mHost.Pictures->BoardImages.SmallFlame};
  }

  // A bat with its top-left corner at (left, top), 128 x 32.
  void PlaceBat(int b, float left, float top, bool active = true) {
    Moss::Bat& bat = mHost.Bats[b];
    bat.X = left + bat.Half;
    bat.Y = top;
    bat.Active = active;
  }
  Bonus& Spawn(BonusKind kind, float x, float y, float vx, float vy) {
    Bonus& slot = mManager.Bonuses()[mManager.NextBonus()];
    mManager.SpawnBonus(kind, x, y, vx, vy);
    return slot;
  }
  int ParticlesAdded(int before) const {
    return (mManager.NextParticle() - before + Moss::BrickManager::kMaxParticles) %
           Moss::BrickManager::kMaxParticles;
  }

  Moss::DDImage mPictures[Moss::BonusImageSet::kBonusPictures];
  Moss::DDImage mKeyPieces[5] = {Moss::DDImage(24, 24), Moss::DDImage(24, 24),
                                 Moss::DDImage(24, 24), Moss::DDImage(24, 24),
                                 Moss::DDImage(24, 24)};
  Moss::DDImage mOthers[12] = {Moss::DDImage(48, 48), Moss::DDImage(48, 48), Moss::DDImage(48, 48),
                               Moss::DDImage(48, 48), Moss::DDImage(48, 48), Moss::DDImage(48, 48),
                               Moss::DDImage(48, 48), Moss::DDImage(48, 48), Moss::DDImage(48, 12),
                               Moss::DDImage(48, 12), Moss::DDImage(24, 8),  Moss::DDImage(70, 10)};
  BonusHost mHost;
  Moss::BrickManager mManager{&mHost};
};

// Each kind starts centred with its glow and trail; a scroll part or key the player can hold no
// more of arrives as points with the points' looks; the ball bonuses glow only in 3-D.
TEST_F(FallingBonusTest, StartsCentredWithTheGlowAndTrailOfItsKind) {
  const Moss::BonusImageSet& s = mHost.Pictures->BonusImages;
  struct Case {
    BonusKind kind;
    bool threeD;
    int keyPieces, scrollParts;
    const Moss::Image* glow;  // null: none
    int glowStep, trail;
  };
  const Case cases[] = {
      {BonusKind::PointsSmall, false, 0, 0, s.Bonus0Glow, 8, Bonus::kNoTrail},
      {BonusKind::PointsLarge, false, 0, 0, s.Bonus2Glow, 8, Bonus::kNoTrail},
      {BonusKind::Coin, false, 0, 0, nullptr, 0, Bonus::kNoTrail},
      {BonusKind::ExtraLife, false, 0, 0, s.OneUpGlow, 8, Bonus::kSparkles},
      {BonusKind::ScrollPart, false, 0, 7, s.ScrollGlow, 8, Bonus::kSparkles},
      {BonusKind::ChainBallKey, false, 2, 0, nullptr, 0, Bonus::kKeyDebris},
      {BonusKind::TwoExtraBats, false, 0, 0, s.BonusGlow, 8, Bonus::kGoodDust},
      {BonusKind::DevilDrop, false, 0, 0, s.Bonus14Glow, 3, Bonus::kNoTrail},
      {BonusKind::Slow, false, 0, 0, s.BadBonusGlow, 8, Bonus::kBadDust},
      {BonusKind::Magnetic, false, 0, 0, nullptr, 0, Bonus::kNoTrail},
      {BonusKind::Magnetic, true, 0, 0, s.Bonus[23], 16, Bonus::kNoTrail},
      {static_cast<BonusKind>(26), true, 0, 0, nullptr, 0, Bonus::kNoTrail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    mHost.ThreeD = c.threeD;
    mHost.KeyPieces = c.keyPieces;
    mHost.ScrollParts = c.scrollParts;
    const Bonus& b = Spawn(c.kind, 200, 150, 1, -2);
    EXPECT_EQ(b.Kind, c.kind);
    EXPECT_EQ(b.Sprite.GlowImage, c.glow);
    if (c.glow != nullptr) {
      EXPECT_EQ(b.Sprite.GlowStep, c.glowStep);
    }
    EXPECT_EQ(b.TrailKind, c.trail);
    EXPECT_FLOAT_EQ(b.CentreX(), 200);
    EXPECT_FLOAT_EQ(b.CentreY(), 150);
    EXPECT_FLOAT_EQ(b.Sprite.TargetVelX, 1);
    EXPECT_FLOAT_EQ(b.Sprite.TargetVelY, Bonus::kFallSpeed);
  }
  // A key shows the next piece.
  mHost.KeyPieces = 3;
  EXPECT_EQ(Spawn(BonusKind::ChainBallKey, 200, 150, 0, 0).Sprite.Image, &mKeyPieces[3]);
  // The coin loops its cels.
  EXPECT_EQ(Spawn(BonusKind::Coin, 200, 150, 0, 0).Sprite.AnimMode, Moss::Particle::kLoop);

  struct Full {
    BonusKind kind;
    int keyPieces, scrollParts;
  };
  for (const Full& f : {Full{BonusKind::ScrollPart, 0, 8}, Full{BonusKind::ChainBallKey, 5, 0}}) {
    SCOPED_TRACE(static_cast<int>(f.kind));
    mHost.KeyPieces = f.keyPieces;
    mHost.ScrollParts = f.scrollParts;
    for (int i = 0; i < 10; ++i) {
      const Bonus& b = Spawn(f.kind, 200, 150, 0, 0);
      ASSERT_GE(b.Kind, BonusKind::PointsSmall);
      ASSERT_LE(b.Kind, BonusKind::PointsLarge);
      const int points = static_cast<int>(b.Kind);
      const Moss::Image* pointsGlow[] = {s.Bonus0Glow, s.Bonus1Glow, s.Bonus2Glow};
      EXPECT_EQ(b.Sprite.GlowImage, pointsGlow[points]);
      EXPECT_EQ(b.Sprite.Image, s.Bonus[points]);
      EXPECT_EQ(b.TrailKind, Bonus::kNoTrail);
    }
  }
}

// Only a falling bonus is caught, only while its top is less than 8 pixels below the bat's top,
// and the lowest-numbered bat that touches it wins.
TEST_F(FallingBonusTest, TheBatsCatchOnlyAFallingBonusNearTheirTop) {
  struct Case {
    const char* what;
    float top;  // the bonus's top; the bats' top is 500
    float vy;   // the bonus's start speed
    bool bat1Overlaps, bat0Active;
    int expected;
  };
  const Case cases[] = {
      {"falling onto the main bat", 480, 2, false, true, 1},
      {"just under the top", 507, 2, false, true, 1},
      {"8 pixels below the top", 508, 2, false, true, 0},
      {"thrown upward", 480, -3, false, true, 0},
      {"above the bat", 467, 2, false, true, 0},
      {"both bats: the main one first", 490, 2, true, true, 1},
      {"the main bat gone", 490, 2, true, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceBat(0, 100, 500, c.bat0Active);
    PlaceBat(1, c.bat1Overlaps ? 130 : 400, 500);
    mHost.Caught.clear();
    Bonus& b = Spawn(BonusKind::FireBottle, 240, c.top + 16, 0, c.vy);
    EXPECT_EQ(b.Update(mHost.Spots().data(), 3, mManager), c.expected);
  }
  // The bonus thrown upward is caught once it has turned.
  PlaceBat(0, 100, 500);
  Bonus& up = Spawn(BonusKind::FireBottle, 240, 496, 0, -3);
  EXPECT_EQ(up.Update(mHost.Spots().data(), 3, mManager), 0);
  up.Sprite.Blend = 1;
  EXPECT_EQ(up.Update(mHost.Spots().data(), 3, mManager), 1);
}

// A caught bonus leaves its ring slot and goes to the board with its kind, bat and centre.
TEST_F(FallingBonusTest, ACaughtBonusLeavesTheRingForTheBoard) {
  PlaceBat(0, 100, 500);
  PlaceBat(2, 400, 500);
  Bonus& caught = Spawn(BonusKind::StrongBalls, 450, 505, 0.5f, 3);
  Bonus& missed = Spawn(BonusKind::StrongBalls, 300, 505, 0, 3);
  mManager.Update(nullptr, 0, true);
  EXPECT_EQ(caught.Kind, BonusKind::None);
  EXPECT_EQ(missed.Kind, BonusKind::StrongBalls);
  ASSERT_EQ(mHost.Caught.size(), 1u);
  EXPECT_EQ(mHost.Caught[0].Kind, BonusKind::StrongBalls);
  EXPECT_EQ(mHost.Caught[0].Bat, 2);
  EXPECT_FLOAT_EQ(mHost.Caught[0].X, 450);
}

// A falling bonus splashes once as it passes the water line
// (small for the light kinds) and is gone below the screen.
TEST_F(FallingBonusTest, FallsIntoTheWaterWithOneSplash) {
  auto splashSound = [](int size) {
    MossTest::RecordingHost host;
    Moss::BrickManager manager(&host);
    manager.WaterSplash(0, size, true);
    return host.Sounds.at(0);
  };
  struct Case {
    BonusKind kind;
    int splash;
  };
  for (const Case& c : {Case{BonusKind::Coin, 1}, Case{BonusKind::WackyBalls, 1},
                        Case{BonusKind::PointsSmall, 2}, Case{BonusKind::ThreeBalls, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    mHost.Sounds.clear();
    mHost.SoundX.clear();
    Bonus& b = Spawn(c.kind, 300, 300, 0, 0);
    int moves = 0;
    int splashedAt = -1;
    while (b.Kind != BonusKind::None && moves < 2000) {
      mManager.MoveFallingItems(1);
      ++moves;
      if (splashedAt < 0 && !mHost.Sounds.empty()) {
        splashedAt = moves;
        EXPECT_GE(b.CentreY(), Bonus::kWaterLine);
        EXPECT_LT(b.CentreY() + b.LastDy, Bonus::kWaterLine);
      }
    }
    EXPECT_EQ(b.Kind, BonusKind::None);
    ASSERT_EQ(mHost.Sounds.size(), 1u);
    EXPECT_EQ(mHost.Sounds[0], splashSound(c.splash));
    EXPECT_EQ(mHost.SoundX[0], 300);
    EXPECT_LT(splashedAt, moves);  // it sinks on after the splash
    EXPECT_GT(b.Sprite.Y, 600 - 1);
  }
}

// A bonus meeting a side wall bounces inward at half its sideways speed and stays in the field.
TEST_F(FallingBonusTest, BouncesOffTheSideWalls) {
  for (float vx : {-4.0f, 4.0f}) {
    SCOPED_TRACE(vx);
    Bonus& b = Spawn(BonusKind::TwoExtraBats, vx < 0 ? 40 : 630, 100, vx, 0);
    bool bounced = false;
    for (int i = 0; i < 60 && b.Kind != BonusKind::None; ++i) {
      mManager.MoveFallingItems(1);
      EXPECT_GE(b.Sprite.X, 16);
      EXPECT_LE(b.Sprite.X + static_cast<float>(b.Sprite.FrameWidth), 656);
      bounced = bounced || b.Sprite.VelX * vx < 0;
    }
    EXPECT_TRUE(bounced);
    EXPECT_FLOAT_EQ(b.Sprite.VelX, -vx / 2);
    EXPECT_FLOAT_EQ(b.Sprite.TargetVelX, -vx / 2);
    EXPECT_NE(b.Kind, BonusKind::None);  // still falling
  }
}

// The trail's particles start around the bonus and drift back along its path; a devil drop
// smokes; a bonus without a trail leaves nothing.
TEST_F(FallingBonusTest, LeavesTheTrailOfItsKind) {
  struct Case {
    BonusKind kind;
    const Moss::Image* picture;
  };
  const Case cases[] = {{BonusKind::TwoExtraBats, mHost.Pictures->BonusImages.BonusDust},
                        {BonusKind::Fast, mHost.Pictures->BonusImages.BadBonusDust},
                        {BonusKind::ExtraLife, mHost.Pictures->FairyImages.Particle},
                        {BonusKind::DevilDrop, mHost.Pictures->BoardImages.SmallFlame},
                        {BonusKind::PointsSmall, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Bonus& b = Spawn(c.kind, 300, 100, 0, 6.5f);
    b.Sprite.Blend = 1;
    const int before = mManager.NextParticle();
    for (int i = 0; i < 50; ++i) {  // well above the water
      b.Move(1, mManager);
      ASSERT_EQ(b.Update(nullptr, 0, mManager), 0);
    }
    const int added = ParticlesAdded(before);
    if (c.picture == nullptr) {
      EXPECT_EQ(added, 0);
      continue;
    }
    EXPECT_GT(added, 0);
    EXPECT_LT(added, 60);  // one update in three or fewer
    for (int i = 0; i < added; ++i) {
      const int slot = (before + i) % Moss::BrickManager::kMaxParticles;
      const Moss::Particle& p = mManager.Particles()[slot];
      EXPECT_EQ(p.Image, c.picture);
      if (c.kind != BonusKind::DevilDrop)
        EXPECT_LT(p.TargetVelY, 0);  // back up the path
      else
        EXPECT_FLOAT_EQ(p.TargetVelY, -1);  // smoke rises
    }
  }
}

// The manager draws every falling bonus with its picture.
TEST_F(FallingBonusTest, IsDrawnWithItsPicture) {
  mPictures[4].Clear(0xff00ff00);
  Spawn(BonusKind::FireBottle, 40, 40, 0, 0);
  Moss::MemoryImage target(100, 100);
  Moss::Graphics g(target);
  mManager.Draw(g, false);
  EXPECT_EQ(target.GetPixel(40, 40), 0xff00ff00u);
  EXPECT_EQ(target.GetPixel(20, 40), 0u);
}

}  // namespace
