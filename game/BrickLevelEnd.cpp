// Clearing the field at the end of a level and after a lost life.
#include "game/BrickFairy.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr int kFireLook = 8;
// Falling bonuses that vanish without a puff.
constexpr BonusKind kQuietBonusKinds[] = {BonusKind::Coin,     BonusKind::DevilDrop,
                                          BonusKind::Sticky,   BonusKind::WackyBalls,
                                          BonusKind::Magnetic, BonusKind::Explosives};

bool IsQuietBonus(BonusKind kind) {
  for (BonusKind quiet : kQuietBonusKinds) {
    if (quiet == kind) return true;
  }
  return false;
}

}  // namespace

void BrickManager::SmashAllBricks() {
  for (BonusHolder& holder : mHolders) {
    if (holder.InUse()) holder.Break(0, 0, false, true);
  }
  for (int i = 0; i < mBrickCount; ++i) {
    Brick& brick = mBricks[i];
    // The level is already won: the smashed bricks score nothing and drop nothing.
    if (brick.HitPoints > 0)
      brick.Hit(brick.CentreX(), brick.CentreY(), 0, 1, 10, true, false, false);
  }
  mFrogCount = 0;
  DismissFairies();
}

void BrickManager::PuffAwayLevel() {
  for (BonusHolder& holder : mHolders) {
    if (!holder.InUse()) continue;
    RingBurst(holder.X + holder.Width / 2, holder.Y + holder.Height / 2, 1);
    holder.Look = -1;  // gone without releasing anything
  }
  for (int i = 0; i < mBrickCount; ++i) {
    Brick& brick = mBricks[i];
    if (brick.HitPoints <= 0 || brick.Type == nullptr) continue;
    brick.SpawnDebris();
    brick.HitPoints = 0;
    if (!mHost->Is3D()) InvalidateBrick(brick);
  }
  DismissFairies();
}

void BrickManager::PopHoldersAtLevelEnd() {
  for (BonusHolder& holder : mHolders) {
    // Popped quietly, releasing nothing: the level is already over.
    if (holder.InUse() && holder.Look != kFireLook) holder.Break(0, 1, true, false);
  }
  for (int i = 0; i < mBrickCount; ++i) {
    Brick& brick = mBricks[i];
    if (brick.Type == nullptr ||
        !brick.Type->HasFlag(BrickFlags::kSwitch | BrickFlags::kSignalOnly)) {
      continue;
    }
    brick.HitPoints = 1;
    if (!mHost->Is3D()) InvalidateBrick(brick);
  }
}

void BrickManager::ClearFallingItems() {
  for (BonusHolder& holder : mHolders) {
    // A life is lost: what the falling holders held goes with them.
    if (holder.InUse() && holder.Falling) holder.Break(0, 1, true, true);
  }
  for (Bonus& bonus : mBonuses) {
    if (bonus.Kind == BonusKind::None) continue;
    if (!IsQuietBonus(bonus.Kind)) RingBurst(bonus.Sprite.X, bonus.Sprite.Y, 2);
    bonus.Reset();
  }
}

void BrickManager::DismissFairies() {
  for (BrickFairy* fairy : mFairies) {
    if (fairy != nullptr && fairy->Alive) fairy->SendAway();
  }
}

void BrickManager::ForceLevelComplete() {
  for (BonusHolder& holder : mHolders) holder.Reset();
  mHoldersLeft = 0;  // else a bonus level would wait for holders that are gone
  // Marked before they go, so the static layer paints the background back over all of them.
  InvalidateStaticBricks();
  for (int i = 0; i < mBrickCount; ++i) mBricks[i].HitPoints = 0;
  mBreakableLeft = 1;
  BrickDestroyed();
  mFrogCount = 0;
  DismissFairies();
}

}  // namespace Moss
