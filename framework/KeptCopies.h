#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

namespace Moss {

// A file the game could not use is kept beside it for the player, never thrown away: each goes to
// "<name>.bad.<n>", numbered one past the newest copy already kept, and of these at most
// kKeptCopies stay, the oldest removed first, so a run of damaged files can neither overwrite the
// copy before it nor fill the folder.
inline constexpr int kKeptCopies = 5;

// Moves the file aside. Returns the name it now has, empty (with a log line) when it could not be
// moved, in which case it is where it was.
std::filesystem::path MoveAside(const std::filesystem::path& file);

// Keeps these bytes (the file as found, before it was repaired) as the next copy. Returns its name,
// empty when it could not be written.
std::filesystem::path CopyAside(const std::filesystem::path& file, std::span<const uint8_t> bytes);

}  // namespace Moss
