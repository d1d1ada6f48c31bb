// What a hit and a signal do to a brick: damage, score, debris, sounds, links and bonuses.
#include <cstdio>

#include "app/assets/GameAssets.h"
#include "framework/ClampToInt.h"
#include "framework/Log.h"
#include "framework/Random.h"
#include "game/Brick.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr float kExplosionRadius = 75;
// Ticks between two bricks of a chain, and also the wait of a delayed destroy that is sent with
// delay 0.
constexpr int kChainDelayStep = 20;
constexpr Color kSwitchTextColor(255, 240, 180);
constexpr Color kScoreTextColor(255, 220, 60);

// Signals run brick to brick through the links; this bounds how deep one propagation may go
// even if the per-brick guard were defeated, since no level has more bricks than this.
constexpr int kMaxSignalDepth = 256;

// A heading of whole degrees, as the effects use.
struct Heading {
  float Cos, Sin;
};
Heading RandomHeading() {
  const AngleTables& angles = GameAssets::Angles;
  const int a = Rand() % 360;
  return {angles.Cos[a], angles.Sin[a]};
}
// Degrees must not be negative: the remainder would stay negative and index before the start of
// the tables.
Heading HeadingOf(int degrees) {
  return {GameAssets::Angles.Cos[degrees % 360], GameAssets::Angles.Sin[degrees % 360]};
}

// rand() % n for a size that may come out 0 on a tiny polygon.
int RandBelow(int n) { return Rand() % (n > 0 ? n : 1); }

// Gives 155 to 254, so each tint stays bright.
uint8_t RandomTintChannel() { return static_cast<uint8_t>(155 + Rand() % 100); }

// A fading cel of a debris or dust sheet centred on (x, y).
Particle DebrisParticle(const Image* picture, int cel, float x, float y) {
  Particle p;
  p.SetImage(picture);
  p.SetFrame(cel);
  p.SetCentre(x, y);
  p.SetAnimMode(Particle::kFadeOnly);
  return p;
}

}  // namespace

void Brick::PlaySound(Sfx id) const {
  if (id != Sfx::None) Manager()->Host().PlaySfx(id, PanX());
}

void Brick::Invalidate() {
  if (!Manager()->Host().Is3D()) Manager()->InvalidateBrick(*this);
}

// (dx, dy) is the hitter's motion. The chip starts out against it and then turns to a fall at
// speed 8, keeping its sideways speed.
void Brick::MakeHitDebris(float x, float y, float dx, float dy) const {
  if (Type->Debris != nullptr) {
    Particle p = DebrisParticle(Type->Debris, Rand() % 6, x, y);
    p.SetVelocity(-dx, -dy);
    p.SetTargetVelocity(-dx, 8);
    if (Type->HasFlag(BrickFlags::kForcedOnly)) {
      p.SetAdditive(true);
      const uint8_t r = RandomTintChannel(), g = RandomTintChannel(), b = RandomTintChannel();
      p.SetTint(r, g, b);
      p.SetFadeStep(0.02f);
    } else if (Type->HasFlag(BrickFlags::kRingDebris)) {
      p.SetAdditive(true);
      p.SetFadeStep(0.02f);
    } else {
      p.SetFadeStep(0.01f);
      p.SetFadeDelay(Rand() % 50 + 25);
    }
    Manager()->AddParticle(p);
  }
  if (Type->Dust != nullptr) {
    Particle p = DebrisParticle(Type->Dust, Rand() % 6, x, y);
    const Heading a = RandomHeading();
    p.SetVelocity(0.15f * a.Cos, 0.15f * a.Sin);
    p.SetTargetVelocity(0.15f * a.Cos, 0.15f * a.Sin);
    p.SetFadeStep(0.05f);
    Manager()->AddParticle(p);
  }
}

// Eight pieces, one every 45 degrees, start 4 pixels from the centre and move outwards at speed 1
// before they sink at 2.
void Brick::MakeRing() const {
  if (Type->Debris == nullptr) return;
  for (int i = 0; i < 8; ++i) {
    const Heading b = HeadingOf(i * 45);
    const float x = CentreX() + 4 * b.Cos, y = CentreY() + 4 * b.Sin;
    Particle p = DebrisParticle(Type->Debris, Rand() % 6, x, y);
    p.SetVelocity(b.Cos, b.Sin);
    p.SetTargetVelocity(b.Cos, 2);
    p.SetFadeStep(0.015f);
    p.SetBlendRate(0.005f);
    Manager()->AddParticle(p);
  }
}

// The 6 shards and the 5 dust clouds; withHit adds the hitter's motion to the shards.
void Brick::MakeDestructionDebris(float dx, float dy, bool withHit) const {
  // The random start area is 40 smaller than the brick each way: a width of 60 gives offsets 0 to
  // 19. At 40 or less the size is 0 or negative, and RandBelow then returns 0 instead of dividing
  // by zero.
  const int w = ClampToInt(Right - Left - 2 * 20);
  const int h = ClampToInt(Bottom - Top - 2 * 20);
  const bool forcedOnly = Type->HasFlag(BrickFlags::kForcedOnly);
  if (Type->Debris != nullptr) {
    for (int i = 0; i < 6; ++i) {
      const int cel = Rand() % 6;
      const float px = X + RandBelow(w);
      const float py = Y + RandBelow(h);
      const Heading a = RandomHeading();
      Particle p = DebrisParticle(Type->Debris, cel, px, py);
      if (forcedOnly) {
        p.SetAdditive(true);
        const uint8_t r = RandomTintChannel(), g = RandomTintChannel(), b = RandomTintChannel();
        p.SetTint(r, g, b);
        p.SetFadeStep(0.005f);
        p.SetVelocity(0.5f * a.Cos, 0.5f * a.Sin);
        p.SetTargetVelocity(0.5f * a.Cos, 0.5f * a.Sin);
      } else {
        const float vx = (withHit ? dx : 0) + a.Cos, vy = (withHit ? dy : 0) + a.Sin;
        p.SetVelocity(vx, vy);
        p.SetTargetVelocity(vx, 8);
        p.SetFadeStep(0.04f);
        p.SetFadeDelay(Rand() % 50 + 20);
      }
      Manager()->AddParticle(p);
    }
  }
  // Only a real hit starts the key flash; SpawnDebris passes withHit as false and so leaves it
  // out.
  if (withHit && Type->Behaviour == BrickBehaviour::kKeyFlash) {
    Manager()->StartFlashEffect(FlashKind::Key, CentreX(), CentreY());
  }
  if (forcedOnly || Type->Dust == nullptr) return;
  for (int i = 0; i < 5; ++i) {
    const int cel = Rand() % 6;
    const float px = Left + RandBelow(w);
    const float py = Top + RandBelow(h);
    const Heading a = RandomHeading();
    Particle p = DebrisParticle(Type->Dust, cel, px, py);
    p.SetVelocity(0.15f * a.Cos, 0.15f * a.Sin);
    p.SetTargetVelocity(0.15f * a.Cos, 0.15f * a.Sin);
    // The step varies from 0.0151 to 0.025, so the clouds do not all vanish on the same tick.
    p.SetFadeStep(0.025f - static_cast<float>(Rand() % 100) * 0.0001f);
    Manager()->AddParticle(p);
  }
}

// Shows the break without breaking: hit points, score, links and bonus are untouched, and the
// caller clears the hit points itself, as PuffAwayLevel does.
void Brick::SpawnDebris() {
  if (Type == nullptr || Type->DebrisCount <= 0) return;
  if (Type->HasFlag(BrickFlags::kRingDebris | BrickFlags::kFullSpeedPath)) {
    MakeRing();
  } else {
    MakeDestructionDebris(0, 0, false);
  }
}

// Returns the score when the brick is destroyed and 0 otherwise; adding it to the player's total
// is left to the caller. The tests run from special to ordinary: levers, undamageable types, then
// switches, signal-only and forced-only types, and last plain damage. A forced hit skips the lever
// and the three type tests, but not kNoDamage. A brick already at 0 is not refused but goes
// through destruction again, so callers test HitPoints first; Signal relies on this when it clears
// them beforehand.
int Brick::Hit(float hitX, float hitY, float dx, float dy, int damage, bool forced, bool withSound,
               bool mayDropBonus) {
  if (Type == nullptr) return 0;
  BrickManager& manager = *Manager();
  BrickHost& host = manager.Host();
  const BrickType& type = *Type;
  const float cx = CentreX(), cy = CentreY();
  Invalidate();
  // A negative value would add hit points in the subtraction below.
  if (damage < 0) damage = 0;

  // A lever takes no damage: it works its linked brick.
  if ((LinkSignal == BrickSignal::kMoveOnce || LinkSignal == BrickSignal::kLever) && !forced) {
    if (Link != nullptr && Link->HitPoints > 0) {
      if (HitPoints == 2) {
        host.AddFloatingText("Move", cx, cy, kSwitchTextColor);
        if (withSound) PlaySound(Sfx::Switch);
      } else if (withSound) {
        PlaySound(type.HitSound);
      }
      // The lever's own hit points are left alone, so it can be worked again on the next hit,
      // unlike the switch below.
      Link->Signal(LinkSignal, 0);
    } else if (withSound) {
      PlaySound(type.HitSound);
    }
    return 0;
  }

  if (type.DebrisCount > 0) MakeHitDebris(hitX, hitY, dx, dy);
  if (type.HasFlag(BrickFlags::kNoDamage)) return 0;

  if (!forced) {
    if (type.HasFlag(BrickFlags::kSwitch)) {
      if (HitPoints == 2) {
        if (Link != nullptr && Link->HitPoints > 0) {
          if (type.Behaviour == BrickBehaviour::kUnlockSwitch) {
            host.AddFloatingText("Unlock", cx, cy, kSwitchTextColor);
            if (LinkSignal == BrickSignal::kChainStart ||
                LinkSignal == BrickSignal::kDelayedDestroy) {
              // A chain needs the walk of StartChain, which gives each brick its own delay; a
              // single Signal would reach only the first one.
              StartChain(Link);
            } else {
              Link->Signal(LinkSignal, 0);
            }
          } else if (type.Behaviour == BrickBehaviour::kMoveSwitch) {
            host.AddFloatingText("Move", cx, cy, kSwitchTextColor);
            Link->Signal(LinkSignal, 0);
          }
          if (withSound) PlaySound(Sfx::Switch);
        }
        // This stands outside the link test, so the first unforced hit uses up the switch even
        // when it has no living link.
        HitPoints = 1;  // disarmed
      } else if (withSound) {
        PlaySound(type.HitSound);
      }
      return 0;
    }
    if (type.HasFlag(BrickFlags::kSignalOnly)) {
      if (Link != nullptr && Link->HitPoints > 0) Link->Signal(LinkSignal, 0);
      return 0;
    }
    if (type.HasFlag(BrickFlags::kForcedOnly)) {
      if (withSound) PlaySound(type.HitSound);
      return 0;
    }
  }

  // These types lose a point even to a hit that carries no damage: with 1 hit point left, damage 0
  // becomes 1 and destroys them.
  if (damage == 0 && type.HasFlag(BrickFlags::kAlwaysDamaged | BrickFlags::kRingDebris)) {
    damage = 1;
  }
  // With 3 hit points and damage 2 the brick stands at 1 and scores nothing; the next such hit
  // gives -1, which is set back to 0 below.
  HitPoints -= damage;
  if (HitPoints > 0) {
    if (withSound) PlaySound(type.HitSound);
    return 0;
  }

  // Destroyed.
  HitPoints = 0;
  if (withSound) PlaySound(type.DestroySound);
  // A score under 50 is returned unadjusted and shows no floating text.
  int score = type.Score;
  if (score >= 50) {
    score = AdjustScoreForDifficulty(score, host.Difficulty());
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    host.AddFloatingText(text, cx, cy, kScoreTextColor);
  }
  // This count may end the level, so it must run once for each breakable brick destroyed.
  if (type.IsBreakable()) manager.BrickDestroyed();
  if (type.DebrisCount > 0) {
    if (type.HasFlag(BrickFlags::kRingDebris)) {
      MakeRing();
    } else {
      MakeDestructionDebris(dx, dy, true);
    }
  }
  if (type.Behaviour == BrickBehaviour::kDevil) {
    if (host.Is3D()) {
      manager.StartFlashEffect(FlashKind::Devil, cx, cy);
    } else {
      // The hit points are already 0 here, so this brick no longer counts as standing while its
      // blast breaks others.
      manager.ExplodeAt(cx, cy, kExplosionRadius);
      PlaySound(Sfx::BombMush);
    }
  }
  if (Bonus == BonusKind::TrappedFairy) {
    host.PlaySfx(Sfx::Glass, ClampToInt(X));
    host.PlaySfx(Sfx::Fairy1, ClampToInt(X));
    manager.StartFlashEffect(FlashKind::Fairy, cx, cy);
    // A brick linked to itself marks a fairy without a target: she is released with no source and
    // finds a brick on her own. Otherwise she carries this brick's signal to its link.
    if (Link == this) {
      manager.ReleaseFairy(nullptr, BrickSignal::kDestroyQuiet, cx, cy);
    } else {
      manager.ReleaseFairy(this, LinkSignal, cx, cy);
    }
    // The fairy now carries the signal, so it is cleared here, and the return skips PassSignal;
    // otherwise the link would be signalled twice. The return also comes before the bonus drop,
    // and mayDropBonus has no say over the fairy.
    LinkSignal = 0;
    return score;
  }
  PassSignal();
  if (mayDropBonus && Bonus != BonusKind::None) ReleaseBonus(dx, dy);
  return score;
}

// A destroyed brick hands its signal on.
void Brick::PassSignal() {
  if (Link == nullptr) return;
  if (LinkSignal == BrickSignal::kChainStart) {
    StartChain(Link);
  } else if (LinkSignal == BrickSignal::kDelayedDestroy) {
    // Inside a chain the walk has already timed every brick; only these types pass it on.
    if (Type->HasFlag(BrickFlags::kSwitch | BrickFlags::kForcedOnly)) {
      // Delay 0 becomes the standard 20 ticks in Signal, so the next brick goes a moment later,
      // not at once.
      Link->Signal(BrickSignal::kDelayedDestroy, 0);
    }
  } else if (Link->HitPoints > 0) {
    Link->Signal(LinkSignal, 0);
  }
}

// Times a delayed destroy for every living brick down the links, 20 ticks apart. The walk stops
// where the links lead back to a brick it has seen, so a ring of bricks cannot hold it for ever.
void Brick::StartChain(Brick* first) {
  constexpr int kMaxWalk = 256;
  // The 256 entries exceed the 200 bricks of the manager's pool, so a loop is noticed before the
  // array is full.
  const Brick* seen[kMaxWalk];
  int seenCount = 0;
  int delay = kChainDelayStep;
  for (Brick* b = first; b != nullptr && seenCount < kMaxWalk;) {
    for (int i = 0; i < seenCount; ++i) {
      if (seen[i] == b) return;
    }
    seen[seenCount++] = b;
    // A destroyed brick is passed over without using up a step: for A, B, C with B gone, A gets 20
    // and C gets 40.
    if (b->HitPoints > 0) {
      b->Signal(BrickSignal::kDelayedDestroy, delay);
      delay += kChainDelayStep;
    }
    // The walk goes on only through bricks that hand on a delayed destroy; the first with another
    // signal is still timed, but is the last.
    if (b->LinkSignal != BrickSignal::kDelayedDestroy) return;
    b = b->Link;
  }
}

void Brick::ReleaseBonus(float dx, float dy) {
  BrickManager& manager = *Manager();
  const float cx = CentreX(), cy = CentreY();
  const int b = Type->Behaviour;
  if (b == BrickBehaviour::kTripleBonusA || b == BrickBehaviour::kTripleBonusB ||
      b == BrickBehaviour::kTripleBonusC || b == BrickBehaviour::kTripleBonusD) {
    // Three bonuses leave straight up and at 45 degrees to both sides. Up to 1.98 of extra upward
    // speed is drawn for each, so the middle one starts at -1 to -2.98; the hitter's dy is not
    // used.
    for (int degrees : {270, 315, 225}) {
      const Heading a = HeadingOf(degrees);
      const float vy = a.Sin - static_cast<float>(Rand() % 100) * 0.02f;
      manager.SpawnBonus(Bonus, cx, cy, a.Cos + dx, vy);
    }
  } else {
    manager.SpawnBonus(Bonus, cx, cy, dx, dy);
  }
  if (Bonus == BonusKind::Coin) {
    // Adds 0 to 2 coins to those already spawned, each up to 1.25 off the hitter's speed on both
    // axes.
    const int extra = Rand() % 3;
    for (int i = 0; i < extra; ++i) {
      const float vx = dx + static_cast<float>(Rand() % 1000 - 500) * 0.0025f;
      const float vy = dy + static_cast<float>(Rand() % 1000 - 500) * 0.0025f;
      manager.SpawnBonus(BonusKind::Coin, cx, cy, vx, vy);
    }
  }
}

// Does nothing to a destroyed brick. A delayed destroy is only noted in SignalDelay and
// PendingSignal, unless delay is -1, which means carry it out now. The destroying signals run on
// through the links by recursion, while the others only change this brick's motion.
void Brick::Signal(int signal, int delay) {
  if (Type == nullptr || HitPoints <= 0) return;
  if (signal == BrickSignal::kDelayedDestroy && delay != -1) {
    SignalDelay = delay > 0 ? delay : kChainDelayStep;
    PendingSignal = BrickSignal::kDelayedDestroy;
    return;
  }
  // A signal that comes back to a brick still passing one on (links in a loop) is dropped.
  if (mSignalling) return;
  if (Manager()->SignalDepth() >= kMaxSignalDepth) {
    LogLine("Brick signal chain too deep; dropped\n");
    return;
  }
  switch (signal) {
    case BrickSignal::kDestroy:
    case BrickSignal::kDestroyQuiet:
    case BrickSignal::kDelayedDestroy: {
      // Set before the link is signalled and cleared at the end, so a loop of links cannot enter
      // this brick twice. EnterSignal and LeaveSignal must stay paired, or the depth would creep
      // up to the limit and later signals would be dropped.
      mSignalling = true;
      Manager()->EnterSignal();
      const bool keepsHitPoints = Type->HasFlag(BrickFlags::kSwitch | BrickFlags::kSignalOnly);
      // Switches and signal-only bricks keep their points for the forced hit below to take: an
      // armed switch goes from 2 to 1 and stands disarmed, while one at 1 is destroyed.
      if (!keepsHitPoints) {
        HitPoints = 0;
        Manager()->Host().AddScore(
            AdjustScoreForDifficulty(Type->Score, Manager()->Host().Difficulty()));
      }
      if (Link != nullptr && Link->HitPoints > 0) Link->Signal(LinkSignal, 0);
      const bool disarmedSwitch = Type->HasFlag(BrickFlags::kSwitch) && HitPoints == 1;
      // A switch that is already disarmed survives a quiet or delayed destroy; only kDestroy
      // breaks it.
      if (!((signal == BrickSignal::kDelayedDestroy || signal == BrickSignal::kDestroyQuiet) &&
            disarmedSwitch)) {
        // Forced, so that the switch and forced-only tests in Hit do not stop it. The returned
        // score is dropped, because it was added above.
        Hit(CentreX(), CentreY(), 0, 1, 1, true, true, true);
      }
      Manager()->LeaveSignal();
      mSignalling = false;
      break;
    }
    case 2:
    case 3:
    case 4:
    case 5: {
      static constexpr float kSpeeds[] = {1, 2, 4, 8};
      // Only a brick at rest is started; one already moving keeps its speed.
      if (Speed == 0) Speed = kSpeeds[signal - BrickSignal::kStartSlow];
      break;
    }
    case BrickSignal::kStop: Speed = 0; break;
    case BrickSignal::kMoveOnce:
      // MovedOnce lets this signal work a single time, however often a lever sends it.
      if (!MovedOnce && !AtEndOfOneWayPath()) {
        Speed = 1.5f;
        MovedOnce = true;
      }
      break;
    default: break;
  }
}

}  // namespace Moss
