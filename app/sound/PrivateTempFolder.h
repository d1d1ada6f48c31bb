#pragma once
#include <string>

namespace Moss {

// A folder of this run's own under $TMPDIR (or /tmp), made on first use by mkdtemp, so readable
// and writable by this user alone, and removed with what it holds when this object goes. For the
// sound scratch file of a player without a data folder: a fixed name in a shared folder could be
// planted beforehand as a link by anyone.
class PrivateTempFolder {
 public:
  PrivateTempFolder() = default;
  ~PrivateTempFolder();
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

  // The folder, ending in '/'; empty when it cannot be made. The first call makes it and writes
  // one log line either way. Not for two threads at once.
  const std::string& Path();

 private:
  std::string mPath;
  bool mTried = false;
};

}  // namespace Moss
