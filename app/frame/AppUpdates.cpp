// The base's side of the frame step: an update with the loading thread's hand-over; and the
// display hooks the game overrides, which hand the work to the window.
#include "app/frame/AppClock.h"
#include "app/frame/MossAppBase.h"
#include "framework/Widget.h"

namespace Moss {

bool MossAppBase::RunTick() {
  if (ScreenSaverActive()) return false;
  const bool loaded = mLoading.LoadingCompleted() && !mLoading.LoadingHandedOver();
  if (mDemo.Playback()) {
    // The hand-over comes where the recording had it: a slower loading is waited for, a faster
    // one held back.
    if (loaded && mDemo.LoadingReached()) mLoading.HandOverLoading();
    if (!mDemo.UpdateMayRun()) return false;
  } else if (loaded) {
    if (mDemo.Recording()) mDemo.WriteLong(DemoCommand::LoadingDone);
    mLoading.HandOverLoading();
  }
  // A loading thread that failed asked for the shut-down before it ended: its hand-over only ends
  // the game. No update runs on what it left half loaded; the next frame step shows its box.
  if (loaded && mLoading.LoadingHandedOver() && mLifecycle.ShutdownRequested()) return false;
  ProfiledPhase timed(mDebug.Profiler(), FramePhase::Update);
  TickWidgets();
  return true;
}

void MossAppBase::HandOverFailedLoading() {
  // A playback hands over where its recording did.
  if (!mFatalPending.load(std::memory_order_acquire) || !mLoading.LoadingStarted() ||
      mDemo.Playback())
    return;
  if (!mLoading.LoadingHandedOver()) {
    mLoading.AwaitLoadingThread();
    if (!mLoading.LoadingCompleted()) return;
    if (mDemo.Recording()) mDemo.WriteLong(DemoCommand::LoadingDone);
    mLoading.HandOverLoading();
  }
  // The update's hand-over may have come first: the box still goes up over a fresh picture.
  mFrame.PaintAtOnce();
}

void MossAppBase::TickWidgets() {
  mFrame.CountUpdate();
  if (!mMessages.Minimised()) UpdateWidgets();
  mSound.AdvanceMusicFades();
  mImages.PurgeUnusedSharedImages();
  mCursors.ApplyIfStale();
}

void MossAppBase::TickWidgetsFraction(float factor) {
  ProfiledPhase timed(mDebug.Profiler(), FramePhase::FractionalUpdate);
  if (mFrame.VSyncPacingWanted() && !mMessages.Minimised()) UpdateWidgetsFraction(factor);
}

void MossAppBase::PresentFrame(int) { mWindow.PresentFrame(); }

bool MossAppBase::BuildWindow() { return mWindow.BuildWindow(); }

void MossAppBase::ChangeDisplayMode(bool windowed, bool want3D, bool force) {
  mWindow.ChangeDisplayMode(windowed, want3D, force);
}

void MossAppBase::ChangeWindowedMode(bool windowed) {
  ChangeDisplayMode(windowed, mWindow.IsAccelerated3D(), false);
}

void MossAppBase::RefreshDisplayMode() {
  ChangeDisplayMode(mWindow.WindowedWanted(), mWindow.IsAccelerated3D(), true);
}

}  // namespace Moss
