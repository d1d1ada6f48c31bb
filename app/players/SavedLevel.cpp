/*
 * Turns an unfinished level into its fixed-size bytes, reads such bytes back, and judges whether
 * the result may be used. Writer and reader go field by field in the same order, so a field added,
 * dropped or moved in one must change in the other too, or everything after it is read from the
 * wrong place. Neither looks at the values: a level fresh from the reader can hold anything, and
 * IsSavedLevelUsable has to pass it before it is laid over a real one.
 */
#include "app/players/SavedLevel.h"

#include <cmath>

#include "app/players/ByteFields.h"
#include "app/players/LevelLimits.h"

namespace Moss {

// The parts add up to kSavedLevelBytes: 4 + 200 * 44 for the bricks, 4 + 32 + 4 for holders and
// witches, 8 * 8 for the fairies and 3 * 8 for the fliers make 8932. The struct has the same size
// but another order, so it can't be copied to the file as one block.
void WriteSavedLevel(ByteWriter& out, const SavedLevel& level) {
  out.I32(level.BreakableLeft);
  for (const SavedBrick& brick : level.Bricks) {
    out.I32(brick.HitPoints);
    out.F32(brick.X);
    out.F32(brick.Y);
    out.I32(brick.Segment);
    out.F32(brick.Speed);
    out.F32(brick.Progress);
    out.F32(brick.Step);
    out.F32(brick.FullStep);
    out.I32(brick.MovedOnce);
    out.I32(brick.SignalDelay);
    out.I32(brick.PendingSignal);
  }
  out.I32(level.HoldersLeft);
  out.Bytes(level.Holders, sizeof(level.Holders));
  out.Bytes(level.Witches, sizeof(level.Witches));
  for (const SavedFairy& fairy : level.Fairies) {
    out.I32(fairy.BrickSlot);
    out.I32(fairy.Signal);
  }
  for (const SavedPileFlier& flier : level.PileFliers) {
    out.I32(flier.State);
    out.I32(flier.Unused);
  }
}

// Reads the full record even when BreakableLeft says there is no level, which leaves the reader at
// the first byte after it.
void ReadSavedLevel(ByteReader& in, SavedLevel& level) {
  level.BreakableLeft = in.I32();
  for (SavedBrick& brick : level.Bricks) {
    brick.HitPoints = in.I32();
    brick.X = in.F32();
    brick.Y = in.F32();
    brick.Segment = in.I32();
    brick.Speed = in.F32();
    brick.Progress = in.F32();
    brick.Step = in.F32();
    brick.FullStep = in.F32();
    brick.MovedOnce = in.I32();
    brick.SignalDelay = in.I32();
    brick.PendingSignal = in.I32();
  }
  level.HoldersLeft = in.I32();
  in.Bytes(level.Holders, sizeof(level.Holders));
  in.Bytes(level.Witches, sizeof(level.Witches));
  for (SavedFairy& fairy : level.Fairies) {
    fairy.BrickSlot = in.I32();
    fairy.Signal = in.I32();
  }
  for (SavedPileFlier& flier : level.PileFliers) {
    flier.State = in.I32();
    flier.Unused = in.I32();
  }
}

namespace {

// MovedOnce is not tested, so any value of it passes.
bool BrickUsable(const SavedBrick& brick) {
  const float numbers[] = {brick.X,        brick.Y,    brick.Speed,
                           brick.Progress, brick.Step, brick.FullStep};
  for (float number : numbers) {
    if (!std::isfinite(number)) return false;
  }
  // Finite is not enough: the game draws bricks at whole pixels, and a brick moves only between
  // the points of its path, at most the fastest speed a signal gives.
  return brick.HitPoints >= 0 && brick.Segment >= 0 && brick.Segment < SavedLevel::kMaxPathPoints &&
         brick.SignalDelay >= 0 && LevelLimits::OnWindow(brick.X, brick.Y) &&
         LevelLimits::PathSpeedAllowed(brick.Speed) && brick.Progress >= 0 && brick.Progress <= 1 &&
         brick.Step >= 0 && brick.FullStep >= 0 && LevelLimits::SignalAllowed(brick.PendingSignal);
}

// Flags are single bytes that must be exactly 0 or 1.
bool FlagsUsable(const uint8_t* flags, int count) {
  for (int i = 0; i < count; ++i) {
    if (flags[i] > 1) return false;
  }
  return true;
}

}  // namespace

// Stops at the first fault and names it in problem, which stays untouched when the level passes.
bool IsSavedLevelUsable(const SavedLevel& level, std::string& problem) {
  if (!level.HasLevel()) return true;  // nothing of it will be used
  // Only -1 counts as "no level", so -2 gets this far and fails here. The upper bound is
  // inclusive: 200 is a level with all its slots still to break.
  if (level.BreakableLeft < 0 || level.BreakableLeft > SavedLevel::kBrickSlots) {
    problem = "breakable count " + std::to_string(level.BreakableLeft);
    return false;
  }
  if (level.HoldersLeft < 0 || level.HoldersLeft > SavedLevel::kHolderSlots) {
    problem = "holder count " + std::to_string(level.HoldersLeft);
    return false;
  }
  for (int slot = 0; slot < SavedLevel::kBrickSlots; ++slot) {
    if (!BrickUsable(level.Bricks[slot])) {
      problem = "brick " + std::to_string(slot);
      return false;
    }
  }
  if (!FlagsUsable(level.Holders, SavedLevel::kHolderSlots) ||
      !FlagsUsable(level.Witches, SavedLevel::kWitchSlots)) {
    problem = "holder or witch flags";
    return false;
  }
  for (const SavedFairy& fairy : level.Fairies) {
    // A fairy without a target is saved with the slot past the last brick.
    if (fairy.BrickSlot < -1 || fairy.BrickSlot > SavedLevel::kBrickSlots) {
      problem = "fairy brick slot " + std::to_string(fairy.BrickSlot);
      return false;
    }
    if (!LevelLimits::SignalAllowed(fairy.Signal)) {
      problem = "fairy signal " + std::to_string(fairy.Signal);
      return false;
    }
  }
  for (const SavedPileFlier& flier : level.PileFliers) {
    if (flier.State != SavedLevel::kPileFlierFinished &&
        flier.State != SavedLevel::kPileFlierFlying) {
      problem = "pile flier state " + std::to_string(flier.State);
      return false;
    }
  }
  return true;
}

}  // namespace Moss
