/*
 * Gives each bonus holder its look, size and place, then runs it update by update until something
 * breaks it. Setup turns the kind into a look and measures that look's picture, which it reaches
 * through Manager(), so the owner must be set first. From then on Update animates the holder,
 * tests it against balls and bats, and lets it fall only if neither test ended the update. Glow,
 * GlowStep, Frame and FrameTimer are shared by the looks, each using them in its own way, and
 * sparks and dust go to the manager as particles.
 */
#include "game/BonusHolder.h"

#include <cmath>

#include "app/assets/GameAssets.h"
#include "framework/Image.h"
#include "framework/Random.h"
#include "game/Brick.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr float kCell = 40;
constexpr float kDegrees = 3.14159265f / 180;
// Plain pots take the four colours in turn for the whole run.
// File level on purpose: never reset, so no level, board or manager may own it.
int gNextPotColour = 0;

// A look without a picture here gives nullptr, which Setup turns into a width and height of 0.
const Image* LookPicture(const BonusImageSet& images, int look) {
  switch (look) {
    case HolderLooks::kPot: return images.Pot;
    case HolderLooks::kFairyBubble: return images.FairyBubble;
    case HolderLooks::kMushroom: return images.Mushroom;
    case HolderLooks::kBombMushroom: return images.BombMushroom;
    case HolderLooks::kPoisonMushroom: return images.PoisonMushroom;
    case HolderLooks::kChainPot: return images.ChainPot;
    case HolderLooks::kChainLamp: return images.ChainLamp;
    case HolderLooks::kBucket: return images.Bucket;
    case HolderLooks::kFire: return images.Fire;
    case HolderLooks::kRedBottle: return images.RedBottle;
    case HolderLooks::kBlueBottle: return images.BlueBottle;
    case HolderLooks::kFireBottle: return images.FireBottle;
    case HolderLooks::kHangingPot: return images.HangingPot;
    default: return nullptr;
  }
}

// Pulses value by step between low and high; at an end the step turns to the given one.
void Pulse(int& value, int& step, int low, int high, int downStep, int upStep) {
  // The limits are strict, so a value landing exactly on an end keeps its step for one more
  // update. With high 200 and step 4, 196 goes to 200, then 204 is cut back to 200 and the step
  // turns to downStep.
  value += step;
  if (value > high) {
    value = high;
    step = downStep;
  } else if (value < low) {
    value = low;
    step = upStep;
  }
}

// Counts the frame timer down; at 0 it restarts from reload and the frame advances modulo n.
void StepFrame(int& timer, int& frame, int reload, int n) {
  // A timer at 0 or below steps the frame at once, so a holder may start with FrameTimer unset.
  // With reload 10 each frame then lasts ten updates.
  if (--timer > 0) return;
  timer = reload;
  frame = (frame + 1) % n;
}

}  // namespace

// Kinds without a case of their own look like a plain pot. The hanging pot is not chosen here,
// since it depends on the brick; Setup switches to it.
int HolderLookForKind(BonusKind kind) {
  switch (kind) {
    case BonusKind::Coin: return HolderLooks::kChainPot;
    case BonusKind::FireBottle: return HolderLooks::kChainLamp;
    case BonusKind::Fire: return HolderLooks::kFire;
    case BonusKind::Mushroom: return HolderLooks::kMushroom;
    case BonusKind::BombMushroom: return HolderLooks::kBombMushroom;
    case BonusKind::Sticky: return HolderLooks::kPoisonMushroom;
    case BonusKind::TrappedFairy: return HolderLooks::kFairyBubble;
    case BonusKind::WackyBalls: return HolderLooks::kRedBottle;
    case BonusKind::Magnetic: return HolderLooks::kBlueBottle;
    case BonusKind::Explosives: return HolderLooks::kFireBottle;
    default: return HolderLooks::kPot;
  }
}

// Only the fields the chosen look needs are written: CarriedSignal, for one, keeps its old value
// unless a fairy takes a signal, so a reused slot should go through Reset first.
void BonusHolder::Setup(BonusKind kind, Brick* brick, float x, float y) {
  Kind = kind;
  OnBrick = brick;
  FallsWithBrick = true;
  Look = HolderLookForKind(kind);
  switch (Look) {
    case HolderLooks::kChainPot:
      FrameTimer = 10;
      // A random first frame keeps holders set up together from all showing the same picture.
      Frame = Rand() % 36;
      break;
    case HolderLooks::kChainLamp:
      FrameTimer = 10, Glow = 0, GlowStep = 16;
      Frame = Rand() % 36;
      break;
    case HolderLooks::kFire:
      FrameTimer = 10, Glow = 0, GlowStep = 16;
      Frame = Rand() % 6;
      FallsWithBrick = false;
      break;
    case HolderLooks::kMushroom: FallsWithBrick = false; break;
    case HolderLooks::kBombMushroom:
      Glow = 0;
      // The random step of 1 to 3 lasts only for the first rise; after the first turn Pulse uses
      // steps of 1.
      GlowStep = Rand() % 3 + 1;
      FallsWithBrick = false;
      break;
    case HolderLooks::kPoisonMushroom:
      FrameTimer = 10;
      Frame = Rand() % 12;
      FallsWithBrick = false;
      break;
    case HolderLooks::kFairyBubble:
      Glow = 0, GlowStep = 4;
      FallsWithBrick = false;
      // A trapped fairy carries her brick's signal and passes it on herself.
      if (brick != nullptr && brick->LinkSignal > 0) {
        // The signal is moved, not copied: with the brick's own set to 0 it exists once, and
        // ReleaseContent hands it on with the fairy.
        CarriedSignal = brick->LinkSignal;
        brick->LinkSignal = 0;
      }
      break;
    case HolderLooks::kPot:
      Glow = 0, GlowStep = 16;
      // The colour is taken before the test for hanging, so hanging pots use up a turn as well.
      PotColour = gNextPotColour;
      gNextPotColour = (gNextPotColour + 1) % 4;
      break;
    default: break;
  }
  const Image* picture = LookPicture(Manager()->Assets().BonusImages, Look);
  Width = picture != nullptr ? static_cast<float>(picture->CelWidth()) : 0;
  Height = picture != nullptr ? static_cast<float>(picture->CelHeight()) : 0;
  // A 32 x 36 picture in the cell at (200, 80) lands at X 204 and Y 84, its bottom on the cell's
  // edge at 120.
  X = x + (kCell - Width) / 2;
  Y = Look == HolderLooks::kChainPot ? y : y + kCell - Height;
  if (Look == HolderLooks::kPot) {
    // Y grows downwards, so a brick with a smaller Y than the pot lies above it and cannot carry
    // it. For a pot at Y 84, a brick at 120 is a support and one at 40 is not.
    if (brick == nullptr || brick->Y < Y) {
      // Nothing to stand on: it hangs from the cell's top.
      Look = HolderLooks::kHangingPot;
      Y = y;
      X -= 2;
      Height = 55;
      FrameTimer = 10;
      Frame = Rand() % 36;
    } else {
      Y += 1;
    }
  }
  VX = VY = 0;
  Falling = false;
  // Half the mean of half-width and half-height, doubled back by the divisor 4, less 2: 32 x 36
  // gives 17 - 2 = 15. It comes last because a hanging pot has just changed its Height.
  Radius = (Width + Height) / 4 - 2;
}

void BonusHolder::Animate() {
  const BoardImageSet& boardImages = Manager()->Assets().BoardImages;
  const BonusImageSet& bonusImages = Manager()->Assets().BonusImages;
  BrickManager* manager = Manager();
  switch (Look) {
    case HolderLooks::kPot:
    case HolderLooks::kHangingPot: {
      // Setup's Glow 0 and step 16 last one update: 16 is under 128, so the glow jumps to 128 and
      // then wanders up to 255 and back in random steps of 1 or 2.
      Glow += GlowStep;
      if (Glow > 255) {
        Glow = 255;
        GlowStep = -1 - Rand() % 2;
      } else if (Glow < 128) {
        Glow = 128;
        GlowStep = Rand() % 2 + 1;
      }
      const bool hanging = Look == HolderLooks::kHangingPot;
      if (hanging) StepFrame(FrameTimer, Frame, 6, 36);
      // Leaves the switch in nine updates out of ten, so dust rises only now and then.
      if (Rand() % 10 != 0) break;
      Particle p;
      p.SetImage(bonusImages.PotDust);
      p.SetAnimMode(Particle::kFadeOnly);
      p.SetFadeStep(0.025f);
      p.SetFrame(Rand() % 4);
      const int dx = hanging ? 8 + Rand() % 24 : 4 + Rand() % 28;
      const int dy = (hanging ? 20 : 6) - Rand() % 4;
      p.SetCentre(X + static_cast<float>(dx), Y + static_cast<float>(dy));
      // 247 to 291 degrees is a narrow fan around 270, where the sine is -1, so the dust leaves
      // upwards.
      const float a = static_cast<float>(247 + Rand() % 45) * kDegrees;
      p.SetVelocity(0.5f * std::cos(a), 0.5f * std::sin(a));
      p.SetTargetVelocity(0, -0.5f);
      manager->AddParticle(p);
      break;
    }
    case HolderLooks::kFairyBubble: Pulse(Glow, GlowStep, 0, 200, -4, 4); break;
    case HolderLooks::kBombMushroom:
      Pulse(Glow, GlowStep, 0, 200, -1, 1);
      // Flames appear only in the brighter half of the pulse, in about one update in twenty.
      if (Glow > 100 && Rand() % 20 == 0) {
        Particle p;
        p.SetImage(boardImages.SmallFlame);
        p.SetAnimMode(Particle::kPlayOnce);
        const int dx = 5 + Rand() % 30;
        const int dy = 5 + Rand() % 24;
        p.SetCentre(X + static_cast<float>(dx), Y + static_cast<float>(dy));
        p.SetVelocity(0, -1);
        p.SetTargetVelocity(0, -0.1f);
        manager->AddParticle(p);
      }
      break;
    case HolderLooks::kPoisonMushroom: StepFrame(FrameTimer, Frame, 10, 12); break;
    case HolderLooks::kChainPot: StepFrame(FrameTimer, Frame, 10, 36); break;
    case HolderLooks::kChainLamp:
      Pulse(Glow, GlowStep, 0, 255, -16, 16);
      StepFrame(FrameTimer, Frame, 10, 36);
      break;
    case HolderLooks::kFire: {
      Glow += GlowStep;
      if (Glow > 255) {
        Glow = 255;
        // A new random step of 4 to 19 at each end makes the flicker uneven.
        GlowStep = -(4 + Rand() % 16);
      } else if (Glow < 0) {
        Glow = 0;
        GlowStep = 4 + Rand() % 16;
      }
      StepFrame(FrameTimer, Frame, 10, 6);
      if (Rand() % 10 != 0) break;
      Particle p;
      p.SetImage(Rand() % 2 == 0 ? boardImages.SmallFlame : bonusImages.Flame);
      p.SetAnimMode(Particle::kPlayOnce);
      const int dx = 4 + Rand() % 24;
      const int dy = 20 + Rand() % 4;
      p.SetCentre(X + static_cast<float>(dx), Y + static_cast<float>(dy));
      p.SetFrameDelay(5 + Rand() % 10);
      p.SetVelocity(0, -1);
      p.SetTargetVelocity(0, -0.1f);
      manager->AddParticle(p);
      break;
    }
    default: break;
  }
}

// Balls come before bats and the lowest index wins. A ball on a fire ends the test with false and
// its index in fireBall, so the bats are not looked at in that update.
bool BonusHolder::Touch(const BallSpot* balls, int ballCount, const BatSpot* bats, int batCount,
                        int& fireBall) {
  for (int i = 0; i < ballCount; ++i) {
    const BallSpot& b = balls[i];
    if (!b.Active) continue;
    const float r = b.Radius;
    // The ball counts as a square of side 2r, so one passing close to a corner touches too.
    if (b.X + r >= X && b.X - r < X + Width && b.Y + r >= Y && b.Y - r < Y + Height) {
      if (Look == HolderLooks::kFire) {
        fireBall = i;  // the fire stays and sets the ball alight
        return false;
      }
      Break(b.DirX, -2, false, true);
      return true;
    }
  }
  // There is no exception for fire here: a bat breaks it like the other looks.
  for (int i = 0; i < batCount; ++i) {
    const BatSpot& bat = bats[i];
    if (!bat.Active) continue;
    const float left = bat.X - bat.Half;
    if (left + bat.Width >= X && left < X + Width && bat.Y + bat.Height >= Y &&
        bat.Y < Y + Height) {
      // The push follows the offset from the bat's centre: with Half 50, a holder 25 to the right
      // gets vx 1, and one at the bat's end gets 2. A bat with Half 0 gives no sideways push.
      const float vx = bat.Half != 0 ? 2 * (X + Width / 2 - bat.X) / bat.Half : 0;
      Break(vx, -2, false, true);
      return true;
    }
  }
  return false;
}

std::pair<BallEvent, int> BonusHolder::Update(const BallSpot* balls, int ballCount,
                                              const BatSpot* bats, int batCount) {
  // A free slot has no look to animate or break, so the whole pool can be updated without sorting
  // out the empty ones.
  if (!InUse()) return {BallEvent::None, -1};
  Animate();
  int fireBall = -1;
  if (Touch(balls, ballCount, bats, batCount, fireBall)) return {BallEvent::None, -1};
  // The event is the kind of the holder that touched the ball.
  if (fireBall >= 0) return {static_cast<BallEvent>(Kind), fireBall};
  // Reached only by a holder that is still whole and lit no ball; a broken one has already given
  // up its slot and must not fall.
  UpdateFalling();
  return {BallEvent::None, -1};
}

}  // namespace Moss
