// One update tick of the level's world, in its fixed order.
#include "framework/Random.h"
#include "game/BrickFairy.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

// One helper-fairy attempt every this many ticks plus one.
constexpr int kFairyInterval = 200;
// A helper fairy may pick a ring-debris brick, which a freed fairy's own search leaves alone.
constexpr int kHelperExcludedFlags = BrickFlags::kNoCollision | BrickFlags::kForcedOnly;

}  // namespace

void BrickManager::Update(const BallSpot* balls, int ballCount, bool playing) {
  UpdateFairies(balls, ballCount, playing);
  // The balls' frog cooldowns belong to the board's balls, which count them down before this.
  if (!mIntroRunning) {
    for (int i = 0; i < mBrickCount; ++i) {
      if (mBricks[i].HitPoints > 0) mBricks[i].Update(balls, ballCount);
    }
  }
  // Holders, falling bonuses, frogs and witches act here in that order, each with its own
  // update; while the intro runs the holders only animate.
  UpdateHolders(balls, ballCount);
  UpdateFallingBonuses();
  for (int i = 0; i < mFrogCount; ++i) {
    if (mFrogs[i].Active) mFrogs[i].Update(mFrogBalls);
  }
  for (Witch& witch : mWitches) {
    if (witch.Present) witch.Update(balls, ballCount);
  }
  for (BrickFairy*& fairy : mFairies) {
    if (fairy == nullptr) continue;
    if (fairy->Alive) fairy->Update();
    if (!fairy->Alive) {
      DeleteFairy(fairy);
      fairy = nullptr;
    }
  }
  for (Particle& particle : mParticles) {
    if (!particle.Dead) particle.Update();
  }
  UpdateFlashEffects();
  if (mIntroRunning) UpdateLevelIntro();
}

// A caught bonus leaves its slot before the board applies it.
void BrickManager::UpdateFallingBonuses() {
  BatSpot bats[kMaxBats];
  const int batCount = mHost->GetBatSpots(bats, kMaxBats);
  for (Bonus& bonus : mBonuses) {
    if (bonus.Kind == BonusKind::None) continue;
    const int caught = bonus.Update(bats, batCount, *this);
    if (caught == 0) continue;
    const BonusKind kind = bonus.Kind;
    const float x = bonus.CentreX();
    bonus.Kind = BonusKind::None;
    mHost->CatchBonus(kind, caught - 1, x);
  }
}

void BrickManager::UpdateFairies(const BallSpot* balls, int ballCount, bool playing) {
  if (!playing || mBreakableLeft <= 0 || mBreakableLeft > mFairyThreshold) return;
  if (mFairyTimer > 0) {
    --mFairyTimer;
    return;
  }
  mFairyTimer = kFairyInterval;
  bool ballInFlight = false;
  for (int i = 0; i < ballCount; ++i)
    ballInFlight = ballInFlight || (balls[i].Active && !balls[i].OnBat);
  if (!ballInFlight || Rand() % 2 != 0) return;
  Brick* target = ChooseFairyBrick(kHelperExcludedFlags);
  if (target == nullptr) return;
  BrickFairy*& slot = mFairies[mNextFairy];
  DeleteFairy(slot);
  slot = new BrickFairy(*this);
  slot->LaunchToBrick(target);
  mNextFairy = (mNextFairy + 1) % kMaxFairies;
}

}  // namespace Moss
