#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Moss {

// Replaces a file so that a crash, a full disk or a failed write never leaves it half written:
// the bytes go to "<path>.tmp", every write is checked, the data is flushed and synced, and only
// then is the temporary renamed over the file. A path that is a symbolic link is written through
// to its target; a path that is not a regular file, or a temporary name taken by anything but a
// plain file, is refused. On failure the old file is untouched, the temporary removed, a log line
// written and false returned.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

enum class ReadFileResult { kRead, kMissing, kFailed };

// Reads a whole file, at most maxBytes + 1 of it so an oversized file shows as too long without
// being read in full. kMissing when it does not exist; kFailed (with a log line) when it exists but
// cannot be read or is not a regular file (a FIFO is refused without waiting for a writer).
ReadFileResult ReadFileLimited(const std::filesystem::path& path, size_t maxBytes,
                               std::vector<uint8_t>& bytes);

}  // namespace Moss
