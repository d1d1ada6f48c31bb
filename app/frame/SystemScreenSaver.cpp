#include "app/frame/SystemScreenSaver.h"

#include <algorithm>
#include <string>

#include "app/frame/MossAppBase.h"
#include "framework/Log.h"

namespace Moss {

bool SystemScreenSaver::CheckSystemScreenSaver(uint32_t now) {
  if (mEverChecked && now - mLastCheck < kCheckEveryMs) return false;
  mEverChecked = true;
  mLastCheck = now;
  TellSystem();
  // A screensaver is the saver itself, and in full screen the system's saver never starts.
  if (mApp.Lifecycle().ScreensaverMode() || !mApp.Window().WindowedNow()) {
    const bool wasActive = mActive;
    mActive = false;
    return wasActive;
  }
  if (!mEverRead || now - mLastRead > kReadEveryMs) ReadSystemTimeout(now);
  if (!mEnabled) {
    const bool wasActive = mActive;
    mActive = false;
    return wasActive;
  }
  // An input noted after this step's clock was read counts as now.
  const uint32_t idle = static_cast<int32_t>(now - mLastInput) > 0 ? now - mLastInput : 0;
  if (mActive) {
    // Nothing here tells whether the system's saver still runs: the player is back at the first
    // input.
    if (idle < mTimeoutMs) {
      mActive = false;
      return true;
    }
  } else if (idle > mTimeoutMs) {
    mActive = true;
  }
  return false;
}

void SystemScreenSaver::TellSystem() {
  const bool allow = mApp.Loading().LoadingHandedOver() && mApp.Window().WindowedNow() &&
                     !mApp.Lifecycle().ScreensaverMode();
  if (mAllowed == allow || !mApp.Window().Display()) return;
  mAllowed = allow;
  mApp.Window().Display()->AllowScreenSaver(allow);
}

void SystemScreenSaver::ReadSystemTimeout(uint32_t now) {
  mEverRead = true;
  mLastRead = now;
  int seconds = 0;
  if (!mApp.Window().Display() || !mApp.Window().Display()->ScreenSaverTimeout(seconds)) {
    mEnabled = false;
    if (!mNoSignalNoted) {
      mNoSignalNoted = true;
      LogLine(
          "screen saver: this display tells no screen-saver timeout; the game does not stand "
          "still before the desktop's saver");
    }
    return;
  }
  if (seconds != mSecondsRead) {
    mSecondsRead = seconds;
    LogLine(seconds > 0 ? "screen saver: the desktop's saver starts after " +
                              std::to_string(seconds) + " s without input"
                        : std::string("screen saver: the desktop has none"));
  }
  mEnabled = seconds > 0;
  const int64_t ms = (static_cast<int64_t>(seconds) - kStandStillEarlyMs / 1000) * 1000;
  mTimeoutMs =
      static_cast<uint32_t>(std::clamp<int64_t>(ms, kShortestTimeoutMs, int64_t{24} * 3600 * 1000));
}

}  // namespace Moss
