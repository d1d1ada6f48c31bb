#include "game/Bonus.h"

#include <algorithm>

#include "app/AngleTables.h"
#include "app/BoardImages.h"
#include "app/BonusImages.h"
#include "app/FairyImages.h"
#include "framework/Random.h"
#include "game/Bat.h"
#include "game/BonusKind.h"
#include "game/BrickHost.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr int kMaxHeldScrollParts = 8;
constexpr int kMaxHeldKeyPieces = 5;
// The brick type whose debris a key piece sheds.
constexpr int kKeyDebrisType = 83;
constexpr float kTrailRadius = 20;
// A bat still catches a bonus whose top is less than this far below the bat's top.
constexpr float kCatchDepth = 8;

struct Looks {
  const Image* Glow;
  int GlowStep;
  int Trail;
};

// The glow and trail of every kind but the three ball bonuses, which glow with their own picture.
Looks LooksFor(int kind) {
  const BonusImageSet& s = BonusImages;
  switch (kind) {
    case 0: return {s.Bonus0Glow, 8, Bonus::kNoTrail};
    case 1: return {s.Bonus1Glow, 8, Bonus::kNoTrail};
    case 2: return {s.Bonus2Glow, 8, Bonus::kNoTrail};
    case 5: return {s.OneUpGlow, 8, Bonus::kSparkles};
    case 6: return {s.ScrollGlow, 8, Bonus::kSparkles};
    case 7: return {nullptr, 8, Bonus::kKeyDebris};
    case 14: return {s.Bonus14Glow, 3, Bonus::kNoTrail};
    case 20:
    case 21: return {s.BadBonusGlow, 8, Bonus::kBadDust};
    default: break;
  }
  if (kind >= 8 && kind <= 13) return {s.BonusGlow, 8, Bonus::kGoodDust};
  return {nullptr, 8, Bonus::kNoTrail};
}

const Image* PictureFor(int kind, int keyPieces) {
  if (kind == BonusKinds::kChainBallKey)
    return BonusImages.Bonus7Frames[std::clamp(keyPieces, 0, kMaxHeldKeyPieces - 1)];
  if (kind < 0 || kind >= BonusImageSet::kBonusPictures) return nullptr;
  return BonusImages.Bonus[kind];
}

bool SmallSplash(int kind) {
  return kind == BonusKinds::kCoin || kind == BonusKinds::kScrollPart ||
         kind == BonusKinds::kSticky || kind == BonusKinds::kWackyBalls;
}

}  // namespace

void Bonus::Reset() {
  Kind = -1;
  TrailKind = kNoTrail;
  Sprite.Reset();
}

void Bonus::Init(int kind, float x, float y, float vx, float vy, BrickHost& host) {
  Reset();
  const int keyPieces = host.GetKeyPieceCount();
  if ((kind == BonusKinds::kScrollPart && host.GetScrollPartCount() >= kMaxHeldScrollParts) ||
      (kind == BonusKinds::kChainBallKey && keyPieces >= kMaxHeldKeyPieces)) {
    kind = Rand() % 3;
  }
  Kind = kind;
  // The image and glow come before the bounds: each lowers the live rectangle by a cel.
  Sprite.SetImage(PictureFor(kind, keyPieces));
  StartLooks(host);
  Sprite.SetBounds(0, -128, 800, 600);
  Sprite.SetCentre(x, y);
  Sprite.SetVelocity(vx, vy);
  Sprite.SetTargetVelocity(vx, kFallSpeed);
  Sprite.SetWallBounce(true);
  LastCentreX = CentreX();
  LastCentreY = CentreY();
  LastDx = LastDy = 0;
}

void Bonus::StartLooks(BrickHost& host) {
  if (Kind == BonusKinds::kCoin || Kind == BonusKinds::kDevilDrop || Kind == BonusKinds::kSticky) {
    Sprite.SetAnimMode(Particle::kLoop);
    Sprite.RandomFrame();
  }
  if (Kind >= BonusKinds::kWackyBalls && Kind <= BonusKinds::kWackyBalls + 2) {
    // The ball bonuses glow with their own picture, which only 3-D drawing can add.
    if (host.Is3D()) {
      Sprite.SetGlow(Sprite.Image, 16);
      Sprite.GlowAlpha = 64 + Rand() % 128;
    }
    Sprite.SetFrame(Rand() % 6);
    return;
  }
  const Looks looks = LooksFor(Kind);
  if (looks.Glow != nullptr) Sprite.SetGlow(looks.Glow, looks.GlowStep);
  TrailKind = looks.Trail;
}

int Bonus::Update(const Bat* bats, BrickManager& manager) {
  Sprite.Update(true);
  if (Kind == BonusKinds::kDevilDrop) Smoke(manager);
  if (bats != nullptr && Sprite.CurrentVelocityY() > 0) {
    const float w = static_cast<float>(Sprite.FrameWidth), h = static_cast<float>(Sprite.FrameHeight);
    const float x = Sprite.X, y = Sprite.Y;
    for (int b = 0; b < kBats; ++b) {
      const Bat& bat = bats[b];
      if (!bat.Active) continue;
      const float left = bat.X - bat.Half;
      if (bat.Y + kCatchDepth > y && left + bat.Width >= x && left < x + w &&
          bat.Y + bat.Height >= y && y + h > bat.Y) {
        return b + 1;
      }
    }
  }
  LeaveTrail(manager);
  return 0;
}

void Bonus::Smoke(BrickManager& manager) const {
  if (Rand() % 20 != 0) return;
  const int r = Rand() % 360;
  Particle p;
  p.SetImage(BoardImages.SmallFlame);
  p.SetAnimMode(Particle::kPlayOnce);
  p.SetAdditive(true);
  p.SetCentre(Sprite.X + 7, Sprite.Y + 16);
  p.SetFrameDelay(5 + Rand() % 10);
  p.SetVelocity(0.1f * CosTable[r], 0);
  p.SetTargetVelocity(0.1f * CosTable[r], -1);
  manager.AddParticle(p);
}

void Bonus::LeaveTrail(BrickManager& manager) const {
  Particle p;
  switch (TrailKind) {
    case kGoodDust:
    case kBadDust:
      if (Rand() % 5 != 0) return;
      p.SetImage(TrailKind == kGoodDust ? BonusImages.BonusDust : BonusImages.BadBonusDust);
      p.SetAnimMode(Particle::kFadeOnly);
      p.SetFadeStep(0.01f);
      p.SetFrame(Rand() % 4);
      break;
    case kSparkles:
      if (Rand() % 3 != 0) return;
      p.SetImage(FairyImages.Particle);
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
    default:
      return;
  }
  const int r = Rand() % 360;
  const float c = CosTable[r], s = SinTable[r];
  p.SetCentre(CentreX() + kTrailRadius * c, CentreY() + kTrailRadius * s);
  p.SetFrameDelay(5 + Rand() % 10);
  p.SetVelocity(0.2f * c + 0.075f * LastDx, 0.2f * s + 0.075f * LastDy);
  p.SetTargetVelocity(0.05f * LastDx, 0.05f * LastDy);
  manager.AddParticle(p);
}

void Bonus::Move(float factor, BrickManager& manager) {
  if (Kind == -1) return;
  if (Sprite.UpdateScaled(factor)) {
    Kind = -1;
    return;
  }
  const float x = CentreX(), y = CentreY();
  if (LastCentreY < kWaterLine && y >= kWaterLine)
    manager.WaterSplash(x, SmallSplash(Kind) ? 1 : 2, true);
  LastDx = LastCentreX - x;
  LastDy = LastCentreY - y;
  LastCentreX = x;
  LastCentreY = y;
}

}  // namespace Moss
