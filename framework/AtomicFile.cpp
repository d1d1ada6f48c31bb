#include "framework/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/Log.h"

namespace Moss {

namespace {

void LogFailure(const std::string& what, const std::filesystem::path& path, int error) {
  LogLine(what + " " + path.string() + ": " + std::strerror(error));
}

// A rename is only durable once the folder holding the name is synced too.
void SyncFolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The file a name stands for: a symbolic link is followed to its target, so that replacing the
// file keeps the link and writes where it points.
bool ResolveLinks(const std::filesystem::path& path, std::filesystem::path& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(target, ec)) return true;
    const std::filesystem::path link = std::filesystem::read_symlink(target, ec);
    if (ec) return false;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return false;
}

// A new temporary file, never a link, a FIFO or a device planted under its name: creating it
// exclusively neither follows links nor blocks. A plain file left there by an interrupted save is
// removed first; anything else is refused. -1 (errno set) on failure.
int CreateTemporary(const std::filesystem::path& temporary) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temporary.c_str(), kFlags, 0666);
  if (fd >= 0 || errno != EEXIST) return fd;
  struct stat st;
  if (::lstat(temporary.c_str(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
    errno = EEXIST;
    return -1;
  }
  if (::unlink(temporary.c_str()) != 0) return -1;
  return ::open(temporary.c_str(), kFlags, 0666);
}

// Every open of a game or player file goes through here. It does not block, so a FIFO (with or
// without a writer) or a device under the name cannot hold the game up; anything but a regular
// file is closed again unread (notRegular set). Blocking is restored for the reads and writes
// that follow. -1 with errno set on failure.
int OpenRegularFile(const std::filesystem::path& path, int flags, bool& notRegular) {
  notRegular = false;
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st;
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    const int error = errno;
    ::close(fd);
    notRegular = known;
    errno = error;
    return -1;
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::filesystem::path target;
  if (!ResolveLinks(path, target)) {
    LogFailure("cannot write", path, ELOOP);
    return false;
  }
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    LogLine("cannot write " + path.string() + ": not a regular file");
    return false;
  }
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  const int fd = CreateTemporary(temporary);
  if (fd < 0) {
    if (errno == EEXIST) {
      LogLine("cannot write " + temporary.string() + ": something that is not our file is there");
    } else {
      LogFailure("cannot write", temporary, errno);
    }
    return false;
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    LogFailure("cannot write", path, error);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = ok && std::fflush(file) == 0;
  ok = ok && ::fsync(::fileno(file)) == 0;
  int error = ok ? 0 : errno;
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    LogFailure("cannot write", path, error);
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolderOf(target);
  return true;
}

ReadFileResult OpenFileToRead(const std::filesystem::path& path, std::FILE*& file) {
  file = nullptr;
  bool notRegular = false;
  const int fd = OpenRegularFile(path, O_RDONLY, notRegular);
  if (fd < 0) {
    if (notRegular) {
      LogLine("cannot read " + path.string() + ": not a regular file");
      return ReadFileResult::kFailed;
    }
    if (errno == ENOENT) return ReadFileResult::kMissing;
    LogFailure("cannot read", path, errno);
    return ReadFileResult::kFailed;
  }
  file = ::fdopen(fd, "rb");
  if (!file) {
    const int error = errno;
    ::close(fd);
    LogFailure("cannot read", path, error);
    return ReadFileResult::kFailed;
  }
  return ReadFileResult::kRead;
}

std::FILE* OpenFileToWrite(const std::filesystem::path& path, bool append) {
  bool notRegular = false;
  const int fd =
      OpenRegularFile(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), notRegular);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, append ? "ab" : "wb");
  if (!file) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

ReadFileResult ReadFileLimited(const std::filesystem::path& path, size_t maxBytes,
                               std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::FILE* file = nullptr;
  const ReadFileResult opened = OpenFileToRead(path, file);
  if (opened != ReadFileResult::kRead) return opened;
  // Sized by what the file says it holds, grown if it is longer than that, and never past one
  // byte over the limit, which shows a longer file as too long without reading it in full.
  struct stat st;
  const size_t stated =
      ::fstat(::fileno(file), &st) == 0 ? static_cast<size_t>(std::max<off_t>(st.st_size, 0)) : 0;
  const size_t limit = maxBytes + 1;
  bytes.resize(std::min(stated, maxBytes) + 1);
  size_t got = 0;
  for (;;) {
    got += std::fread(bytes.data() + got, 1, bytes.size() - got, file);
    if (got < bytes.size() || bytes.size() == limit) break;
    bytes.resize(std::min(limit, std::max(bytes.size() * 2, size_t{64} << 10)));
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  bytes.resize(got);
  if (failed) {
    LogFailure("cannot read", path, error);
    bytes.clear();
    return ReadFileResult::kFailed;
  }
  return ReadFileResult::kRead;
}

}  // namespace Moss
