#pragma once
#include <cstdint>
#include <optional>

namespace Moss {

class MossAppBase;

// The desktop's screen saver beside the game. In a window, once loading is done, the system may
// start its saver over the game, and the game stands still (no update, no drawing) from two seconds
// before the saver is due until the player is back, so that nothing is missed behind it. In full
// screen, before loading is done and in screensaver mode the saver is held off. The timeout comes
// from the system; the idle time from the last input the window received (a playback's watcher's
// included). Where the system tells no timeout the game never stands still, and the log says so
// once.
class SystemScreenSaver {
 public:
  static constexpr uint32_t kCheckEveryMs = 1000;  // at most this often, from the draw step
  static constexpr uint32_t kReadEveryMs = 10000;  // the system's setting is read again
  static constexpr uint32_t kStandStillEarlyMs = 2000;
  static constexpr uint32_t kShortestTimeoutMs = 1000;

  explicit SystemScreenSaver(MossAppBase& app) : mApp(app) {}

  // A key, a button or a move of the pointer reached the window.
  void NoteInput(uint32_t now) { mLastInput = now; }
  // From the draw step: at most once a second it decides whether the system may start its saver
  // and whether the game stands still. True when the game has just come back (the caller repaints
  // everything).
  bool CheckSystemScreenSaver(uint32_t now);
  // The game stands still for the system's saver.
  bool ScreenSaverActive() const { return mActive; }
  // What the system was last told: its saver may start (true) or is held off (false); none yet.
  std::optional<bool> SaverAllowed() const { return mAllowed; }
  // The idle time after which the game stands still; 0 while the system has no saver.
  uint32_t StandStillAfterMs() const { return mEnabled ? mTimeoutMs : 0; }

 private:
  void TellSystem();
  void ReadSystemTimeout(uint32_t now);

  MossAppBase& mApp;
  std::optional<bool> mAllowed;
  bool mActive = false;
  bool mEnabled = false;
  bool mEverChecked = false;
  bool mEverRead = false;
  bool mNoSignalNoted = false;
  uint32_t mLastCheck = 0;
  uint32_t mLastRead = 0;
  uint32_t mTimeoutMs = 0;
  uint32_t mLastInput = 0;
  int mSecondsRead = -1;  // the timeout the log last told
};

}  // namespace Moss
