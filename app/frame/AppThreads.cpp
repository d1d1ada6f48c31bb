// The loading thread and its hand-over, the cursor thread, and the cursor selection.
#include <cstdio>

#include "app/frame/AppClock.h"
#include "app/frame/DebugOutput.h"
#include "app/frame/MossAppBase.h"
#include "framework/Image.h"

namespace Moss {

void MossAppBase::StartBackgroundLoading() {
  if (LoadingStarted) return;
  BeforeLoadingThread();
  LoadingRunning.store(true, std::memory_order_release);
  LoadingStarted = true;
  mLoadingThread = std::thread([this] {
    LoadResourcesInBackground();
    char line[64];
    std::snprintf(line, sizeof line, "Resource Loading Time: %d\r\n",
                  static_cast<int>(mClock->Now() - ConstructTime));
    DebugOutput(line);
    // Set also when a step failed: that step has already asked for the shut-down.
    LoadingCompleted.store(true, std::memory_order_release);
  });
}

void MossAppBase::AwaitLoadingThread() {
  if (mLoadingThread.joinable()) mLoadingThread.join();
}

void MossAppBase::LaunchCursorThread() {
  if (CursorThreadAlive) return;
  CursorThreadAlive = true;
  mStopCursorThread = false;
  // The display shows the cursors as hardware cursors, which follow the pointer by themselves even
  // while the main thread is busy, so this thread has nothing to do: it waits, without waking,
  // until it is stopped.
  mCursorThread = std::thread([this] {
    while (!mStopCursorThread.load(std::memory_order_acquire)) {
      mStopCursorThread.wait(false, std::memory_order_acquire);
    }
    CursorThreadAlive = false;
  });
}

void MossAppBase::StopCursorThread() {
  mStopCursorThread.store(true, std::memory_order_release);
  mStopCursorThread.notify_all();
  if (mCursorThread.joinable()) mCursorThread.join();
}

double MossAppBase::LoadingProgress() const {
  if (LoadingHandedOver) return 1.0;
  if (!LoadingStarted) return 0.0;
  const int total = LoadingStepsTotal.load(std::memory_order_acquire);
  if (total <= 0) return 0.0;
  const double done = static_cast<double>(LoadingStepsDone.load(std::memory_order_acquire)) / total;
  return done < 1.0 ? done : 1.0;
}

void MossAppBase::UseCursorKind(CursorKind kind) {
  CurrentCursor = kind;
  ApplyCursor();
}

void MossAppBase::CreateDefaultCursors() { mOpenHand.Load("data/copenhand"); }

void MossAppBase::SetImageCursors(bool on) {
  ImageCursors = on;
  ApplyCursor();
}

void MossAppBase::PutClipboardText(const std::string& text) {
  if (Display && !mDemo.Playback) Display->SetClipboardText(text);
}

std::string MossAppBase::ReadClipboard() {
  std::string text = Display && !mDemo.Playback ? Display->ClipboardText() : std::string();
  mDemo.DemoExchangeText(text);
  return text;
}

void MossAppBase::SetCursorPicture(CursorKind kind, Image* picture) {
  const int index = static_cast<int>(kind);
  if (index < 0 || index >= kCursorKinds) return;
  CursorPictures[index] = picture;
  ApplyCursor();
}

void MossAppBase::ApplyCursor() {
  // Called from the loading thread too (SetImageCursors); the display is only touched on the main
  // one, which applies the choice at its next update.
  if (!OnMainThread()) {
    mCursorStale.store(true, std::memory_order_release);
    return;
  }
  if (!Display) return;
  // The system's hand is the pointing hand; it stands in for the open hand while ours is missing.
  static constexpr SystemCursor kShapes[kCursorKinds] = {
      SystemCursor::Arrow,    SystemCursor::Hand,    SystemCursor::Hand,     SystemCursor::IBeam,
      SystemCursor::No,       SystemCursor::SizeAll, SystemCursor::SizeNESW, SystemCursor::SizeNS,
      SystemCursor::SizeNWSE, SystemCursor::SizeWE,  SystemCursor::Wait,     SystemCursor::None,
      SystemCursor::None};
  if (HiddenForQuit || !mMessages.MouseInWindow()) {
    ShowSystemCursor(SystemCursor::Arrow);
    return;
  }
  const int kind = static_cast<int>(CurrentCursor);
  const bool known = kind >= 0 && kind < kCursorKinds;
  // While a recording plays its cursor is drawn into the frame, and over it the real pointer shows
  // the sign that it does nothing; where the recorded game had no picture (none while it hid the
  // cursor) the pointer takes the kind's own shape.
  if (mDemo.Playback) {
    // The watcher's own dialog takes the real pointer: the ordinary arrow over it.
    if (mDemo.ControlDialog) {
      ShowSystemCursor(SystemCursor::Arrow);
    } else {
      ShowSystemCursor(PlaybackCursorPicture() ? SystemCursor::No
                                               : (known ? kShapes[kind] : SystemCursor::Arrow));
    }
    ForceRedraw = true;
    return;
  }
  Image* picture = known ? CursorPictures[kind] : nullptr;
  if (picture && picture->Bits() && (ImageCursors || CurrentCursor == CursorKind::PictureOnly)) {
    // A colour cursor made from the picture: the system moves it, so it stays smooth.
    if (picture != mShownCursorPicture &&
        Display->UsePictureCursor(picture->Bits(), picture->Width(), picture->Height(), 0, 0)) {
      mShownCursorPicture = picture;
    }
    return;
  }
  if (CurrentCursor == CursorKind::OpenHand && mOpenHand.Show(*Display)) {
    mShownCursorPicture = nullptr;
    return;
  }
  ShowSystemCursor(known ? kShapes[kind] : SystemCursor::Arrow);
}

const Image* MossAppBase::PlaybackCursorPicture() const {
  if (!mDemo.Playback || HiddenForQuit || !mMessages.MouseInWindow()) return nullptr;
  const int kind = static_cast<int>(CurrentCursor);
  if (kind < 0 || kind >= kCursorKinds) return nullptr;
  const Image* picture = CursorPictures[kind];
  return picture && picture->Bits() ? picture : nullptr;
}

void MossAppBase::ShowSystemCursor(SystemCursor cursor) {
  Display->UseSystemCursor(cursor);
  mShownCursorPicture = nullptr;
}

}  // namespace Moss
