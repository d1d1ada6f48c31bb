#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Moss {

// A recorded run on disk, little-endian throughout:
//   magic, version (2), random seed, product-version text (16-bit length, bytes), marker block
//   (its size, then a count and per marker a text and an update count; only from version 2 on),
//   the update total, then the command stream to the end of the file.
inline constexpr uint32_t kDemoMagic = 0x42BEEF78;
inline constexpr uint32_t kDemoVersion = 2;
// A run of hours stays far below this; anything larger is not a recording of ours.
inline constexpr size_t kDemoMaxFileBytes = 64u * 1024 * 1024;
// Kept on purpose: a longer version text counts as this long when read, as it always has.
inline constexpr size_t kDemoMaxVersionText = 255;

inline constexpr const char* kDemoInvalidText = "Invalid demo file.";

struct DemoMarker {
  std::string Name;
  int32_t UpdateCount = 0;
};

struct DemoFileContents {
  uint32_t Version = kDemoVersion;
  uint32_t Seed = 0;
  std::string ProductVersion;
  std::vector<DemoMarker> Markers;
  int32_t UpdateTotal = 0;
  std::vector<uint8_t> Stream;
};

// The file's bytes to its contents; nothing but the bytes (and the version this program is)
// decides, so it can be fed anything. False with the text the player is shown when the bytes are
// refused.
bool ParseDemoFile(std::span<const uint8_t> bytes, const std::string& productVersion,
                   DemoFileContents& contents, std::string& error);
std::vector<uint8_t> FormatDemoFile(const DemoFileContents& contents);

}  // namespace Moss
