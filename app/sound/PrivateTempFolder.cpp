/*
 * Makes the folder at the first Path call, remembers the outcome, and removes the folder in the
 * destructor.
 */
#include "app/sound/PrivateTempFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/frame/DataFolder.h"
#include "framework/Log.h"

namespace Moss {

PrivateTempFolder::~PrivateTempFolder() {
  if (mPath.empty()) return;
  // With an error code remove_all reports a failed removal instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(mPath, ignored);
}

const std::string& PrivateTempFolder::Path() {
  if (mTried) return mPath;
  // Set before the attempt, so a failure is not retried or logged again.
  mTried = true;
  mPath = MakePrivateTempFolder();
  if (mPath.empty()) {
    LogLine(std::string("sound: no data folder and no private temporary folder (") +
            std::strerror(errno) + "); sound effects stay silent");
    return mPath;
  }
  LogLine("sound: no data folder; the sound scratch file goes to " + mPath);
  return mPath;
}

}  // namespace Moss
