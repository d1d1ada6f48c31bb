// The base's side of the frame step: an update with the loading thread's hand-over, and presenting
// the finished frame, with the display's recovery when it was lost.
#include "app/frame/AppClock.h"
#include "app/frame/MossAppBase.h"
#include "framework/Widget.h"

namespace Moss {

bool MossAppBase::RunTick() {
  if (ScreenSaverActive()) return false;
  const bool loaded = LoadingCompleted.load(std::memory_order_acquire) && !LoadingHandedOver;
  if (mDemo.Playback) {
    // The hand-over comes where the recording had it: a slower loading is waited for, a faster
    // one held back.
    if (loaded && mDemo.LoadingReached) HandOverLoading();
    if (!mDemo.UpdateMayRun()) return false;
  } else if (loaded) {
    if (mDemo.Recording) mDemo.WriteLong(DemoCommand::LoadingDone);
    HandOverLoading();
  }
  ProfiledPhase timed(mDebug.Profiler(), FramePhase::Update);
  TickWidgets();
  return true;
}

void MossAppBase::HandOverFailedLoading() {
  // A playback hands over where its recording did.
  if (!mFatalPending.load(std::memory_order_acquire) || !LoadingStarted || mDemo.Playback) return;
  if (!LoadingHandedOver) {
    AwaitLoadingThread();
    if (!LoadingCompleted.load(std::memory_order_acquire)) return;
    if (mDemo.Recording) mDemo.WriteLong(DemoCommand::LoadingDone);
    HandOverLoading();
  }
  // The update's hand-over may have come first: the box still goes up over a fresh picture.
  mFrame.PaintAtOnce();
}

void MossAppBase::HandOverLoading() {
  LoadingHandedOver = true;
  LoadingRunning.store(false, std::memory_order_release);
  if (mLoadingThread.joinable()) mLoadingThread.join();
  OnLoadingDone();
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

void MossAppBase::PresentFrame(int) {
  if (mFrame.Painting() || ShuttingDown || !Display || ScreenSaverActive()) return;
  ProfiledPhase timed(mDebug.Profiler(), FramePhase::Present);
  if (ScreenImage ? Display->Present(*ScreenImage) : Display->Present(nullptr, Width)) {
    if (mDisplayLost) {
      mDisplayLost = false;
      mLastRecoveryTime = 0;
    }
    return;
  }
  mModes.NoteSceneFailed(false);
  mDisplayLost = true;
  const uint32_t now = mClock->Now();
  if (!mMessages.AppActive() && (now - mLastRecoveryTime <= 1000 || !WindowedNow)) return;
  if (Display->IsMinimised()) return;

  mLastRecoveryTime = now;
  DetachScreenImage();
  PreDDInterfaceInitHook();
  mImages.DeleteNativeData();
  const DisplayResult result = OpenDisplay();
  NoteRefreshRate();
  if (WindowedWanted && result == DisplayResult::InvalidColorDepth) {
    if (!mMessages.AppActive()) return;
    ChangeWindowedMode(false);
    WindowModeImpossible = true;
  } else if (result == DisplayResult::Accel3DFail) {
    Set3DAcceleration(false, true);
  } else if (result == DisplayResult::Ok) {
    mDisplayLost = false;
    mLastRecoveryTime = 0;
    mImages.RebuildNativeData();
    AttachScreenImage();
  }
}

}  // namespace Moss
