// An unfinished level in and out of the player's saved record. Only what changes during play is
// kept; the level file provides the rest when the level is read again before the restore.
#include <string>

#include "app/frame/DebugOutput.h"
#include "app/players/SavedLevel.h"
#include "framework/ClampToInt.h"
#include "framework/Log.h"
#include "framework/Random.h"
#include "game/BrickFairy.h"
#include "game/BrickManager.h"

namespace Moss {

static_assert(BrickManager::kMaxBricks == SavedLevel::kBrickSlots);
static_assert(BrickManager::kMaxHolders == SavedLevel::kHolderSlots);
static_assert(BrickManager::kMaxWitches == SavedLevel::kWitchSlots);
static_assert(BrickManager::kMaxFairies == SavedLevel::kFairySlots);

void BrickManager::SaveState(SavedLevel& record) const {
  record.BreakableLeft = mBreakableLeft;
  record.HoldersLeft = mHoldersLeft;
  for (int slot = 0; slot < kMaxBricks; ++slot) {
    const Brick& brick = mBricks[slot];
    SavedBrick& saved = record.Bricks[slot];
    saved.HitPoints = brick.HitPoints;
    saved.X = brick.X;
    saved.Y = brick.Y;
    saved.Segment = brick.Segment;
    saved.Speed = brick.Speed;
    saved.Progress = brick.Progress;
    saved.Step = brick.Step;
    saved.FullStep = brick.FullStep;
    saved.MovedOnce = brick.MovedOnce ? 1 : 0;
    saved.SignalDelay = brick.SignalDelay;
    saved.PendingSignal = brick.PendingSignal;
  }
  // A holder falling with its brick is as good as broken: it is not brought back.
  for (int slot = 0; slot < kMaxHolders; ++slot) {
    record.Holders[slot] = mHolders[slot].InUse() && !mHolders[slot].Falling;
  }
  for (int slot = 0; slot < kMaxWitches; ++slot) record.Witches[slot] = mWitches[slot].Present;
  // A fairy that has not struck yet comes back; one without a target is saved with slot 200,
  // which brings back none.
  for (int slot = 0; slot < kMaxFairies; ++slot) {
    const BrickFairy* fairy = mFairies[slot];
    SavedFairy& saved = record.Fairies[slot];
    saved = {SavedLevel::kNone, 0};
    if (fairy == nullptr || !fairy->Alive || fairy->State >= BrickFairy::kStruck) continue;
    saved.BrickSlot = kMaxBricks;
    for (int b = 0; b < kMaxBricks; ++b) {
      if (fairy->Target == &mBricks[b]) saved.BrickSlot = b;
    }
    saved.Signal = ClampToInt(fairy->Signal);
  }
  // The last level's pile fliers belong to the board; only whether each is still flying is kept.
  for (int index = 0; index < SavedLevel::kPileFliers; ++index) {
    const bool flying = mHost->PileFlierFlying(index);
    if (flying) DebugOutput("writing gc fairy true\n");
    record.PileFliers[index] = {
        flying ? SavedLevel::kPileFlierFlying : SavedLevel::kPileFlierFinished, 0};
  }
}

namespace {

// Whether the record can lie over the level as read: every brick, holder and witch it brings back
// must be one the level has, within its type's hit points and its path. A record from another
// version of the level file would otherwise leave bricks without a type or a path segment past
// the path's end.
bool FitsLevel(const SavedLevel& record, const Brick* bricks, int brickCount,
               const BonusHolder* holders, const Witch* witches, std::string& problem) {
  for (int slot = 0; slot < SavedLevel::kBrickSlots; ++slot) {
    const SavedBrick& saved = record.Bricks[slot];
    const Brick& brick = bricks[slot];
    const bool hasType = slot < brickCount && brick.Type != nullptr;
    if (!hasType) {
      if (saved.HitPoints != 0) {
        problem = "brick slot " + std::to_string(slot) + " has no brick in the level";
        return false;
      }
      continue;
    }
    if (saved.HitPoints < 0 || saved.HitPoints > BrickType::kMaxHitPoints) {
      problem = "brick slot " + std::to_string(slot) + " has " + std::to_string(saved.HitPoints) +
                " hit points";
      return false;
    }
    if (saved.Segment < 0 || saved.Segment >= brick.PathCount) {
      problem = "brick slot " + std::to_string(slot) + " is on path segment " +
                std::to_string(saved.Segment) + " of " + std::to_string(brick.PathCount);
      return false;
    }
  }
  for (int slot = 0; slot < SavedLevel::kHolderSlots; ++slot) {
    if (record.Holders[slot] != 0 && holders[slot].Look == -1) {
      problem = "holder slot " + std::to_string(slot) + " has no holder in the level";
      return false;
    }
  }
  for (int slot = 0; slot < SavedLevel::kWitchSlots; ++slot) {
    if (record.Witches[slot] != 0 && !witches[slot].Present) {
      problem = "witch slot " + std::to_string(slot) + " has no witch in the level";
      return false;
    }
  }
  return true;
}

}  // namespace

bool BrickManager::RestoreState(const SavedLevel& record) {
  if (!record.HasLevel()) return true;
  std::string problem;
  if (!IsSavedLevelUsable(record, problem) ||
      !FitsLevel(record, mBricks, mBrickCount, mHolders, mWitches, problem)) {
    LogLine("Saved level does not fit the level file (" + problem +
            "): starting the level afresh\n");
    return false;
  }

  for (int slot = 0; slot < kMaxBricks; ++slot) {
    const SavedBrick& saved = record.Bricks[slot];
    Brick& brick = mBricks[slot];
    brick.HitPoints = saved.HitPoints;
    brick.X = saved.X;
    brick.Y = saved.Y;
    brick.Segment = saved.Segment;
    brick.Speed = saved.Speed;
    brick.Progress = saved.Progress;
    brick.Step = saved.Step;
    brick.FullStep = saved.FullStep;
    brick.MovedOnce = (saved.MovedOnce & 0xff) != 0;
    brick.SignalDelay = saved.SignalDelay;
    brick.PendingSignal = saved.PendingSignal;
    if (brick.Type != nullptr && brick.HitPoints > 0) brick.UpdateBounds();
  }
  for (int slot = 0; slot < kMaxWitches; ++slot) mWitches[slot].Present = record.Witches[slot] != 0;

  // Fairies still on their way come back from the screen's edge, before the pile fliers, so the
  // random draws keep their order.
  for (BrickFairy*& fairy : mFairies) {
    DeleteFairy(fairy);
    fairy = nullptr;
  }
  mNextFairy = 0;
  for (const SavedFairy& saved : record.Fairies) {
    if (saved.BrickSlot < 0 || saved.BrickSlot >= kMaxBricks) continue;
    if (mBricks[saved.BrickSlot].Type == nullptr) continue;  // nothing there to fly to
    auto* fairy = new BrickFairy(*this);
    fairy->LaunchWithSignal(&mBricks[saved.BrickSlot], saved.Signal);
    mFairies[mNextFairy] = fairy;
    mNextFairy = (mNextFairy + 1) % kMaxFairies;
  }

  // Every pile flier that was still flying is launched again somewhere on the field; x is drawn
  // before y.
  for (const SavedPileFlier& flier : record.PileFliers) {
    if (flier.State != SavedLevel::kPileFlierFlying) continue;
    const int x = 16 + Rand() % 640;
    const int y = 16 + Rand() % 536;
    mHost->LaunchPileFlier(x, y);
  }

  for (int slot = 0; slot < kMaxHolders; ++slot) {
    if (record.Holders[slot] == 0) mHolders[slot].Look = -1;
  }
  // The saved counts are not trusted: holders that were falling when the level was left are freed
  // above but were still counted, and a count that never reaches 0 leaves a level that cannot end.
  mHoldersLeft = 0;
  for (const BonusHolder& holder : mHolders) mHoldersLeft += holder.Look != -1;
  mBreakableLeft = 0;
  for (int slot = 0; slot < mBrickCount; ++slot) {
    const Brick& brick = mBricks[slot];
    if (brick.IsAlive() && brick.Type->IsBreakable()) ++mBreakableLeft;
  }

  // Falling bonuses and the level's effects start afresh.
  for (Bonus& bonus : mBonuses) bonus.Reset();
  mNextParticle = 0;
  for (Particle& particle : mParticles) {
    particle.Reset();
    particle.Dead = true;
  }
  return true;
}

}  // namespace Moss
