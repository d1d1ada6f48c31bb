// The frame clock and the main loop.
#include "app/frame/AppFrameClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/frame/AppClock.h"
#include "app/frame/DebugOutput.h"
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

void AppFrameClock::MainLoop() {
  while (!mApp.Lifecycle().ShuttingDown()) {
    if (mApp.Lifecycle().LeaveAllPumps()) mApp.Lifecycle().ClearLeaveAllPumps();
    PumpUntilTick();
  }
}

bool AppFrameClock::PumpUntilTick() {
  for (;;) {
    bool updated = false;
    if (!PumpOnce(&updated)) return false;
    if (updated) return true;
  }
}

bool AppFrameClock::PumpOnce(bool* updated) {
  if (updated) *updated = false;
  if (mApp.Lifecycle().LeaveAllPumps()) return false;
  if (mPumpState == PumpPhase::StepDone) mPumpState = PumpPhase::Messages;
  ++mPumpDepth;
  if (mPumpState == PumpPhase::Messages) {
    ProfiledPhase timed(mApp.Debug().Profiler(), FramePhase::Messages);
    mApp.Messages().PollWindow();
    mApp.Demo().PlayDemoCommands();
    mApp.Messages().HandleDeferredMessage(true);
    if (mApp.Messages().Queued().empty()) mPumpState = PumpPhase::UpdateOrPaint;
  } else {
    const int before = UpdateCount;
    ProcessFrame(true);
    if (updated) *updated = UpdateCount != before;
  }
  --mPumpDepth;
  return true;
}

bool AppFrameClock::PacingNow() const {
  // A playback follows the clock: its updates come from the recording, not from the display.
  return !mApp.Demo().Playback() && mVSyncPacingWanted && !LastDrawSkipped && !mVSyncBroken &&
         (!mApp.Window().WindowedNow() || (mWaitForVSync && !mSleepForVSync));
}

bool AppFrameClock::ProcessFrame(bool allowSleep) {
  if (ShutdownSignalled()) mApp.Lifecycle().RequestShutdown();
  mApp.ShowPendingFatalError();
  if (mApp.Lifecycle().ShutdownRequested()) {
    // Another thread posts its box before it asks for the shut-down: a box posted between the
    // two checks is still shown.
    mApp.ShowPendingFatalError();
    mApp.BeginShutdown();
  }
  if (mApp.Lifecycle().ShuttingDown()) return true;

  const bool pacing = PacingNow();
  // d: milliseconds one frame update stands for; c: how many updates it stands for. The refresh
  // rate is the one the display really reports, so a fast screen gives c below 1.
  const int refresh = mApp.Window().RefreshRate() > 0 ? mApp.Window().RefreshRate() : 100;
  const double d =
      mVSyncPacingWanted ? 1000.0 / refresh / mSpeedMultiplier : mUpdatePeriod / mSpeedMultiplier;
  const double c = mVSyncPacingWanted ? 1000.0 / (mUpdatePeriod * refresh) : 1.0;

  if (mApp.Demo().ControlDialog()) {
    // The recorded run stands still behind the playback's dialog; only the dialog goes on.
    mApp.Demo().ControlDialog()->Tick();
    mApp.RunDeferredDeletes();
    ForceRedraw = true;
    PaintIfNeeded();
    StandStill(allowSleep);
    return true;
  }
  if (mApp.Demo().Jumping()) FastForwardPlayback(c);
  if (!mApp.Demo().Jumping() && mApp.Demo().Steering().EndJumpMute()) {
    mApp.Sound().StopAllEffects();
    mApp.Unmute(true);
  }
  if (mApp.Demo().Jumping()) return true;
  if (mApp.Demo().Steering().Paused() || mSpeedMultiplier <= 0.0) {
    mApp.RunDeferredDeletes();
    StandStill(allowSleep);
    return true;
  }

  const uint32_t now = mApp.Clock().Now();
  uint32_t slept = 0;
  if (!pacing) AccrueOwedTime();

  bool paintOrSleep = false;
  // A frame update that a playback had to stop in the middle of goes on where it stopped.
  if (mPumpState == PumpPhase::UpdateOrPaint && mExtraUpdatesHeld) {
    mPumpState = PumpPhase::FractionalUpdate;
  }
  if (mPumpState == PumpPhase::UpdateOrPaint) {
    ++UpdatesSinceDraw;
    const int forcedAfter = ClampToInt(std::ceil(mSpeedMultiplier * 10.0));
    if (UpdatesSinceDraw >= forcedAfter && mApp.Loading().LoadingHandedOver()) {
      paintOrSleep = true;  // at most 10 updates between two paint steps once loading is done
    } else if (pacing) {
      paintOrSleep = UpdatedSinceDraw && ClampToInt(d * 0.75) > mOwedTime;
    } else {
      paintOrSleep = mOwedTime < d;
    }
    if (!paintOrSleep) {
      if (!mApp.Demo().Playback()) CheckVSync(now, d);
      if (RunFirstUpdate(c)) {
        mPumpState = PumpPhase::FractionalUpdate;
      } else if (mApp.Demo().Playback()) {
        // The recording's next command or the loading thread comes first: back to the messages.
        mPumpState = PumpPhase::StepDone;
      }
      UpdatedSinceDraw = true;
    }
  } else if (mPumpState == PumpPhase::FractionalUpdate) {
    mPumpState = PumpPhase::StepDone;
    if (RunExtraUpdates(c)) {
      mOwedTime -= d;
      if (pacing) {
        mOwedTime -= 0.2;
        if (mOwedTime <= 0.0) mOwedTime = 0.0;
      }
    }
  } else {
    paintOrSleep = true;
  }

  if (paintOrSleep) {
    mPumpState = PumpPhase::StepDone;
    UpdatesSinceDraw = 0;
    if (UpdatedSinceDraw) {
      PaintIfNeeded();
    } else {
      // Rounded up: a remainder below one millisecond would otherwise spin without sleeping.
      const int ms = std::min(ClampToInt(std::ceil(d - mOwedTime)), kMaxSleepMs);
      if (ms > 0) {
        if (!allowSleep) return false;
        ++SleepCount;
        mApp.Clock().Sleep(static_cast<uint32_t>(ms));
        slept = static_cast<uint32_t>(ms);
      }
    }
  }

  if (mApp.Loading().LoadingRunning()) YieldToLoading(now, slept);
  mApp.RunDeferredDeletes();
  return true;
}

void AppFrameClock::StandStill(bool allowSleep) {
  // The messages still come in (the key that ends it among them); a frame update half done is
  // finished first when the game goes on.
  if (mPumpState == PumpPhase::FractionalUpdate) mExtraUpdatesHeld = true;
  mPumpState = PumpPhase::StepDone;
  if (allowSleep) mApp.Clock().Sleep(static_cast<uint32_t>(mUpdatePeriod));
  ResetFrameClock();
}

bool AppFrameClock::RunFirstUpdate(double factor) {
  // A frame update that stands for less than one update (a screen faster than 100 Hz) runs an
  // update only once enough of them have added up; it still gets its fractional update.
  if (FractionAccumulator + factor < 1.0) {
    FractionAccumulator += factor;
    return true;
  }
  if (!mApp.RunTick()) return false;
  FractionAccumulator += factor - 1.0;
  return true;
}

bool AppFrameClock::RunExtraUpdates(double factor) {
  mExtraUpdatesHeld = false;
  mApp.RunDeferredDeletes();
  while (FractionAccumulator >= 1.0) {
    mApp.Demo().PlayDemoCommands();
    ++UpdatesSinceDraw;
    if (!mApp.RunTick()) {
      // Played back, the fractional update must follow the same updates as when recorded.
      if (mApp.Demo().Playback()) {
        mExtraUpdatesHeld = true;
        return false;
      }
      break;
    }
    mApp.RunDeferredDeletes();
    FractionAccumulator -= 1.0;
  }
  mApp.TickWidgetsFraction(static_cast<float>(factor));
  mApp.RunDeferredDeletes();
  return true;
}

void AppFrameClock::FastForwardPlayback(double factor) {
  PlaybackSteering& steering = mApp.Demo().Steering();
  if (steering.BeginJumpMute()) mApp.Mute(true);
  steering.StartPaintClock(mApp.Clock().Now());
  while (mApp.Demo().Jumping() && !mApp.Lifecycle().ShuttingDown()) {
    ResetFrameClock();
    const int before = UpdateCount;
    mApp.Demo().PlayDemoCommands();
    const bool resume = mPumpState == PumpPhase::FractionalUpdate || mExtraUpdatesHeld;
    if (resume || RunFirstUpdate(factor)) RunExtraUpdates(factor);
    mPumpState = PumpPhase::StepDone;
    if (UpdateCount == before) return;
    const uint32_t now = mApp.Clock().Now();
    if (steering.PaintDue(now)) {
      ForceRedraw = true;
      PaintIfNeeded();
      return;
    }
  }
}

void AppFrameClock::YieldToLoading(uint32_t stepStart, uint32_t slept) {
  const int worked = static_cast<int>(mApp.Clock().Now() - slept - stepStart);
  int x = 2 * worked - static_cast<int>(slept);
  if (x > kMaxLoadingYield) x = kMaxLoadingYield;
  if (x >= 0) mApp.Clock().Sleep(static_cast<uint32_t>(x));
}

void AppFrameClock::CheckVSync(uint32_t now, double msPerFrameUpdate) {
  if (mSpeedMultiplier != 1.0) return;
  const int window = (mUpdatePeriod + 999) / mUpdatePeriod;
  if (++VSyncCheckUpdates < window) return;
  // The frame updates of one window should take window x d of real time. Far less means the display
  // does not wait for its vertical blank; far more means it waits longer than it reports. Either
  // way, three windows in a row hand the timing to the clock for the rest of the run.
  const double expected = window * msPerFrameUpdate;
  const double took = static_cast<double>(now - VSyncCheckTime);
  const bool firstCheck = VSyncCheckTime == 0;
  if (!firstCheck && (took <= expected * 0.8 || took >= expected * 1.25)) {
    if (++mVSyncStrikes >= 3) mVSyncBroken = true;
  } else {
    mVSyncStrikes = 0;
  }
  VSyncCheckTime = now;
  VSyncCheckUpdates = 0;
}

void AppFrameClock::Start(uint32_t now) {
  LastPresentTime = now;
  NextDrawTime = now;
}

void AppFrameClock::PaintAtOnce() {
  ForceRedraw = true;
  NextDrawTime.store(mApp.Clock().Now());
  PaintIfNeeded();
}

void AppFrameClock::ReportRun(uint32_t elapsedMs) const {
  char line[96];
  std::snprintf(line, sizeof line, "Seconds       = %g\r\n", elapsedMs * 0.001);
  DebugOutput(line);
  std::snprintf(line, sizeof line, "Sleep Count   = %d\r\n", SleepCount);
  DebugOutput(line);
  std::snprintf(line, sizeof line, "Update Count  = %d\r\n", UpdateCount);
  DebugOutput(line);
  std::snprintf(line, sizeof line, "Draw Count    = %d\r\n", mDrawCount.load());
  DebugOutput(line);
  std::snprintf(line, sizeof line, "Draw Time     = %d\r\n", DrawTime);
  DebugOutput(line);
  std::snprintf(line, sizeof line, "Screen Blt    = %d\r\n", LastPresentDuration);
  DebugOutput(line);
  if (DrawTime + LastPresentDuration > 0) {
    std::snprintf(line, sizeof line, "Avg FPS       = %d\r\n",
                  mDrawCount.load() * 1000 / (DrawTime + LastPresentDuration));
    DebugOutput(line);
  }
}

void AppFrameClock::AccrueOwedTime() {
  const uint32_t now = mApp.Clock().Now();
  if (LastAccrualTime != 0) {
    mOwedTime += static_cast<double>(now - LastAccrualTime);
    if (mOwedTime >= kMaxOwedTime) mOwedTime = kMaxOwedTime;
  }
  LastAccrualTime = now;
}

void AppFrameClock::ResetFrameClock() {
  LastAccrualTime = mApp.Clock().Now();
  mOwedTime = 0.0;
}

bool AppFrameClock::PaintIfNeeded() {
  if (mApp.Window().DisplayLost()) {
    mApp.PresentFrame(0);
    return SkipPaint();
  }
  mApp.Debug().RenderOverlays();
  const uint32_t now = mApp.Clock().Now();
  if (mApp.ScreenSaver().CheckSystemScreenSaver(now)) mApp.RepaintEverything();
  if (mApp.ScreenSaverActive()) return SkipPaint();
  if (mApp.Demo().Playback() && mApp.Window().ScreenImage())
    mApp.Cursors().Playback().Erase(*mApp.Window().ScreenImage());
  mPainting = true;
  bool drawn;
  {
    ProfiledPhase timed(mApp.Debug().Profiler(), FramePhase::Paint);
    drawn = mApp.PaintWidgets();
  }
  mPainting = false;
  const Image* recordedCursor = mApp.Cursors().PlaybackCursorPicture();
  const bool cursorMoved =
      mApp.Demo().Playback() &&
      mApp.Cursors().Playback().Differs(recordedCursor, mApp.Demo().MouseX(), mApp.Demo().MouseY());
  if ((!drawn && static_cast<int32_t>(now - LastPresentTime) < 1000 && !ForceRedraw &&
       !cursorMoved) ||
      static_cast<int32_t>(now - NextDrawTime.load()) < 0) {
    if (mApp.Demo().Playback() && mApp.Window().ScreenImage())
      mApp.Cursors().Playback().Redraw(*mApp.Window().ScreenImage());
    return SkipPaint();
  }

  ++mDrawCount;
  LastDrawSkipped = false;
  DrawTime += static_cast<int>(mApp.Clock().Now() - now);
  if (mApp.Window().ScreenImage()) {
    mApp.Debug().DrawOverlays(*mApp.Window().ScreenImage());
    if (mApp.Demo().Playback())
      mApp.Cursors().Playback().Draw(*mApp.Window().ScreenImage(), recordedCursor,
                                     mApp.Demo().MouseX(), mApp.Demo().MouseY());
  }

  if (mWaitForVSync && mApp.Window().WindowedNow() && mSleepForVSync && mApp.Window().Display()) {
    const uint32_t interval = static_cast<uint32_t>(mApp.Window().Display()->RefreshIntervalMs());
    const uint32_t since = mApp.Clock().Now() - LastPresentTime;
    if (since < interval) mApp.Clock().Sleep(interval - since);
  }
  LastPresentTime = mApp.Clock().Now();
  mApp.PresentFrame(0);
  AccrueOwedTime();
  const uint32_t t2 = mApp.Clock().Now();
  LastPresentDuration = static_cast<int>(t2 - LastPresentTime);

  if (mApp.Loading().LoadingStarted() && !mApp.Loading().LoadingCompleted()) {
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

bool AppFrameClock::SkipPaint() {
  UpdatedSinceDraw = false;
  LastDrawSkipped = true;
  return false;
}

}  // namespace Moss
