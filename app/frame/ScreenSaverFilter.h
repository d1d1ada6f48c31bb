#pragma once
#include "app/frame/AppMessage.h"

namespace Moss {

class MossAppBase;

// Screensaver mode: every window event passes here first. The saver ends when the player is back:
// a key, a button, the window losing the focus or closing, or the fourth move of the pointer (the
// first three are swallowed, so a nudge of the desk does not end it).
class ScreenSaverFilter {
 public:
  explicit ScreenSaverFilter(MossAppBase& app) : mApp(app) {}

  // True when the event is swallowed and goes no further.
  bool Filter(const AppMessage& message);
  bool Closing() const { return mClosing; }
  int MovesCounted() const { return mMoves; }

 private:
  void RequestClose();

  MossAppBase& mApp;
  bool mClosing = false;
  bool mStarted = false;
  int mMoves = 0;
  int mLastX = 0;
  int mLastY = 0;
};

}  // namespace Moss
