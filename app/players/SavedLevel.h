#pragma once
#include <cstdint>
#include <string>

namespace Moss {

// One brick slot of an unfinished level: only what changes while the level is played.
struct SavedBrick {
  int32_t HitPoints = 0;
  float X = 0.0f;
  float Y = 0.0f;
  int32_t Segment = 0;
  float Speed = 0.0f;
  float Progress = 0.0f;
  float Step = 0.0f;
  float FullStep = 0.0f;
  int32_t MovedOnce = 0;  // only the lowest byte is meaningful
  int32_t SignalDelay = 0;
  int32_t PendingSignal = 0;
};

// A helper fairy still on its way: its target brick slot and the signal it carries, or (-1, 0).
struct SavedFairy {
  int32_t BrickSlot = 0;
  int32_t Signal = 0;
};

// A pile flier of the last level: (-1, 0) finished, (-2, 0) still flying.
struct SavedPileFlier {
  int32_t State = 0;
  int32_t Unused = 0;
};

// The state of an unfinished level, kept in its player's profile and in "saved.bin". The level file
// provides everything else when the level is resumed.
struct SavedLevel {
  static constexpr int kBrickSlots = 200;
  static constexpr int kHolderSlots = 32;
  static constexpr int kWitchSlots = 4;
  static constexpr int kFairySlots = 8;
  static constexpr int kPileFliers = 3;
  static constexpr int32_t kNone = -1;
  static constexpr int32_t kPileFlierFinished = -1;
  static constexpr int32_t kPileFlierFlying = -2;
  // Bricks can move along paths of at most this many points.
  static constexpr int kMaxPathPoints = 8;

  int32_t BreakableLeft = kNone;  // kNone: the profile has no saved level
  int32_t HoldersLeft = 0;
  SavedBrick Bricks[kBrickSlots] = {};
  uint8_t Holders[kHolderSlots] = {};  // 1: the holder stands
  uint8_t Witches[kWitchSlots] = {};   // 1: the witch is still there
  SavedFairy Fairies[kFairySlots] = {};
  SavedPileFlier PileFliers[kPileFliers] = {};

  bool HasLevel() const { return BreakableLeft != kNone; }
  // Marks "no saved level"; the rest of the record is left as it was, as the file keeps it.
  void Clear() { BreakableLeft = kNone; }
};

class ByteReader;
class ByteWriter;

// The record as "saved.bin" keeps it: the holders-left count follows the bricks there.
constexpr size_t kSavedLevelBytes = 8932;
void WriteSavedLevel(ByteWriter& out, const SavedLevel& level);
void ReadSavedLevel(ByteReader& in, SavedLevel& level);

// Whether a saved level read from disk can be laid over a level safely: counts, brick slots, path
// segments, positions, speeds, signals and flier states within their ranges and every number
// finite. Says why when it cannot.
bool IsSavedLevelUsable(const SavedLevel& level, std::string& problem);

static_assert(sizeof(SavedBrick) == 44);
static_assert(sizeof(SavedLevel) == 8932);

}  // namespace Moss
