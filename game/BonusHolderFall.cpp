// A holder's fall from its destroyed brick, its landing, its sinking and the count of holders.
#include "game/BonusHolder.h"
#include "game/Brick.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr float kFallAcceleration = 0.05f;
constexpr float kMaxFallSpeed = 6.5f;
constexpr float kSinkSpeed = 1.2f;
// A falling holder passes through bricks of these flags.
constexpr int kPassThrough =
    BrickFlags::kNoCollision | BrickFlags::kAlwaysDamaged | BrickFlags::kRingDebris;

}  // namespace

void BonusHolder::UpdateFalling() {
  if (!InUse()) return;
  if (Falling) {
    if (Y >= kFieldBottom) {
      // Kept on purpose: sunk, it releases nothing and is not counted as destroyed, so a bonus
      // level that loses a holder this way ends by its clock.
      Look = -1;
      return;
    }
    if (Y > kWaterLine) {
      VY = kSinkSpeed;
    } else if (VY < kMaxFallSpeed) {
      VY += kFallAcceleration;
      if (VY > kMaxFallSpeed) VY = kMaxFallSpeed;
    }
    return;
  }
  if (OnBrick == nullptr || OnBrick->HitPoints > 0) return;
  if (!FallsWithBrick) {
    Break(0, -2, false, true);
    return;
  }
  Falling = true;
  VX = 0;
  VY = -1;
  if (Look == kHangingPot) {
    // From now on it falls as a standing pot.
    Radius = 16;
    Height = 41;
    Y += 14;
  }
}

void BonusHolder::Fall(float factor) {
  if (!InUse() || !Falling) return;
  const float dx = VX * factor, dy = VY * factor;
  const BrickTrace trace =
      Manager()->TraceBricksAlong(X + Width / 2, Y + Height / 2, dx, dy, Radius);
  if (trace.Hit()) {
    for (int i = 0; i < trace.Count; ++i) {
      const Brick* brick = trace.Bricks[i];
      if (brick->Type != nullptr && !brick->Type->HasFlag(kPassThrough)) {
        Break(0, -2, false, true);
        return;
      }
    }
  }
  const float before = Y;
  X += dx;
  Y += dy;
  if (before < kWaterLine && Y >= kWaterLine) Manager()->WaterSplash(X + 20, 2, true);
}

}  // namespace Moss
