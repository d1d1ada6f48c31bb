#pragma once
#include <cstdint>
#include <cstdio>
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

// The open that ReadFileLimited reads through, for readers that stream a file too big to hold
// whole. The open never waits, so a FIFO or a device under the name is refused at once; only a
// regular file is opened (close-on-exec). kRead with `file` open, kMissing when nothing is there,
// kFailed with a log line otherwise; `file` is null unless kRead.
ReadFileResult OpenFileToRead(const std::filesystem::path& path, std::FILE*& file);

// The same rule for a file written in place (the log, a scratch copy): created when missing,
// emptied or appended to, never a FIFO or a device. Null, with errno set and nothing logged (the
// log itself opens through it), when it cannot be opened or is not a regular file.
std::FILE* OpenFileToWrite(const std::filesystem::path& path, bool append);

}  // namespace Moss
