#include "framework/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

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

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    LogFailure("cannot write", temporary, errno);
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
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    LogFailure("cannot write", path, error);
    std::remove(temporary.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

ReadFileResult ReadFileLimited(const std::filesystem::path& path, size_t maxBytes,
                               std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    if (errno == ENOENT) return ReadFileResult::kMissing;
    LogFailure("cannot read", path, errno);
    return ReadFileResult::kFailed;
  }
  bytes.resize(maxBytes + 1);
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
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
