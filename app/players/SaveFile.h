#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/players/Hiscores.h"
#include "app/players/Profile.h"

namespace Moss {

// "saved.bin": the current player, the ten hiscore rows and the eight profiles, fixed-size
// little-endian records without a header, so the file always has the same length.
inline constexpr const char* kSaveFileName = "saved.bin";
// A recording played back keeps its players here: the watcher's own "saved.bin" is never touched.
inline constexpr const char* kPlaybackSaveFileName = "playback.saved.bin";
constexpr size_t kHiscoreRowBytes = 80;
constexpr size_t kProfileRecordBytes = 9107;
constexpr int kProfileSlots = 8;
constexpr size_t kSaveFileBytes =
    4 + HiscoreTable::kRows * kHiscoreRowBytes + kProfileSlots * kProfileRecordBytes;
static_assert(kSaveFileBytes == 73660);

struct SaveContents {
  int32_t CurrentPlayer = 0;
  std::array<HiscoreEntry, HiscoreTable::kRows> Hiscores{};
  std::array<Profile, kProfileSlots> Profiles{};
};

std::vector<uint8_t> EncodeSaveFile(const SaveContents& contents);

enum class SaveFileCheck {
  kSound,     // used as it was
  kRepaired,  // values out of range were brought back within them; the rest is the player's
  kRejected,  // cannot be trusted at all; the defaults must stay
};

// Reads a save file's bytes, trusting nothing: the length, the player index, the names and the
// ball-speed factors must be sound or the file is rejected; other values out of range are clamped,
// unordered hiscores sorted and unusable saved levels dropped. levelCount 0 means not yet known.
// problem describes the first fault found.
SaveFileCheck DecodeSaveFile(std::span<const uint8_t> bytes, int levelCount, SaveContents& out,
                             std::string& problem);

}  // namespace Moss
