#include "app/players/SavedLevel.h"

#include <cmath>

#include "app/players/ByteFields.h"
#include "app/players/LevelLimits.h"

namespace Moss {

void WriteSavedLevel(ByteWriter& out, const SavedLevel& level) {
  out.I32(level.mBreakableLeft);
  for (const SavedBrick& brick : level.mBricks) {
    out.I32(brick.mHitPoints);
    out.F32(brick.mX);
    out.F32(brick.mY);
    out.I32(brick.mSegment);
    out.F32(brick.mSpeed);
    out.F32(brick.mProgress);
    out.F32(brick.mStep);
    out.F32(brick.mFullStep);
    out.I32(brick.mMovedOnce);
    out.I32(brick.mSignalDelay);
    out.I32(brick.mPendingSignal);
  }
  out.I32(level.mHoldersLeft);
  out.Bytes(level.mHolders, sizeof(level.mHolders));
  out.Bytes(level.mWitches, sizeof(level.mWitches));
  for (const SavedFairy& fairy : level.mFairies) {
    out.I32(fairy.mBrickSlot);
    out.I32(fairy.mSignal);
  }
  for (const SavedPileFlier& flier : level.mPileFliers) {
    out.I32(flier.mState);
    out.I32(flier.mUnused);
  }
}

void ReadSavedLevel(ByteReader& in, SavedLevel& level) {
  level.mBreakableLeft = in.I32();
  for (SavedBrick& brick : level.mBricks) {
    brick.mHitPoints = in.I32();
    brick.mX = in.F32();
    brick.mY = in.F32();
    brick.mSegment = in.I32();
    brick.mSpeed = in.F32();
    brick.mProgress = in.F32();
    brick.mStep = in.F32();
    brick.mFullStep = in.F32();
    brick.mMovedOnce = in.I32();
    brick.mSignalDelay = in.I32();
    brick.mPendingSignal = in.I32();
  }
  level.mHoldersLeft = in.I32();
  in.Bytes(level.mHolders, sizeof(level.mHolders));
  in.Bytes(level.mWitches, sizeof(level.mWitches));
  for (SavedFairy& fairy : level.mFairies) {
    fairy.mBrickSlot = in.I32();
    fairy.mSignal = in.I32();
  }
  for (SavedPileFlier& flier : level.mPileFliers) {
    flier.mState = in.I32();
    flier.mUnused = in.I32();
  }
}

namespace {

bool BrickUsable(const SavedBrick& brick) {
  const float numbers[] = {brick.mX,        brick.mY,    brick.mSpeed,
                           brick.mProgress, brick.mStep, brick.mFullStep};
  for (float number : numbers) {
    if (!std::isfinite(number)) return false;
  }
  // Finite is not enough: the game draws bricks at whole pixels, and a brick moves only between
  // the points of its path, at most the fastest speed a signal gives.
  return brick.mHitPoints >= 0 && brick.mSegment >= 0 &&
         brick.mSegment < SavedLevel::kMaxPathPoints && brick.mSignalDelay >= 0 &&
         LevelLimits::OnWindow(brick.mX, brick.mY) && LevelLimits::PathSpeedAllowed(brick.mSpeed) &&
         brick.mProgress >= 0 && brick.mProgress <= 1 && brick.mStep >= 0 &&
         brick.mFullStep >= 0 && LevelLimits::SignalAllowed(brick.mPendingSignal);
}

bool FlagsUsable(const uint8_t* flags, int count) {
  for (int i = 0; i < count; ++i) {
    if (flags[i] > 1) return false;
  }
  return true;
}

}  // namespace

bool IsSavedLevelUsable(const SavedLevel& level, std::string& problem) {
  if (!level.HasLevel()) return true;  // nothing of it will be used
  if (level.mBreakableLeft < 0 || level.mBreakableLeft > SavedLevel::kBrickSlots) {
    problem = "breakable count " + std::to_string(level.mBreakableLeft);
    return false;
  }
  if (level.mHoldersLeft < 0 || level.mHoldersLeft > SavedLevel::kHolderSlots) {
    problem = "holder count " + std::to_string(level.mHoldersLeft);
    return false;
  }
  for (int slot = 0; slot < SavedLevel::kBrickSlots; ++slot) {
    if (!BrickUsable(level.mBricks[slot])) {
      problem = "brick " + std::to_string(slot);
      return false;
    }
  }
  if (!FlagsUsable(level.mHolders, SavedLevel::kHolderSlots) ||
      !FlagsUsable(level.mWitches, SavedLevel::kWitchSlots)) {
    problem = "holder or witch flags";
    return false;
  }
  for (const SavedFairy& fairy : level.mFairies) {
    // A fairy without a target is saved with the slot past the last brick.
    if (fairy.mBrickSlot < -1 || fairy.mBrickSlot > SavedLevel::kBrickSlots) {
      problem = "fairy brick slot " + std::to_string(fairy.mBrickSlot);
      return false;
    }
    if (!LevelLimits::SignalAllowed(fairy.mSignal)) {
      problem = "fairy signal " + std::to_string(fairy.mSignal);
      return false;
    }
  }
  for (const SavedPileFlier& flier : level.mPileFliers) {
    if (flier.mState != SavedLevel::kPileFlierFinished &&
        flier.mState != SavedLevel::kPileFlierFlying) {
      problem = "pile flier state " + std::to_string(flier.mState);
      return false;
    }
  }
  return true;
}

}  // namespace Moss
