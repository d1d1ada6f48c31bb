// The cursor over the window and the cursor thread.
#include "app/frame/AppCursors.h"

#include "app/frame/MossAppBase.h"
#include "framework/Image.h"

namespace Moss {

void AppCursors::LaunchCursorThread() {
  if (mCursorThreadAlive) return;
  mCursorThreadAlive = true;
  mStopCursorThread = false;
  // The display shows the cursors as hardware cursors, which follow the pointer by themselves even
  // while the main thread is busy, so this thread has nothing to do: it waits, without waking,
  // until it is stopped.
  mCursorThread = std::thread([this] {
    while (!mStopCursorThread.load(std::memory_order_acquire)) {
      mStopCursorThread.wait(false, std::memory_order_acquire);
    }
    mCursorThreadAlive = false;
  });
}

void AppCursors::StopCursorThread() {
  mStopCursorThread.store(true, std::memory_order_release);
  mStopCursorThread.notify_all();
  if (mCursorThread.joinable()) mCursorThread.join();
}

void AppCursors::UseCursorKind(CursorKind kind) {
  mCurrentCursor = kind;
  ApplyCursor();
}

void AppCursors::CreateDefaultCursors() { mOpenHand.Load("data/copenhand"); }

void AppCursors::SetImageCursors(bool on) {
  mImageCursors = on;
  ApplyCursor();
}

Image* AppCursors::CursorPicture(CursorKind kind) const {
  const int index = static_cast<int>(kind);
  return index >= 0 && index < kCursorKinds ? CursorPictures[index] : nullptr;
}

void AppCursors::ForgetCursorPictures() {
  for (Image*& picture : CursorPictures) picture = nullptr;
}

void AppCursors::ApplyIfStale() {
  if (mCursorStale.exchange(false, std::memory_order_acq_rel)) ApplyCursor();
}

void AppCursors::SetCursorPicture(CursorKind kind, Image* picture) {
  const int index = static_cast<int>(kind);
  if (index < 0 || index >= kCursorKinds) return;
  CursorPictures[index] = picture;
  ApplyCursor();
}

void AppCursors::ApplyCursor() {
  // Called from the loading thread too (SetImageCursors); the display is only touched on the main
  // one, which applies the choice at its next update.
  if (!mApp.Lifecycle().OnMainThread()) {
    mCursorStale.store(true, std::memory_order_release);
    return;
  }
  if (!mApp.Window().Display()) return;
  // The system's hand is the pointing hand; it stands in for the open hand while ours is missing.
  static constexpr SystemCursor kShapes[kCursorKinds] = {
      SystemCursor::Arrow,    SystemCursor::Hand,    SystemCursor::Hand,     SystemCursor::IBeam,
      SystemCursor::No,       SystemCursor::SizeAll, SystemCursor::SizeNESW, SystemCursor::SizeNS,
      SystemCursor::SizeNWSE, SystemCursor::SizeWE,  SystemCursor::Wait,     SystemCursor::None,
      SystemCursor::None};
  if (mApp.Lifecycle().HiddenForQuit() || !mApp.Messages().MouseInWindow()) {
    ShowSystemCursor(SystemCursor::Arrow);
    return;
  }
  const int kind = static_cast<int>(mCurrentCursor);
  const bool known = kind >= 0 && kind < kCursorKinds;
  // While a recording plays its cursor is drawn into the frame, and over it the real pointer shows
  // the sign that it does nothing; where the recorded game had no picture (none while it hid the
  // cursor) the pointer takes the kind's own shape.
  if (mApp.Demo().Playback()) {
    // The watcher's own dialog takes the real pointer: the ordinary arrow over it.
    if (mApp.Demo().ControlDialog()) {
      ShowSystemCursor(SystemCursor::Arrow);
    } else {
      ShowSystemCursor(PlaybackCursorPicture() ? SystemCursor::No
                                               : (known ? kShapes[kind] : SystemCursor::Arrow));
    }
    mApp.Frame().RequestRedraw();
    return;
  }
  Image* picture = known ? CursorPictures[kind] : nullptr;
  if (picture && picture->Bits() && (mImageCursors || mCurrentCursor == CursorKind::PictureOnly)) {
    // A colour cursor made from the picture: the system moves it, so it stays smooth.
    if (picture != mShownCursorPicture &&
        mApp.Window().Display()->UsePictureCursor(picture->Bits(), picture->Width(),
                                                  picture->Height(), 0, 0)) {
      mShownCursorPicture = picture;
    }
    return;
  }
  if (mCurrentCursor == CursorKind::OpenHand && mOpenHand.Show(*mApp.Window().Display())) {
    mShownCursorPicture = nullptr;
    return;
  }
  ShowSystemCursor(known ? kShapes[kind] : SystemCursor::Arrow);
}

const Image* AppCursors::PlaybackCursorPicture() const {
  if (!mApp.Demo().Playback() || mApp.Lifecycle().HiddenForQuit() ||
      !mApp.Messages().MouseInWindow())
    return nullptr;
  const int kind = static_cast<int>(mCurrentCursor);
  if (kind < 0 || kind >= kCursorKinds) return nullptr;
  const Image* picture = CursorPictures[kind];
  return picture && picture->Bits() ? picture : nullptr;
}

void AppCursors::ShowSystemCursor(SystemCursor cursor) {
  mApp.Window().Display()->UseSystemCursor(cursor);
  mShownCursorPicture = nullptr;
}

}  // namespace Moss
