// The frame clock: when messages are handled, when the game updates (100 times a second, whatever
// the display does), when a frame is painted and presented, and when the main thread sleeps.
#include <algorithm>
#include <cmath>

#include "app/frame/AppClock.h"
#include "app/frame/MossAppBase.h"
#include "app/frame/ShutdownSignals.h"
#include "app/sound/DSoundManager.h"
#include "framework/ClampToInt.h"
#include "framework/Widget.h"

namespace Moss {

namespace {

// A stall longer than this is forgotten rather than caught up (20 updates at most).
constexpr double kMaxOwedTime = 200.0;
// While the loading thread works, the main thread gives it up to this much per step.
constexpr int kMaxLoadingYield = 250;
// The longest sleep of one step: a playback slowed right down still hears its keys at once.
constexpr int kMaxSleepMs = 100;

}  // namespace

void MossAppBase::MainLoop() {
  while (!ShuttingDown) {
    if (LeaveAllPumps) LeaveAllPumps = false;
    PumpUntilTick();
  }
}

bool MossAppBase::PumpUntilTick() {
  for (;;) {
    bool updated = false;
    if (!PumpOnce(&updated)) return false;
    if (updated) return true;
  }
}

bool MossAppBase::PumpOnce(bool* updated) {
  if (updated) *updated = false;
  if (LeaveAllPumps) return false;
  if (PumpState == PumpPhase::StepDone) PumpState = PumpPhase::Messages;
  ++PumpDepth;
  if (PumpState == PumpPhase::Messages) {
    ProfiledPhase timed(mDebug.Profiler(), FramePhase::Messages);
    mMessages.PollWindow();
    mDemo.PlayDemoCommands();
    mMessages.HandleDeferredMessage(true);
    if (mMessages.Queued().empty()) PumpState = PumpPhase::UpdateOrPaint;
  } else {
    const int before = UpdateCount;
    ProcessFrame(true);
    if (updated) *updated = UpdateCount != before;
  }
  --PumpDepth;
  return true;
}

bool MossAppBase::PacingNow() const {
  // A playback follows the clock: its updates come from the recording, not from the display.
  return !mDemo.Playback && VSyncPacingWanted && !LastDrawSkipped && !VSyncBroken &&
         (!WindowedNow || (WaitForVSync && !SleepForVSync));
}

bool MossAppBase::ProcessFrame(bool allowSleep) {
  if (ShutdownSignalled()) ShutdownRequested = true;
  ShowPendingFatalError();
  if (ShutdownRequested) {
    // Another thread posts its box before it asks for the shut-down: a box posted between the
    // two checks is still shown.
    ShowPendingFatalError();
    BeginShutdown();
  }
  if (ShuttingDown) return true;

  const bool pacing = PacingNow();
  // d: milliseconds one frame update stands for; c: how many updates it stands for. The refresh
  // rate is the one the display really reports, so a fast screen gives c below 1.
  const int refresh = RefreshRate > 0 ? RefreshRate : 100;
  const double d =
      VSyncPacingWanted ? 1000.0 / refresh / SpeedMultiplier : UpdatePeriod / SpeedMultiplier;
  const double c = VSyncPacingWanted ? 1000.0 / (UpdatePeriod * refresh) : 1.0;

  if (mDemo.ControlDialog) {
    // The recorded run stands still behind the playback's dialog; only the dialog goes on.
    mDemo.ControlDialog->Tick();
    RunDeferredDeletes();
    ForceRedraw = true;
    PaintIfNeeded();
    StandStill(allowSleep);
    return true;
  }
  if (mDemo.Jumping()) FastForwardPlayback(c);
  if (mDemo.FastForwardMuted && !mDemo.Jumping()) {
    mDemo.FastForwardMuted = false;
    mSound.StopAllEffects();
    Unmute(true);
  }
  if (mDemo.Jumping()) return true;
  if (mDemo.Paused || SpeedMultiplier <= 0.0) {
    RunDeferredDeletes();
    StandStill(allowSleep);
    return true;
  }

  const uint32_t now = mClock->Now();
  uint32_t slept = 0;
  if (!pacing) AccrueOwedTime();

  bool paintOrSleep = false;
  // A frame update that a playback had to stop in the middle of goes on where it stopped.
  if (PumpState == PumpPhase::UpdateOrPaint && mExtraUpdatesHeld) {
    PumpState = PumpPhase::FractionalUpdate;
  }
  if (PumpState == PumpPhase::UpdateOrPaint) {
    ++UpdatesSinceDraw;
    const int forcedAfter = ClampToInt(std::ceil(SpeedMultiplier * 10.0));
    if (UpdatesSinceDraw >= forcedAfter && LoadingHandedOver) {
      paintOrSleep = true;  // at most 10 updates between two paint steps once loading is done
    } else if (pacing) {
      paintOrSleep = UpdatedSinceDraw && ClampToInt(d * 0.75) > OwedTime;
    } else {
      paintOrSleep = OwedTime < d;
    }
    if (!paintOrSleep) {
      if (!mDemo.Playback) CheckVSync(now, d);
      if (RunFirstUpdate(c)) {
        PumpState = PumpPhase::FractionalUpdate;
      } else if (mDemo.Playback) {
        // The recording's next command or the loading thread comes first: back to the messages.
        PumpState = PumpPhase::StepDone;
      }
      UpdatedSinceDraw = true;
    }
  } else if (PumpState == PumpPhase::FractionalUpdate) {
    PumpState = PumpPhase::StepDone;
    if (RunExtraUpdates(c)) {
      OwedTime -= d;
      if (pacing) {
        OwedTime -= 0.2;
        if (OwedTime <= 0.0) OwedTime = 0.0;
      }
    }
  } else {
    paintOrSleep = true;
  }

  if (paintOrSleep) {
    PumpState = PumpPhase::StepDone;
    UpdatesSinceDraw = 0;
    if (UpdatedSinceDraw) {
      PaintIfNeeded();
    } else {
      // Rounded up: a remainder below one millisecond would otherwise spin without sleeping.
      const int ms = std::min(ClampToInt(std::ceil(d - OwedTime)), kMaxSleepMs);
      if (ms > 0) {
        if (!allowSleep) return false;
        ++SleepCount;
        mClock->Sleep(static_cast<uint32_t>(ms));
        slept = static_cast<uint32_t>(ms);
      }
    }
  }

  if (LoadingRunning.load(std::memory_order_acquire)) YieldToLoading(now, slept);
  RunDeferredDeletes();
  return true;
}

void MossAppBase::StandStill(bool allowSleep) {
  // The messages still come in (the key that ends it among them); a frame update half done is
  // finished first when the game goes on.
  if (PumpState == PumpPhase::FractionalUpdate) mExtraUpdatesHeld = true;
  PumpState = PumpPhase::StepDone;
  if (allowSleep) mClock->Sleep(static_cast<uint32_t>(UpdatePeriod));
  ResetFrameClock();
}

bool MossAppBase::RunFirstUpdate(double factor) {
  // A frame update that stands for less than one update (a screen faster than 100 Hz) runs an
  // update only once enough of them have added up; it still gets its fractional update.
  if (FractionAccumulator + factor < 1.0) {
    FractionAccumulator += factor;
    return true;
  }
  if (!RunTick()) return false;
  FractionAccumulator += factor - 1.0;
  return true;
}

bool MossAppBase::RunExtraUpdates(double factor) {
  mExtraUpdatesHeld = false;
  RunDeferredDeletes();
  while (FractionAccumulator >= 1.0) {
    mDemo.PlayDemoCommands();
    ++UpdatesSinceDraw;
    if (!RunTick()) {
      // Played back, the fractional update must follow the same updates as when recorded.
      if (mDemo.Playback) {
        mExtraUpdatesHeld = true;
        return false;
      }
      break;
    }
    RunDeferredDeletes();
    FractionAccumulator -= 1.0;
  }
  TickWidgetsFraction(static_cast<float>(factor));
  RunDeferredDeletes();
  return true;
}

void MossAppBase::FastForwardPlayback(double factor) {
  if (!mDemo.FastForwardMuted && !mDemo.PaintOnce) {
    mDemo.FastForwardMuted = true;
    Mute(true);
  }
  if (!mDemo.FastForwardTimerSet) {
    mDemo.FastForwardTimerSet = true;
    mDemo.FastForwardPaintTime = mClock->Now();
  }
  while (mDemo.Jumping() && !ShuttingDown) {
    ResetFrameClock();
    const int before = UpdateCount;
    mDemo.PlayDemoCommands();
    const bool resume = PumpState == PumpPhase::FractionalUpdate || mExtraUpdatesHeld;
    if (resume || RunFirstUpdate(factor)) RunExtraUpdates(factor);
    PumpState = PumpPhase::StepDone;
    if (UpdateCount == before) return;
    const uint32_t now = mClock->Now();
    if (now - mDemo.FastForwardPaintTime >= 1000 || mDemo.PaintOnce) {
      mDemo.PaintOnce = false;
      mDemo.FastForwardPaintTime = now;
      ForceRedraw = true;
      PaintIfNeeded();
      return;
    }
  }
}

void MossAppBase::YieldToLoading(uint32_t stepStart, uint32_t slept) {
  const int worked = static_cast<int>(mClock->Now() - slept - stepStart);
  int x = 2 * worked - static_cast<int>(slept);
  if (x > kMaxLoadingYield) x = kMaxLoadingYield;
  if (x >= 0) mClock->Sleep(static_cast<uint32_t>(x));
}

void MossAppBase::CheckVSync(uint32_t now, double msPerFrameUpdate) {
  if (SpeedMultiplier != 1.0) return;
  const int window = (UpdatePeriod + 999) / UpdatePeriod;
  if (++VSyncCheckUpdates < window) return;
  // The frame updates of one window should take window x d of real time. Far less means the display
  // does not wait for its vertical blank; far more means it waits longer than it reports. Either
  // way, three windows in a row hand the timing to the clock for the rest of the run.
  const double expected = window * msPerFrameUpdate;
  const double took = static_cast<double>(now - VSyncCheckTime);
  const bool firstCheck = VSyncCheckTime == 0;
  if (!firstCheck && (took <= expected * 0.8 || took >= expected * 1.25)) {
    if (++VSyncStrikes >= 3) VSyncBroken = true;
  } else {
    VSyncStrikes = 0;
  }
  VSyncCheckTime = now;
  VSyncCheckUpdates = 0;
}

void MossAppBase::AccrueOwedTime() {
  const uint32_t now = mClock->Now();
  if (LastAccrualTime != 0) {
    OwedTime += static_cast<double>(now - LastAccrualTime);
    if (OwedTime >= kMaxOwedTime) OwedTime = kMaxOwedTime;
  }
  LastAccrualTime = now;
}

void MossAppBase::ResetFrameClock() {
  LastAccrualTime = mClock->Now();
  OwedTime = 0.0;
}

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
  ForceRedraw = true;
  NextDrawTime.store(mClock->Now());
  PaintIfNeeded();
}

void MossAppBase::HandOverLoading() {
  LoadingHandedOver = true;
  LoadingRunning.store(false, std::memory_order_release);
  if (mLoadingThread.joinable()) mLoadingThread.join();
  OnLoadingDone();
}

void MossAppBase::TickWidgets() {
  ++UpdateCount;
  if (!mMessages.Minimised()) UpdateWidgets();
  mSound.AdvanceMusicFades();
  mImages.PurgeUnusedSharedImages();
  mCursors.ApplyIfStale();
}

void MossAppBase::TickWidgetsFraction(float factor) {
  ProfiledPhase timed(mDebug.Profiler(), FramePhase::FractionalUpdate);
  if (VSyncPacingWanted && !mMessages.Minimised()) UpdateWidgetsFraction(factor);
}

bool MossAppBase::PaintIfNeeded() {
  if (DisplayLost) {
    PresentFrame(0);
    return SkipPaint();
  }
  mDebug.RenderOverlays();
  const uint32_t now = mClock->Now();
  if (mScreenSaver.CheckSystemScreenSaver(now)) RepaintEverything();
  if (ScreenSaverActive()) return SkipPaint();
  if (mDemo.Playback && ScreenImage) mCursors.Playback().Erase(*ScreenImage);
  Painting = true;
  bool drawn;
  {
    ProfiledPhase timed(mDebug.Profiler(), FramePhase::Paint);
    drawn = PaintWidgets();
  }
  Painting = false;
  const Image* recordedCursor = mCursors.PlaybackCursorPicture();
  const bool cursorMoved =
      mDemo.Playback && mCursors.Playback().Differs(recordedCursor, mDemo.MouseX, mDemo.MouseY);
  if ((!drawn && static_cast<int32_t>(now - LastPresentTime) < 1000 && !ForceRedraw &&
       !cursorMoved) ||
      static_cast<int32_t>(now - NextDrawTime.load()) < 0) {
    if (mDemo.Playback && ScreenImage) mCursors.Playback().Redraw(*ScreenImage);
    return SkipPaint();
  }

  ++DrawCount;
  LastDrawSkipped = false;
  DrawTime += static_cast<int>(mClock->Now() - now);
  if (ScreenImage) {
    mDebug.DrawOverlays(*ScreenImage);
    if (mDemo.Playback)
      mCursors.Playback().Draw(*ScreenImage, recordedCursor, mDemo.MouseX, mDemo.MouseY);
  }

  if (WaitForVSync && WindowedNow && SleepForVSync && Display) {
    const uint32_t interval = static_cast<uint32_t>(Display->RefreshIntervalMs());
    const uint32_t since = mClock->Now() - LastPresentTime;
    if (since < interval) mClock->Sleep(interval - since);
  }
  LastPresentTime = mClock->Now();
  PresentFrame(0);
  AccrueOwedTime();
  const uint32_t t2 = mClock->Now();
  LastPresentDuration = static_cast<int>(t2 - LastPresentTime);

  if (LoadingStarted && !LoadingCompleted.load(std::memory_order_acquire)) {
    // While loading, at most about 20 presents a second, leaving the processor to the loader.
    int duration = static_cast<int>(t2 - now);
    if (duration < 15) duration = 15;
    uint32_t next = NextDrawTime.load() + duration + 35;
    if (static_cast<int32_t>(next - t2) <= 0) next = t2;
    NextDrawTime = next;
  } else {
    NextDrawTime = t2;
  }
  UpdatedSinceDraw = false;
  ForceRedraw = false;
  return true;
}

bool MossAppBase::SkipPaint() {
  UpdatedSinceDraw = false;
  LastDrawSkipped = true;
  return false;
}

void MossAppBase::PresentFrame(int) {
  if (Painting || ShuttingDown || !Display || ScreenSaverActive()) return;
  ProfiledPhase timed(mDebug.Profiler(), FramePhase::Present);
  if (ScreenImage ? Display->Present(*ScreenImage) : Display->Present(nullptr, Width)) {
    if (DisplayLost) {
      DisplayLost = false;
      LastRecoveryTime = 0;
    }
    return;
  }
  SceneFailed = false;
  DisplayLost = true;
  const uint32_t now = mClock->Now();
  if (!mMessages.AppActive() && (now - LastRecoveryTime <= 1000 || !WindowedNow)) return;
  if (Display->IsMinimised()) return;

  LastRecoveryTime = now;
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
    DisplayLost = false;
    LastRecoveryTime = 0;
    mImages.RebuildNativeData();
    AttachScreenImage();
  }
}

}  // namespace Moss
