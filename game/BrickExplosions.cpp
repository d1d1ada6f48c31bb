// Explosions and the smashing of bonus holders by moving bricks, explosions and the chain ball.
#include <cmath>
#include <cstdio>

#include "app/assets/GameAssets.h"
#include "app/frame/DebugOutput.h"
#include "framework/Random.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr int kExplosionParticles = 16;
constexpr int kExplosionCels = 6;

}  // namespace

void BrickManager::ExplodeAt(float x, float y, float radius) {
  const AngleTables& angles = GameAssets::Angles;
  // The smoke is made even without its picture, so the game's random draws keep their order.
  const Image* picture = mHost->ExplosionPicture();
  for (int i = 0; i < kExplosionParticles; ++i) {
    Particle p;
    p.SetImage(picture);
    p.SetAnimMode(Particle::kFadeOnly);
    p.SetFadeStep(0.025f - static_cast<float>(Rand() % 100) * 0.0001f);
    p.SetFrame(Rand() % kExplosionCels);
    const int a = Rand() % 360;
    p.SetVelocity(4 * angles.Cos[a], 4 * angles.Sin[a]);
    p.SetTargetVelocity(0, 0);
    p.SetBlendRate(0.02f);
    const float cx = x + static_cast<float>(Rand() % 20 - 10);
    const float cy = y + static_cast<float>(Rand() % 20 - 10);
    p.SetCentre(cx, cy);
    p.SetAdditive(true);
    AddParticle(p);
  }
  char line[32];
  std::snprintf(line, sizeof line, "count: %d\n", mBrickCount);
  DebugOutput(line);

  for (int i = 0; i < mBrickCount; ++i) {
    Brick& brick = mBricks[i];
    if (!brick.IsAlive() ||
        brick.Type->HasFlag(BrickFlags::kNoCollision | BrickFlags::kForcedOnly)) {
      continue;
    }
    const float dx = brick.CentreX() - x, dy = brick.CentreY() - y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance > radius) continue;
    // The nearer bricks go first; the nearest wait the signal's default 20 ticks. A delay of -1
    // would mean "at once" to the brick and set off its destruction, its links and any devil
    // inside this loop, so every delay below 1 is handed over as 0.
    int delay = static_cast<int>(distance * 2 / 3) - 5;
    if (delay < 0) delay = 0;
    brick.Signal(BrickSignal::kDelayedDestroy, delay);
  }
}

bool BrickManager::HolderOverlaps(const BonusHolder& holder, float left, float top, float right,
                                  float bottom) const {
  return left <= holder.X + holder.Width && holder.X < right && top <= holder.Y + holder.Height &&
         holder.Y < bottom;
}

bool BrickManager::BreakHoldersInRect(float left, float top, float right, float bottom) {
  bool any = false;
  for (BonusHolder& holder : mHolders) {
    if (!holder.InUse() || !HolderOverlaps(holder, left, top, right, bottom)) continue;
    char line[96];
    std::snprintf(line, sizeof line, "bx: %.0f  bw: %.0f, x: %.0f  w: %.0f\n", holder.X,
                  holder.Width, left, right - left);
    DebugOutput(line);
    holder.Break(0, 0, false, true);
    any = true;
  }
  return any;
}

void BrickManager::BreakHoldersNear(float x, float y, float d) {
  for (BonusHolder& holder : mHolders) {
    if (holder.InUse() && HolderOverlaps(holder, x - d, y - d, x + d, y + d)) {
      holder.Break(0, 0, false, true);
    }
  }
}

}  // namespace Moss
