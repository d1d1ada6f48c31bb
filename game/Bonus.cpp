/*
 * Carries a falling bonus from its release to a bat or the water. Init settles the kind, picture,
 * glow and trail and starts the fall; from then on Update animates it, tests the bats and sheds
 * particles, while Move advances it by fractional steps and empties the slot when the sprite dies.
 * Move also stores the last step reversed, and the trail uses that to stream back along the path.
 * A catch is only reported by Update, so the caller must empty the slot or the same bonus can be
 * caught again.
 */
#include "game/Bonus.h"

#include <algorithm>

#include "app/assets/GameAssets.h"
#include "app/players/Profile.h"
#include "framework/Random.h"
#include "game/BonusKind.h"
#include "game/BrickHost.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

// The brick type whose debris a key piece sheds.
constexpr int kKeyDebrisType = 83;
constexpr float kTrailRadius = 20;
// A bat still catches a bonus whose top is less than this far below the bat's top.
constexpr float kCatchDepth = 8;

// The glow and trail by kind; kinds not listed have neither, and the three ball bonuses glow with
// their own picture.
struct LooksRow {
  // Both ends are included, and the ranges follow the order of BonusKind, so moving a kind in the
  // enum can change its looks.
  BonusKind First, Last;
  Image* BonusImageSet::*Glow;  // null: no glow
  int GlowStep;
  int Trail;
};
using enum BonusKind;
// Rows must not overlap: StartLooks does not stop at the first match, so a later row would
// override an earlier one.
constexpr LooksRow kLooks[] = {
    {PointsSmall, PointsSmall, &BonusImageSet::Bonus0Glow, 8, Bonus::kNoTrail},
    {PointsMedium, PointsMedium, &BonusImageSet::Bonus1Glow, 8, Bonus::kNoTrail},
    {PointsLarge, PointsLarge, &BonusImageSet::Bonus2Glow, 8, Bonus::kNoTrail},
    {ExtraLife, ExtraLife, &BonusImageSet::OneUpGlow, 8, Bonus::kSparkles},
    {ScrollPart, ScrollPart, &BonusImageSet::ScrollGlow, 8, Bonus::kSparkles},
    {ChainBallKey, ChainBallKey, nullptr, 8, Bonus::kKeyDebris},
    {ExtraBatLeft, FireBalls, &BonusImageSet::BonusGlow, 8, Bonus::kGoodDust},
    {DevilDrop, DevilDrop, &BonusImageSet::Bonus14Glow, 3, Bonus::kNoTrail},
    {Fast, Slow, &BonusImageSet::BadBonusGlow, 8, Bonus::kBadDust},
};

// A key shows the piece that comes next: with none held it is frame 0, with one held frame 1. The
// clamp keeps a full set inside the array. Other kinds use their own number as the index, and
// numbers outside the pictures give null.
const Image* PictureFor(const BonusImageSet& images, BonusKind kind, int keyPieces) {
  if (kind == BonusKind::ChainBallKey)
    return images.Bonus7Frames[std::clamp(keyPieces, 0, kMaxKeyPieces - 1)];
  const int picture = static_cast<int>(kind);
  if (picture < 0 || picture >= BonusImageSet::kBonusPictures) return nullptr;
  return images.Bonus[picture];
}

bool SmallSplash(BonusKind kind) {
  return kind == BonusKind::Coin || kind == BonusKind::ScrollPart || kind == BonusKind::Sticky ||
         kind == BonusKind::WackyBalls;
}

}  // namespace

void Bonus::Reset() {
  Kind = BonusKind::None;
  TrailKind = kNoTrail;
  Sprite.Reset();
}

void Bonus::Init(BonusKind kind, float x, float y, float vx, float vy, BrickHost& host) {
  Reset();
  const int keyPieces = host.GetKeyPieceCount();
  // The swap comes before anything reads the kind, so picture, glow and trail all belong to the
  // points bonus that really falls.
  if ((kind == BonusKind::ScrollPart && host.GetScrollPartCount() >= kMaxScrollParts) ||
      (kind == BonusKind::ChainBallKey && keyPieces >= kMaxKeyPieces)) {
    kind = static_cast<BonusKind>(Rand() % 3);  // one of the three points kinds
  }
  Kind = kind;
  // The image and glow come before the bounds: each lowers the live rectangle by a cel.
  Sprite.SetImage(PictureFor(host.Assets().BonusImages, kind, keyPieces));
  StartLooks(host);
  Sprite.SetBounds(0, -128, 800, 600);
  Sprite.SetCentre(x, y);
  Sprite.SetVelocity(vx, vy);
  // Sideways speed stays as it was thrown; only the vertical speed eases toward the fall speed.
  Sprite.SetTargetVelocity(vx, kFallSpeed);
  Sprite.SetWallBounce(true);
  // Must follow SetCentre. Otherwise the first Move would measure its step from a stale place and
  // could report a false water crossing.
  LastCentreX = CentreX();
  LastCentreY = CentreY();
  LastDx = LastDy = 0;
}

void Bonus::StartLooks(BrickHost& host) {
  // A random first frame keeps several of these from turning in step.
  if (Kind == BonusKind::Coin || Kind == BonusKind::DevilDrop || Kind == BonusKind::Sticky) {
    Sprite.SetAnimMode(Particle::kLoop);
    Sprite.RandomFrame();
  }
  if (Kind >= BonusKind::WackyBalls && Kind <= BonusKind::Explosives) {
    // The ball bonuses glow with their own picture, which only 3-D drawing can add.
    if (host.Is3D()) {
      Sprite.SetGlow(Sprite.Image, 16);
      Sprite.GlowAlpha = 64 + Rand() % 128;
    }
    Sprite.SetFrame(Rand() % 6);
    // Leaves before the table, so these kinds keep the kNoTrail that Reset gave them.
    return;
  }
  for (const LooksRow& row : kLooks) {
    if (Kind < row.First || Kind > row.Last) continue;
    if (row.Glow != nullptr) Sprite.SetGlow(host.Assets().BonusImages.*row.Glow, row.GlowStep);
    TrailKind = row.Trail;
  }
}

int Bonus::Update(const BatSpot* bats, int batCount, BrickManager& manager) {
  Sprite.Update(true);
  if (Kind == BonusKind::DevilDrop) Smoke(manager);
  // A bonus still on its way up passes the bats, so one thrown upward cannot be caught before it
  // turns.
  if (bats != nullptr && Sprite.CurrentVelocityY() > 0) {
    const float w = static_cast<float>(Sprite.FrameWidth);
    const float h = static_cast<float>(Sprite.FrameHeight);
    const float x = Sprite.X, y = Sprite.Y;
    for (int b = 0; b < batCount; ++b) {
      const BatSpot& bat = bats[b];
      if (!bat.Active) continue;
      const float left = bat.X - bat.Half;
      // An overlap test with a limit on depth: for a bat with its top at 550, a bonus whose top is
      // at 557 can still be caught, while at 558 it has slipped past.
      if (bat.Y + kCatchDepth > y && left + bat.Width >= x && left < x + w &&
          bat.Y + bat.Height >= y && y + h > bat.Y) {
        // The result is one more than the index because 0 means no catch. No trail is shed in this
        // update.
        return b + 1;
      }
    }
  }
  LeaveTrail(manager);
  return 0;
}

void Bonus::Smoke(BrickManager& manager) const {
  const AngleTables& angles = GameAssets::Angles;
  if (Rand() % 20 != 0) return;
  const int r = Rand() % 360;
  Particle p;
  p.SetImage(manager.Assets().BoardImages.SmallFlame);
  p.SetAnimMode(Particle::kPlayOnce);
  p.SetAdditive(true);
  p.SetCentre(Sprite.X + 7, Sprite.Y + 16);
  p.SetFrameDelay(5 + Rand() % 10);
  p.SetVelocity(0.1f * angles.Cos[r], 0);
  // The flame starts with sideways drift only and eases into rising, while the bonus drops away
  // from it.
  p.SetTargetVelocity(0.1f * angles.Cos[r], -1);
  manager.AddParticle(p);
}

void Bonus::LeaveTrail(BrickManager& manager) const {
  const BonusImageSet& bonusImages = manager.Assets().BonusImages;
  const AngleTables& angles = GameAssets::Angles;
  Particle p;
  switch (TrailKind) {
    case kGoodDust:
    case kBadDust:
      // On average one update in five sheds a particle; the other trails do so one time in three.
      if (Rand() % 5 != 0) return;
      p.SetImage(TrailKind == kGoodDust ? bonusImages.BonusDust : bonusImages.BadBonusDust);
      p.SetAnimMode(Particle::kFadeOnly);
      p.SetFadeStep(0.01f);
      p.SetFrame(Rand() % 4);
      break;
    case kSparkles:
      if (Rand() % 3 != 0) return;
      p.SetImage(manager.Assets().FairyImages.Particle);
      p.SetAnimMode(Particle::kFadeOnly);
      p.SetFadeStep(0.01f);
      p.SetFrame(Rand() % 3);
      p.SetAdditive(true);
      break;
    case kKeyDebris:
      if (Rand() % 3 != 0) return;
      p.SetImage(manager.Types()[kKeyDebrisType].Debris);
      p.SetAnimMode(Particle::kFadeOnly);
      p.SetFadeStep(0.01f);
      p.SetFrame(Rand() % 6);
      break;
    default: return;
  }
  const int r = Rand() % 360;
  const float c = angles.Cos[r], s = angles.Sin[r];
  // Particles are born on a circle around the bonus and drift outward, with a share of the
  // reversed step added. After a fall of 6 pixels LastDy is -6, which adds -0.45 to the starting
  // speed and gives a target of -0.3, so they lag upward.
  p.SetCentre(CentreX() + kTrailRadius * c, CentreY() + kTrailRadius * s);
  p.SetFrameDelay(5 + Rand() % 10);
  p.SetVelocity(0.2f * c + 0.075f * LastDx, 0.2f * s + 0.075f * LastDy);
  p.SetTargetVelocity(0.05f * LastDx, 0.05f * LastDy);
  manager.AddParticle(p);
}

void Bonus::Move(float factor, BrickManager& manager) {
  if (Kind == BonusKind::None) return;
  // A sprite that has died empties the slot and returns before the splash test.
  if (Sprite.UpdateScaled(factor)) {
    Kind = BonusKind::None;
    return;
  }
  const float x = CentreX(), y = CentreY();
  // Tests the crossing rather than the position, so a step from 568 to 573 splashes once and later
  // steps under the line do not.
  if (LastCentreY < kWaterLine && y >= kWaterLine)
    manager.WaterSplash(x, SmallSplash(Kind) ? 1 : 2, true);
  LastDx = LastCentreX - x;
  LastDy = LastCentreY - y;
  LastCentreX = x;
  LastCentreY = y;
}

}  // namespace Moss
