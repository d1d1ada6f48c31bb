#pragma once
#include <filesystem>
#include <string>

namespace Moss {

// Keeps a second copy of the game from running. The first instance holds an flock()ed file
// "<Product>Mutex.lock" in the data folder and listens on a Unix-domain socket
// "Notify<Product>.sock" beside it; a second instance finds the lock taken, sends one notification
// through the socket (the running game restores and raises its window) and gives up.
class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  enum class Outcome { Acquired, AlreadyRunning, Failed };

  // Takes the lock in folder for product. AlreadyRunning means another instance holds it and has
  // been notified. Failed (folder not writable) lets the caller run on without the guarantee.
  Outcome Acquire(const std::filesystem::path& folder, const std::string& product);

  // True once per notification a later instance sent since the last call. Never blocks.
  bool TakeNotification();

  bool Held() const { return mLockFd >= 0; }
  void Release();

  std::filesystem::path LockPath() const { return mLockPath; }
  std::filesystem::path SocketPath() const { return mSocketPath; }

 private:
  static void Notify(const std::filesystem::path& socket);
  void Listen();

  int mLockFd = -1;
  int mListenFd = -1;
  std::filesystem::path mLockPath;
  std::filesystem::path mSocketPath;
};

}  // namespace Moss
