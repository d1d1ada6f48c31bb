// The counters that end a level, and the bricks fairies strike and witches bring back.
#include <cstdio>

#include "app/frame/DebugOutput.h"
#include "framework/Random.h"
#include "game/BrickFairy.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr int kMaxBalls = 3;
// Never restored by a witch: triple-bonus and witch bricks.
constexpr int kNotRestored[] = {BrickBehaviour::kTripleBonusA, BrickBehaviour::kTripleBonusB,
                                BrickBehaviour::kRestoringWitch, BrickBehaviour::kChasingWitch};
constexpr int kRestoreExcludedFlags = BrickFlags::kNoCollision | BrickFlags::kForcedOnly |
                                      BrickFlags::kSwitch | BrickFlags::kSignalOnly |
                                      BrickFlags::kRingDebris | BrickFlags::kFullSpeedPath;
constexpr int kFairyExcludedFlags =
    BrickFlags::kNoCollision | BrickFlags::kForcedOnly | BrickFlags::kRingDebris;

bool IsDisarmedSwitch(const Brick& brick) {
  return brick.Type->HasFlag(BrickFlags::kSwitch) && brick.HitPoints == 1;
}

}  // namespace

void BrickManager::BrickDestroyed() {
  --mBreakableLeft;
  if (mBreakableLeft != 0) return;
  // A bonus level lasts until its holders are gone too.
  if (mHost->IsBonusLevel() && mHoldersLeft > 0) return;
  mHost->EndLevel();
}

void BrickManager::HolderDestroyed() {
  --mHoldersLeft;
  char line[48];
  std::snprintf(line, sizeof line, "Bonus holders left: %d\n", mHoldersLeft);
  DebugOutput(line);
  if (mHoldersLeft == 0 && mBreakableLeft <= 0 && mHost->IsBonusLevel()) mHost->EndLevel();
}

Brick* BrickManager::FindFairyBrick() const { return ChooseFairyBrick(kFairyExcludedFlags); }

// The last brick standing in slot order that qualifies; a brick a fairy already flies to clears
// the choice again, so a later qualifying brick is needed for a new one.
Brick* BrickManager::ChooseFairyBrick(int excludedFlags) const {
  const Brick* choice = nullptr;
  for (int i = 0; i < mBrickCount; ++i) {
    const Brick& brick = mBricks[i];
    if (brick.Type == nullptr || brick.HitPoints <= 0 || brick.PathCount != 1 || brick.NoPick ||
        brick.Type->HasFlag(excludedFlags) || IsDisarmedSwitch(brick)) {
      continue;
    }
    choice = &brick;
    for (const BrickFairy* fairy : mFairies) {
      if (fairy != nullptr && fairy->Alive && fairy->Target == &brick) choice = nullptr;
    }
  }
  return const_cast<Brick*>(choice);
}

Brick* BrickManager::PickBrickToResurrect() const {
  const Brick* candidates[kMaxBricks];
  int count = 0;
  for (int i = 0; i < mBrickCount; ++i) {
    const Brick& brick = mBricks[i];
    const BrickType* type = brick.Type;
    if (type == nullptr || brick.HitPoints != 0 || brick.PathCount != 1 || brick.NoPick ||
        type->HitPoints <= 0 || type->HasFlag(kRestoreExcludedFlags)) {
      continue;
    }
    bool excluded = false;
    for (int behaviour : kNotRestored) excluded = excluded || type->Behaviour == behaviour;
    if (!excluded) candidates[count++] = &brick;
  }
  if (count == 0) return nullptr;
  return const_cast<Brick*>(candidates[Rand() % count]);
}

void BrickManager::ResurrectBrick(Brick* brick) {
  if (brick == nullptr || brick->Type == nullptr || mBrickCount == 0) return;
  if (brick->HitPoints > 0) {
    brick->HitPoints = brick->Type->HitPoints;
    if (!mHost->Is3D()) InvalidateBrick(*brick);  // its picture shows the hit points
    return;
  }
  BallSpot balls[kMaxBalls];
  const int ballCount = mHost->GetBallSpots(balls, kMaxBalls);
  for (int i = 0; i < ballCount; ++i) {
    const BallSpot& ball = balls[i];
    if (!ball.Active) continue;
    if (ball.X + ball.Radius >= brick->Left && ball.X - ball.Radius <= brick->Right &&
        ball.Y + ball.Radius >= brick->Top && ball.Y - ball.Radius <= brick->Bottom) {
      DebugOutput("Could not resurrect brick!\n");
      return;
    }
  }
  brick->Bonus = BonusKind::None;
  brick->HitPoints = brick->Type->HitPoints;
  // Only bricks that count toward the level's end are counted back, or the level could not end.
  if (brick->Type->IsBreakable()) ++mBreakableLeft;
  if (!mHost->Is3D()) InvalidateBrick(*brick);
}

}  // namespace Moss
