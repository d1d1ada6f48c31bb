// The level's short effects: water splashes, ring bursts and the flash effects.
#include <cmath>

#include "app/assets/GameAssets.h"
#include "framework/Random.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

// The height of the water surface, where the centre of every splash piece starts.
constexpr float kSurfaceY = 565;
constexpr float kDevilBurstRadius = 75;

// One row per splash kind: the sound, then the puffs' and the drops' motion.
struct SplashKind {
  Sfx Sound;
  int Puffs;
  float PuffSpeedX, PuffRise, PuffSink, PuffRate;
  int Drops;
  float DropFade, DropSpeedX, DropRise, DropSink, DropRate;
};
constexpr SplashKind kSplashKinds[] = {
    {Sfx::WaterSmall, 2, 0.4f, 2, 3, 0.009f, 5, 0.02f, 0.4f, 2, 6, 0.009f},  // 1 small
    {Sfx::Water, 5, 0.5f, 3, 4, 0.01f, 10, 0.015f, 0.6f, 4, 6, 0.015f},      // 2 big
};

// A heading in whole degrees up out of the water, and the random lift every splash piece takes.
struct SplashDraw {
  float Cos, Sin, Lift;
};
// The heading lies between 20 and 159 degrees, so no piece leaves flat along the water. The lift
// runs from 0 to about 1.04 and is added to the y speed, which makes the rise slower.
SplashDraw DrawSplash() {
  const AngleTables& angles = GameAssets::Angles;
  const int a = 20 + Rand() % 140;
  const int r = Rand() % 100;
  return {angles.Cos[a], angles.Sin[a], 0.010526316f * static_cast<float>(r)};
}

Particle SplashPiece(const Image* picture, float x) {
  Particle p;
  p.SetImage(picture);
  p.SetBounds(16, 16, 656, 600);
  p.SetCentre(x, kSurfaceY);
  return p;
}

}  // namespace

// Throws puffs and drops up from the surface at x. A kind other than 1 or 2 does nothing, not even
// the sound.
void BrickManager::WaterSplash(float x, int kind, bool withSound) {
  const BrickManagerImageSet& effectImages = Assets().BrickManagerImages;
  if (kind != 1 && kind != 2) return;
  const SplashKind& k = kSplashKinds[kind - 1];
  for (int i = 0; i < k.Drops; ++i) {
    // Puffs are made inside the loop over the drops, so a row's Puffs must not exceed its Drops or
    // some would be left out. A big splash makes a puff and a drop in each of its first five
    // passes, then five drops alone.
    if (i < k.Puffs) {
      const SplashDraw d = DrawSplash();
      Particle puff = SplashPiece(effectImages.WaterPuff, x);
      puff.SetAnimMode(Particle::kPlayOnce);
      puff.SetVelocity(k.PuffSpeedX * d.Cos, d.Lift - k.PuffRise * d.Sin);
      // y grows downwards, so a piece starts upwards and is steered towards a downward speed while
      // its sideways speed stays the same. A big puff at 90 degrees with no lift starts at -3 and
      // heads for 4.
      puff.SetTargetVelocity(k.PuffSpeedX * d.Cos, k.PuffSink * d.Sin);
      puff.SetBlendRate(k.PuffRate);
      AddParticle(puff);
    }
    const SplashDraw d = DrawSplash();
    Particle drop = SplashPiece(effectImages.WaterSplash, x);
    drop.SetFrame(Rand() % 6);
    drop.SetAnimMode(Particle::kFadeOnly);
    drop.SetFadeStep(k.DropFade);
    drop.SetVelocity(k.DropSpeedX * d.Cos, d.Lift - k.DropRise * d.Sin);
    drop.SetTargetVelocity(k.DropSpeedX * d.Cos, k.DropSink * d.Sin);
    drop.SetBlendRate(k.DropRate);
    AddParticle(drop);
  }
  if (withSound) mHost->PlaySfx(k.Sound, static_cast<int>(x));
}

// Kind 0 makes nothing, 1 makes five particles, 2 makes eight and any other value sixteen.
void BrickManager::RingBurst(float x, float y, int kind) {
  if (kind == 0) return;
  const int n = kind == 1 ? 5 : kind == 2 ? 8 : 16;
  for (int i = 0; i < n; ++i) {
    // The particles are spread evenly round the circle: with eight of them they are 45 degrees
    // apart.
    const float b = static_cast<float>(i) * 2 * 3.14159265f / static_cast<float>(n);
    const float c = std::cos(b), s = std::sin(b);
    Particle p;
    p.SetImage(Assets().BrickManagerImages.BonusPoff);
    p.SetAnimMode(Particle::kFadeOnly);
    p.SetCentre(x + 16 * c, y + 16 * s);
    p.SetAdditive(true);
    p.SetVelocity(c, s);
    // The target equals the starting velocity, so each particle keeps moving straight out from the
    // centre.
    p.SetTargetVelocity(c, s);
    p.SetFadeStep(0.015f);
    p.SetBlendRate(0.005f);
    p.SetFrame(0);
    AddParticle(p);
  }
}

// One tick of every active effect: it moves first, then grows and fades by its kind, and its slot
// is switched off once it has faded out.
void BrickManager::UpdateFlashEffects() {
  for (FlashEffect& e : mFlashEffects) {
    if (!e.Active) continue;
    e.X += e.VX;
    e.Y += e.VY;
    switch (e.Kind) {
      case FlashKind::WitchGlow:
      case FlashKind::YellowWitchGlow:
        e.Scale += 0.025f;
        if (e.Scale > 1.25f) e.Alpha -= 3;  // the witch's glow grows a while before it fades
        if (e.Alpha <= 0) e.Active = false;
        break;
      case FlashKind::Devil:
        e.Scale += e.Growth;
        // The growth itself changes each tick, so the devil's size follows a curve, unlike the
        // steady growth of the other kinds.
        e.Growth += e.GrowthChange;
        e.Alpha -= 3;
        if (e.Alpha < 1) {
          // Switching the effect off here lets the explosion happen just once. ExplodeAt only
          // hands the bricks a delayed signal: one at a distance of 60 gets a delay of 35.
          e.Active = false;
          ExplodeAt(e.X, e.Y, kDevilBurstRadius);
          mHost->PlaySfx(Sfx::BombMush, static_cast<int>(e.X));
        }
        break;
      default:
        // An alpha of 255 would last 85 ticks at this rate.
        e.Scale += e.Kind == FlashKind::Owl ? 0.03f : 0.04f;
        e.Alpha -= 3;
        if (e.Alpha <= 0) e.Active = false;
        break;
    }
  }
}

}  // namespace Moss
