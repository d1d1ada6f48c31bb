/*
 * Makes the folder once, on demand, and remembers the outcome, so a failed attempt is neither
 * retried nor logged again; the destructor deletes only a folder that was really made.
 */
#include "app/sound/PrivateTempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/Log.h"

namespace Moss {

PrivateTempFolder::~PrivateTempFolder() {
  if (mPath.empty()) return;
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::filesystem::remove_all(mPath, ignored);
}

const std::string& PrivateTempFolder::Path() {
  if (mTried) return mPath;
  mTried = true;
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path base =
      tmp && *tmp && std::filesystem::path(tmp).is_absolute() ? tmp : "/tmp";
  // mkdtemp overwrites the six X's in place, so it needs this writable string.
  std::string name = (base / "brindlemoss-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) {
    LogLine("sound: no data folder and no private folder in " + base.string() + " (" +
            std::strerror(errno) + "); sound effects stay silent");
    return mPath;
  }
  mPath = name + "/";
  LogLine("sound: no data folder; the sound scratch file goes to " + mPath);
  return mPath;
}

}  // namespace Moss
