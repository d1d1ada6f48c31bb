/*
 * Lets one process per folder and product hold an flock, and passes a datagram from a later copy
 * to the holder. Acquire either takes the lock and then binds the socket through Listen, or finds
 * it taken and calls Notify. The holder polls TakeNotification, and Release undoes both.
 */
#include "app/frame/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "framework/Log.h"

namespace Moss {
namespace {

constexpr char kNotifyText[] = "Notify";

bool MakeAddress(const std::filesystem::path& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  const std::string text = path.string();
  // An equal size is refused too, as the copy below needs one more byte for the closing NUL.
  if (text.size() >= sizeof address->sun_path) return false;  // too long for a socket name
  std::memcpy(address->sun_path, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

InstanceLock::~InstanceLock() { Release(); }

InstanceLock::Outcome InstanceLock::Acquire(const std::filesystem::path& folder,
                                            const std::string& product) {
  // Drops this object's earlier lock first, because flock on a second open of the same file would
  // conflict with it and look like another copy.
  Release();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  mLockPath = folder / (product + "Mutex.lock");
  mSocketPath = folder / ("Notify" + product + ".sock");

  // Never through a link (a dangling one would make the file wherever it points), never waiting
  // on a FIFO.
  const int fd =
      ::open(mLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    LogLine("instance lock: cannot open " + mLockPath.string() + ": " + std::strerror(errno));
    return Outcome::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    Notify(mSocketPath);
    return Outcome::AlreadyRunning;
  }
  mLockFd = fd;
  // Listen reports no failure: without a socket the lock still holds, and TakeNotification just
  // returns false.
  Listen();
  return Outcome::Acquired;
}

void InstanceLock::Listen() {
  sockaddr_un address;
  if (!MakeAddress(mSocketPath, &address)) return;
  // We hold the lock, so a socket file left here belongs to a copy that crashed.
  ::unlink(mSocketPath.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return;
  }
  mListenFd = fd;
}

void InstanceLock::Notify(const std::filesystem::path& socket) {
  sockaddr_un address;
  if (!MakeAddress(socket, &address)) return;
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  ::sendto(fd, kNotifyText, sizeof kNotifyText - 1, 0, reinterpret_cast<sockaddr*>(&address),
           sizeof address);
  ::close(fd);
}

bool InstanceLock::TakeNotification() {
  if (mListenFd < 0) return false;
  // Drains the queue, so several waiting messages give a single true; the non-blocking recv ends
  // the loop when nothing is left.
  bool any = false;
  char buffer[64];
  while (::recv(mListenFd, buffer, sizeof buffer, 0) > 0) any = true;
  return any;
}

void InstanceLock::Release() {
  // The socket file goes while the lock is still held; later, a new holder might have bound its
  // own there and would lose it.
  if (mListenFd >= 0) {
    ::close(mListenFd);
    ::unlink(mSocketPath.c_str());
    mListenFd = -1;
  }
  if (mLockFd >= 0) {
    ::close(mLockFd);  // closing drops the flock
    mLockFd = -1;
  }
}

}  // namespace Moss
