// Breaking a holder: its shards, dust and sounds by picture, and what it releases by kind.
#include <cmath>

#include "app/assets/GameAssets.h"
#include "framework/ClampToInt.h"
#include "framework/Color.h"
#include "framework/Random.h"
#include "game/BonusHolder.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

// Breaks a holder in two stages: debris and sounds chosen by Look, then the content chosen by
// Kind. Break ties them together and empties the slot in between, so the first stage still sees
// the look while the second runs on a slot already free. The small helpers each build one particle
// and hand it to the manager; bonuses, the explosion and the fairy go through the manager too, and
// sounds and text through its host.
constexpr float kDegrees = 3.14159265f / 180;
// The brick type whose dust the mushrooms crumble into.
constexpr int kMushroomDustType = 75;

// rand() % n that stays safe for a picture without size.
int RandBelow(float n) {
  // A size of 0 or less returns 0 without drawing a number, because a modulo by zero is undefined.
  const int whole = ClampToInt(n);
  return whole > 0 ? Rand() % whole : 0;
}

float RandomAngle() { return static_cast<float>(Rand() % 360) * kDegrees; }

// A shard flying off at a random angle and falling, faded out after a while.
void AddShard(BrickManager* m, const Image* picture, int frame, float x, float y, float w, float h,
              float vx, float vy, bool lilac = false) {
  // One angle serves both velocities, so the sideways speed stays the same while the vertical one
  // heads for 8, downwards. The holder's own vx and vy are added, which carries the shards along
  // with the hit.
  const float r = RandomAngle();
  Particle p;
  p.SetImage(picture);
  p.SetFrame(frame);
  p.SetAnimMode(Particle::kFadeOnly);
  p.SetFadeStep(0.04f);
  p.SetFadeDelay(20 + Rand() % 50);
  // The two draws stand in separate statements because C++ leaves the evaluation order of
  // arguments open; this way x takes the first number and y the second.
  const int dx = RandBelow(w);
  const int dy = RandBelow(h);
  p.SetCentre(x + static_cast<float>(dx), y + static_cast<float>(dy));
  p.SetVelocity(vx + std::cos(r), vy + std::sin(r));
  p.SetTargetVelocity(vx + std::cos(r), 8);
  if (lilac) p.SetTint(200, 180, 255);
  m->AddParticle(p);
}

// Velocity and target are equal, so the puff drifts on at a steady 0.7 instead of speeding up or
// falling.
void AddDustPuff(BrickManager* m, float x, float y, uint8_t r, uint8_t g, uint8_t b) {
  const float a = RandomAngle();
  Particle p;
  p.SetImage(m->Assets().BoardImages.Dust);
  p.SetAnimMode(Particle::kPlayOnce);
  p.SetCentre(x, y);
  p.SetVelocity(0.7f * std::cos(a), -0.7f * std::sin(a));
  p.SetTargetVelocity(0.7f * std::cos(a), -0.7f * std::sin(a));
  p.SetBlendRate(0.0075f);
  p.SetTint(r, g, b);
  m->AddParticle(p);
}

// Gives 0.025 down to 0.0151, so motes made together do not vanish together.
float MoteFadeStep() { return 0.025f - static_cast<float>(Rand() % 100) * 0.0001f; }

void AddMote(BrickManager* m, float x, float y, bool tinted) {
  const float r = RandomAngle();
  Particle p;
  p.SetImage(m->Types()[kMushroomDustType].Dust);
  p.SetAnimMode(Particle::kFadeOnly);
  p.SetFadeStep(MoteFadeStep());
  if (tinted) p.SetTint(255, 200, 64);
  p.SetFrame(Rand() % 6);
  p.SetVelocity(0.15f * std::cos(r), 0.15f * std::sin(r));
  p.SetTargetVelocity(0.15f * std::cos(r), 0.15f * std::sin(r));
  p.SetCentre(x, y);
  m->AddParticle(p);
}

void AddSpore(BrickManager* m, float x, float y) {
  // Half a circle only: the sine is never negative here, so a spore starts level or upwards, and
  // the target of 4 then pulls it down.
  const float s = static_cast<float>(Rand() % 180) * kDegrees;
  Particle p;
  p.SetImage(m->Assets().BonusImages.MushroomParticle);
  p.SetAnimMode(Particle::kFadeOnly);
  p.SetFadeStep(MoteFadeStep());
  p.SetFrame(Rand() % 4);
  p.SetVelocity(0.5f * std::cos(s), -std::sin(s));
  p.SetTargetVelocity(0.5f * std::cos(s), 4);
  p.SetBlendRate(0.01f);
  p.SetCentre(x, y);
  m->AddParticle(p);
}

// Yields -1 to 0.998: Rand() % 1000 - 500 runs from -500 to 499 and is scaled by 0.002.
float Spread() { return static_cast<float>(Rand() % 1000 - 500) * 0.002f; }

}  // namespace

// The order matters. BreakEffects switches on Look and must run before it becomes -1;
// ReleaseContent may set off an explosion, and should that lead back to this holder, the InUse
// test stops a second count and a second release. Only Look is cleared, so position, size, Kind
// and signal are still there for the content.
void BonusHolder::Break(float vx, float vy, bool noContent, bool withSound) {
  if (!InUse()) return;
  Manager()->HolderDestroyed();
  BreakEffects(vx, vy, withSound);
  Look = -1;
  ReleaseContent(vx, vy, noContent);
}

void BonusHolder::BreakEffects(float vx, float vy, bool withSound) {
  BrickManager* m = Manager();
  BrickHost& host = m->Host();
  const int pan = ClampToInt(X + Width / 2);
  // Without withSound the holder breaks silently, but its particles still fly.
  auto sound = [&](Sfx id) {
    if (withSound) host.PlaySfx(id, pan);
  };
  switch (Look) {
    case HolderLooks::kPot:
    case HolderLooks::kHangingPot: {
      sound(Sfx::Jar);
      for (int i = 0; i < 8; ++i) {
        AddShard(m, m->Assets().BonusImages.GoodHolderParticle, Rand() % 6, X, Y, Width, Height, vx,
                 vy, PotColour == 3);
      }
      // This is a range test on the enum's order: a kind added between ExtraBatLeft and FireBalls
      // gets green dust as well.
      const bool green = Kind >= BonusKind::ExtraBatLeft && Kind <= BonusKind::FireBalls;
      const bool red = Kind == BonusKind::Fast || Kind == BonusKind::Slow;
      for (int i = 0; i < 8; ++i) {
        const int dx = RandBelow(Width), dy = RandBelow(Height);
        AddDustPuff(m, X + static_cast<float>(dx), Y + static_cast<float>(dy), 255, 64, 255);
        // Pots of other kinds stop at the first puff, giving 8 in all; green and red ones add a
        // coloured puff each round, giving 16.
        if (!green && !red) continue;
        const int ex = Rand() % 36, ey = Rand() % 33;
        AddDustPuff(m, X + static_cast<float>(ex), Y + static_cast<float>(ey), green ? 128 : 255,
                    green ? 255 : 128, 128);
      }
      break;
    }
    case HolderLooks::kFairyBubble:
      sound(Sfx::Glass);
      sound(Sfx::Fairy1);
      for (int i = 0; i < 16; ++i) {
        const float r = RandomAngle();
        Particle p;
        p.SetImage(m->Assets().FairyImages.Particle);
        p.SetAnimMode(Particle::kFadeOnly);
        p.SetAdditive(true);
        p.SetFadeStep(0.04f);
        p.SetFadeDelay(20 + Rand() % 50);
        const int dx = Rand() % 40, dy = Rand() % 40;
        p.SetCentre(X + static_cast<float>(dx), Y + static_cast<float>(dy));
        // Only a quarter of the holder's speed is passed on: a vy of -2 shifts the sparks by -0.5,
        // less than their own random speed of 1.
        const float a = vx / 4 + std::cos(r), b = vy / 4 + std::sin(r);
        p.SetVelocity(a, b);
        p.SetTargetVelocity(b, a);
        p.SetBlendRate(0.025f);
        m->AddParticle(p);
      }
      break;
    case HolderLooks::kMushroom:
      for (int i = 0; i < 6; ++i) {
        // Three motes against six spores: the first half of the rounds adds one of each.
        if (i < 3) {
          const int dx = Rand() % 24, dy = Rand() % 24;
          AddMote(m, X + static_cast<float>(dx), Y + static_cast<float>(dy), true);
        }
        const int dx = Rand() % 24, dy = Rand() % 12;
        AddSpore(m, X + static_cast<float>(dx), Y + static_cast<float>(dy));
      }
      sound(Sfx::StickyStick);
      break;
    // Just the sound belongs to the picture; the blast comes from ReleaseContent.
    case HolderLooks::kBombMushroom: sound(Sfx::BombMush); break;
    case HolderLooks::kPoisonMushroom: sound(Sfx::StickyMush); break;
    case HolderLooks::kChainPot: sound(Sfx::ChainPot); break;
    case HolderLooks::kChainLamp:
    case HolderLooks::kRedBottle:
    case HolderLooks::kBlueBottle:
    case HolderLooks::kFireBottle: sound(Sfx::Glass); break;
    default: break;
  }
}

// noContent holds back only the spawned bonuses. Glass, flames, the explosion and the fairy come
// regardless.
void BonusHolder::ReleaseContent(float vx, float vy, bool noContent) {
  const BonusImageSet& bonusImages = Manager()->Assets().BonusImages;
  BrickManager* m = Manager();
  const float cx = X + Width / 2, cy = Y + Height / 2;
  switch (Kind) {
    case BonusKind::Coin:
      if (noContent) break;
      for (int i = 0; i < 8; ++i) {
        // Each coin gets its own spread on top of the push: with vy -2 they start between -3 and
        // about -1, so they fan out upwards.
        const float sx = Spread(), sy = Spread();
        m->SpawnBonus(BonusKind::Coin, cx, cy, vx + sx, vy + sy);
      }
      break;
    // The lamp spawns no bonus, only eight flames and eight pieces of glass, so noContent makes no
    // difference here.
    case BonusKind::FireBottle:
      for (int i = 0; i < 8; ++i) {
        const float d1 = Spread(), d2 = Spread();
        Particle p;  // fresh for each flame: none inherits the last one's fading
        p.SetImage(bonusImages.Flame);
        p.SetAnimMode(Particle::kPlayOnce);
        p.SetCentre(X + 15, Y + 30);
        p.SetVelocity(d1, d2);
        // The sideways speed is kept while the vertical one turns to a slow rise, whichever way
        // the flame set out.
        p.SetTargetVelocity(d1, -0.5f);
        p.SetBlendRate(0.025f);
        m->AddParticle(p);
        AddShard(m, bonusImages.BottleGlass, Rand() % 4, X, Y, 40, 40, vx, vy);
      }
      break;
    case BonusKind::Fire:
    // These two need their own cases: the default would spawn a falling bonus of their kind.
    case BonusKind::Mushroom: break;
    case BonusKind::BombMushroom: m->ExplodeAt(cx, cy, 100); break;
    case BonusKind::Sticky:
      for (int i = 0; i < 8; ++i) {
        // The test sits inside the loop so that the eight motes appear even when no bonuses do.
        if (!noContent) {
          const float sx = Spread(), sy = Spread();
          m->SpawnBonus(BonusKind::Sticky, cx, cy, vx + sx, vy + sy);
        }
        const int dx = Rand() % 40, dy = Rand() % 40;
        AddMote(m, X + static_cast<float>(dx), Y + static_cast<float>(dy), false);
      }
      break;
    case BonusKind::TrappedFairy:
      for (int i = 0; i < 8; ++i) AddShard(m, bonusImages.BottleGlass, 0, X, Y, 40, 40, vx, vy);
      // The signal taken from the brick in Setup leaves with the fairy. Skipping this for
      // noContent would lose it, as the brick's own was set to 0. OnBrick can be null, since Setup
      // accepts a holder without a brick.
      m->ReleaseFairy(OnBrick, CarriedSignal, cx, cy);
      m->Host().AddFloatingText("Thank You!", cx, Y, Color(255, 240, 180));
      m->StartFlashEffect(FlashKind::Fairy, std::floor(cx), std::floor(cy));
      break;
    case BonusKind::WackyBalls:
    case BonusKind::Magnetic:
    case BonusKind::Explosives:
      for (int i = 0; i < 16; ++i) {
        AddShard(m, bonusImages.BottleGlass, Rand() % 4, X, Y, 40, 40, vx, vy);
        if (noContent) continue;
        // These bonuses ignore vx and vy and form a fountain instead. At 90 degrees with lift 0
        // one starts at (0, -3); at 20 degrees it starts at about (0.56, -1.03), and lift, 0 to
        // about 1.04, takes some of the height away.
        const float d = static_cast<float>(20 + Rand() % 140) * kDegrees;
        const float lift = static_cast<float>(Rand() % 100) / 95;
        m->SpawnBonus(Kind, cx, cy, 0.6f * std::cos(d), lift - 3 * std::sin(d));
      }
      break;
    default:
      // Kinds without a case release a single bonus that keeps the full push of the hit.
      if (!noContent) m->SpawnBonus(Kind, cx, cy, vx, vy);
      break;
  }
}

}  // namespace Moss
