#include "app/frame/ScreenSaverFilter.h"

#include "app/frame/MossAppBase.h"

namespace Moss {

namespace {

constexpr int kMovesSwallowed = 3;

}  // namespace

bool ScreenSaverFilter::Filter(const AppMessage& message) {
  if (mClosing) return false;
  if (!mStarted) {
    // Where the pointer rests when the saver starts: moves are counted away from there.
    mStarted = true;
    if (mApp.Window().Display()) mApp.Window().Display()->GetMousePosition(mLastX, mLastY);
  }
  switch (message.Kind) {
    case AppMessageKind::Activate:
      if (!message.Flag) RequestClose();
      return false;
    case AppMessageKind::MouseMove:
      if (message.X != mLastX || message.Y != mLastY) {
        mLastX = message.X;
        mLastY = message.Y;
        ++mMoves;
      }
      if (mMoves <= kMovesSwallowed) return true;
      RequestClose();
      return false;
    case AppMessageKind::ButtonDown:
    case AppMessageKind::KeyDown:
    case AppMessageKind::SysKeyDown:
    case AppMessageKind::Close: RequestClose(); return false;
    default: return false;
  }
}

void ScreenSaverFilter::RequestClose() {
  // Kept on purpose: the event that ends the saver still goes on to the game after the close.
  mClosing = true;
  mApp.OnWindowMessage({.Kind = AppMessageKind::Close});
}

}  // namespace Moss
