#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Moss {

// Replaces a file so that a crash, a full disk or a failed write never leaves it half written:
// the bytes go to a temporary beside it ("<path>.tmp", or a fresh name when something that is not
// a leftover of ours is in the way), every write is checked, the data is flushed and synced, and
// only then is the temporary renamed over the file, which keeps its permissions (a player's 600
// stays 600). A symbolic link is never followed: a link, or anything but a regular file, under the
// name is refused and left as it is. On failure the old file is untouched, the temporary removed,
// a log line written, false returned and `error` (when given) set to the errno that stopped it
// (ELOOP for a link, EEXIST for something else in the way).
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         int* error = nullptr);

enum class ReadFileResult { kRead, kMissing, kFailed };

// Whether a reader follows a symbolic link under the file's name. The game's data may be linked
// in by a package; a player's own files never are read through one.
enum class Links { kFollow, kRefuse };

// Reads a whole file, at most maxBytes + 1 of it so an oversized file shows as too long without
// being read in full. kMissing when it does not exist; kFailed (with a log line) when it exists but
// cannot be read or is not a regular file (a FIFO is refused without waiting for a writer; with
// Links::kRefuse a link is refused too, dangling or not).
ReadFileResult ReadFileLimited(const std::filesystem::path& path, size_t maxBytes,
                               std::vector<uint8_t>& bytes, Links links = Links::kFollow);

// The open that ReadFileLimited reads through, for readers that stream a file too big to hold
// whole. The open never waits, so a FIFO or a device under the name is refused at once; only a
// regular file is opened (close-on-exec). kRead with `file` open, kMissing when nothing is there,
// kFailed with a log line otherwise; `file` is null unless kRead.
ReadFileResult OpenFileToRead(const std::filesystem::path& path, std::FILE*& file,
                              Links links = Links::kFollow);

// The same rule for a file written in place (the log, a scratch copy, a crash report): created
// when missing, emptied or appended to, never a FIFO or a device, and never through a symbolic
// link, so a link planted under the name cannot make the game empty the file it points to. Null,
// with errno set and nothing logged (the log itself opens through it), when it cannot be opened
// or is not a regular file.
std::FILE* OpenFileToWrite(const std::filesystem::path& path, bool append);

// Tests stand in a full disk, a read-only folder or an unreadable file with these, for the
// superuser (who runs the tests in CI) is refused by no permission. While set, every `step` on a
// file whose name (the last part of its path) is `fileName` fails with `error`.
enum class FileStep { kOpenToRead, kOpenToWrite, kCreateTemporary, kWrite, kRename };
void InjectFileFault(FileStep step, const std::string& fileName, int error);
void ClearFileFaults();
// The error injected for this step on this path, 0 when none. For the file layer's own steps.
int InjectedFileFault(FileStep step, const std::filesystem::path& path);

}  // namespace Moss
