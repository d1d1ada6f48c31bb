#include "game/BrickManager.h"

#include <cmath>
#include <string>

#include "app/AngleTables.h"
#include "framework/Log.h"
#include "framework/Random.h"

namespace Moss {

BrickManager::BrickManager(BrickHost* host) : mHost(host != nullptr ? host : &NullBrickHost()) {
  FillAngleTables();  // normally done at start-up already; tools and tests get them here
  Clear();
}

BrickManager::~BrickManager() {
  FreeBrickTypeImages();
  if (Brick::Manager() == this) Brick::SetBrickManager(nullptr);
}

void BrickManager::Clear() {
  mTypeCount = mBrickCount = mHolderCount = mFrogCount = 0;
  for (BrickType& type : mTypes) type.Clear();
  Reset();
  Brick::SetBrickManager(this);
}

void BrickManager::Reset() {
  mBreakableLeft = mHoldersLeft = mFairyTimer = 0;
  for (Witch& witch : mWitches) witch.Reset();
  for (Brick& brick : mBricks) brick.Reset();
  for (BonusHolder& holder : mHolders) holder.Reset();
  for (Frog& frog : mFrogs) frog = Frog();
  mNextParticle = 0;
  for (Particle& particle : mParticles) {
    particle.Reset();
    particle.Dead = true;
  }
}

void BrickManager::AddParticle(const Particle& particle) {
  if (particle.X < particle.LiveLeft || particle.X > particle.LiveRight ||
      particle.Y < particle.LiveTop || particle.Y > particle.LiveBottom) {
    return;
  }
  mParticles[mNextParticle] = particle;
  mNextParticle = (mNextParticle + 1) % kMaxParticles;
}

void BrickManager::BrickDestroyed() {
  --mBreakableLeft;
  if (mBreakableLeft != 0) return;
  if (mHost->IsBonusLevel() && mHoldersLeft != 0) return;
  mHost->EndLevel();
}

void BrickManager::InvalidateBrick(Brick& brick) { brick.Dirty = true; }

void BrickManager::SpawnBonus(int kind, float x, float y, float vx, float vy) {
  mHost->SpawnBonus(kind, x, y, vx, vy);
}

void BrickManager::ReleaseFairy(Brick* source, int signal, float x, float y) {
  mHost->ReleaseFairy(source, signal, x, y);
}

void BrickManager::StartFlashEffect(int kind, float x, float y) {
  mHost->StartFlashEffect(kind, x, y);
}

bool BrickManager::BreakHoldersInRect(float left, float top, float right, float bottom) {
  return mHost->BreakHoldersInRect(left, top, right, bottom);
}

void BrickManager::ExplodeAt(float x, float y, float radius) {
  Image* picture = mHost->ExplosionPicture();
  for (int i = 0; i < 16 && picture != nullptr; ++i) {
    Particle p;
    p.SetImage(picture);
    p.SetAnimMode(Particle::kFadeOnly);
    p.SetFadeStep(0.025f - static_cast<float>(Rand() % 100) * 0.0001f);
    p.SetFrame(Rand() % 6);
    const int a = Rand() % 360;
    p.SetVelocity(4 * CosTable[a], 4 * SinTable[a]);
    p.SetTargetVelocity(0, 0);
    p.SetBlendRate(0.02f);
    const float cx = x + static_cast<float>(Rand() % 20 - 10);
    const float cy = y + static_cast<float>(Rand() % 20 - 10);
    p.SetCentre(cx, cy);
    p.SetAdditive(true);
    AddParticle(p);
  }
  LogLine("count: " + std::to_string(mBrickCount) + "\n");
  for (int i = 0; i < mBrickCount; ++i) {
    Brick& brick = mBricks[i];
    if (!brick.IsAlive() ||
        brick.Type->HasFlag(BrickFlags::kNoCollision | BrickFlags::kForcedOnly)) {
      continue;
    }
    const float dx = brick.CentreX() - x, dy = brick.CentreY() - y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance <= radius) {
      brick.Signal(BrickSignal::kDelayedDestroy, static_cast<int>(distance * 2 / 3) - 5);
    }
  }
}

}  // namespace Moss
