#include "framework/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "framework/Log.h"

namespace Moss {

namespace {

void LogFailure(const std::string& what, const std::filesystem::path& path, int error) {
  LogLine("file: " + what + " " + path.string() + ": " + std::strerror(error));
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

struct FileFault {
  FileStep Step;
  std::string FileName;
  int Error;
};

std::mutex& FaultMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<FileFault>& Faults() {
  static std::vector<FileFault> faults;
  return faults;
}

// A new temporary file, never a link, a FIFO or a device planted under its name: creating it
// exclusively neither follows links nor blocks. A plain file left there by an interrupted save is
// removed first; when anything else is in the way, a fresh name beside it is made instead, so a
// planted name cannot stop every later save. -1 (errno set) on failure; `temporary` is the name
// used.
int CreateTemporary(std::filesystem::path& temporary, const std::filesystem::path& target,
                    mode_t mode) {
  if (const int injected = InjectedFileFault(FileStep::kCreateTemporary, target)) {
    errno = injected;
    return -1;
  }
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temporary.c_str(), kFlags, mode);
  if (fd >= 0 || errno != EEXIST) return fd;
  struct stat st;
  if (::lstat(temporary.c_str(), &st) != 0) return -1;
  if (S_ISREG(st.st_mode) && st.st_nlink == 1) {
    if (::unlink(temporary.c_str()) != 0) return -1;
    return ::open(temporary.c_str(), kFlags, mode);
  }
  LogLine("file: " + temporary.string() + " is taken by something not ours; using a fresh name");
  std::string fresh = temporary.string() + ".XXXXXX";
  fd = ::mkostemp(fresh.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // Made for this user alone; the caller gives an existing file's permissions back.
  temporary = fresh;
  return fd;
}

// Every open of a game or player file goes through here. It does not block, so a FIFO (with or
// without a writer) or a device under the name cannot hold the game up; anything but a regular
// file is closed again unread (notRegular set). Blocking is restored for the reads and writes
// that follow. -1 with errno set on failure.
int OpenRegularFile(const std::filesystem::path& path, int flags, bool& notRegular) {
  notRegular = false;
  const FileStep step =
      (flags & O_ACCMODE) == O_RDONLY ? FileStep::kOpenToRead : FileStep::kOpenToWrite;
  if (const int injected = InjectedFileFault(step, path)) {
    errno = injected;
    return -1;
  }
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

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         int* error) {
  int failure = 0;
  const auto fail = [&](int code) {
    failure = code;
    if (error) *error = code;
    return false;
  };
  if (error) *error = 0;
  // A file already there keeps its permissions; a new one gets the usual ones (umask applied).
  bool existed = false;
  mode_t mode = 0666;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      LogLine("file: cannot write " + path.string() + ": it is a symbolic link, left as it is");
      return fail(ELOOP);
    }
    if (!S_ISREG(st.st_mode)) {
      LogLine("file: cannot write " + path.string() + ": not a regular file");
      return fail(EEXIST);
    }
    existed = true;
    mode = st.st_mode & 07777;
  }
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  const int fd = CreateTemporary(temporary, path, existed ? 0600 : 0666);
  if (fd < 0) {
    const int code = errno;
    LogFailure("cannot write", temporary, code);
    return fail(code);
  }
  // Set on the open file, never by name, so nothing swapped in under the name is changed.
  if (existed && ::fchmod(fd, mode) != 0) {
    LogFailure("cannot keep the permissions of", path, errno);
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int code = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    LogFailure("cannot write", path, code);
    return fail(code);
  }
  bool ok = true;
  if (const int injected = InjectedFileFault(FileStep::kWrite, path)) {
    ok = false;
    failure = injected;
  }
  ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = ok && std::fflush(file) == 0;
  ok = ok && ::fsync(::fileno(file)) == 0;
  if (!ok && failure == 0) failure = errno;
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok) {
    if (const int injected = InjectedFileFault(FileStep::kRename, path)) {
      ok = false;
      failure = injected;
    } else if (std::rename(temporary.c_str(), path.c_str()) != 0) {
      ok = false;
      failure = errno;
    }
  }
  if (!ok) {
    LogFailure("cannot write", path, failure);
    ::unlink(temporary.c_str());
    return fail(failure);
  }
  SyncFolderOf(path);
  return true;
}

ReadFileResult OpenFileToRead(const std::filesystem::path& path, std::FILE*& file, Links links) {
  file = nullptr;
  bool notRegular = false;
  const int fd =
      OpenRegularFile(path, O_RDONLY | (links == Links::kRefuse ? O_NOFOLLOW : 0), notRegular);
  if (fd < 0) {
    if (errno == ELOOP && links == Links::kRefuse) {
      LogLine("file: cannot read " + path.string() + ": it is a symbolic link, left as it is");
      return ReadFileResult::kFailed;
    }
    if (notRegular) {
      LogLine("file: cannot read " + path.string() + ": not a regular file");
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
  const int fd = OpenRegularFile(
      path, O_WRONLY | O_CREAT | O_NOFOLLOW | (append ? O_APPEND : O_TRUNC), notRegular);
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
                               std::vector<uint8_t>& bytes, Links links) {
  bytes.clear();
  std::FILE* file = nullptr;
  const ReadFileResult opened = OpenFileToRead(path, file, links);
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

void InjectFileFault(FileStep step, const std::string& fileName, int error) {
  std::lock_guard lock(FaultMutex());
  Faults().push_back({step, fileName, error});
}

void ClearFileFaults() {
  std::lock_guard lock(FaultMutex());
  Faults().clear();
}

int InjectedFileFault(FileStep step, const std::filesystem::path& path) {
  std::lock_guard lock(FaultMutex());
  if (Faults().empty()) return 0;
  const std::string name = path.filename().string();
  for (const FileFault& fault : Faults()) {
    if (fault.Step == step && fault.FileName == name) return fault.Error;
  }
  return 0;
}

}  // namespace Moss
