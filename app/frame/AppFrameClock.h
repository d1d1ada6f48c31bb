#pragma once
#include <atomic>
#include <cstdint>

namespace Moss {

class MossAppBase;

// Where the pump is in one step of the main loop.
enum class PumpPhase : int { Messages = 0, UpdateOrPaint = 1, FractionalUpdate = 2, StepDone = 3 };

// The frame clock and the main loop: when messages are handled, when the game updates (100 times
// a second, whatever the display does), when a frame is painted and presented, and when the main
// thread sleeps. Time owed to the game is capped, so a stall is forgotten rather than caught up.
// Paced by the display, one frame update stands for as many updates as the refresh rate says; a
// display that turns out not to wait for its vertical blank hands the timing back to the clock.
class AppFrameClock {
 public:
  explicit AppFrameClock(MossAppBase& app) : mApp(app) {}
  AppFrameClock(const AppFrameClock&) = delete;
  AppFrameClock& operator=(const AppFrameClock&) = delete;

  void MainLoop();
  // One step of the pump: the messages, or an update or a paint. False when every pump is left.
  bool PumpOnce(bool* updated);
  bool PumpUntilTick();
  bool ProcessFrame(bool allowSleep);
  // Paints and presents when something changed (or the redraw was asked for); true when it drew.
  bool PaintIfNeeded();
  // The box another thread posted goes up over a freshly drawn picture, now.
  void PaintAtOnce();
  // The next paint step presents even when nothing changed.
  void RequestRedraw() { ForceRedraw = true; }
  // The next paint step draws only what changed.
  void DropRedrawRequest() { ForceRedraw = false; }
  void AccrueOwedTime();
  void ResetFrameClock();
  bool PacingNow() const;
  // The clock starts from now (at construction, and when a test hands in its own clock).
  void Start(uint32_t now);
  // The end of the run: the counts of the frame clock, to the debug output.
  void ReportRun(uint32_t elapsedMs) const;

  // An update ran.
  void CountUpdate() { ++UpdateCount; }
  int Updates() const { return UpdateCount; }
  int PumpDepth() const { return mPumpDepth; }
  int DrawCount() const { return mDrawCount.load(); }
  bool Painting() const { return mPainting; }
  PumpPhase PumpState() const { return mPumpState; }
  double OwedTime() const { return mOwedTime; }
  bool VSyncBroken() const { return mVSyncBroken; }
  int VSyncStrikes() const { return mVSyncStrikes; }

  int UpdatePeriod() const { return mUpdatePeriod; }
  double SpeedMultiplier() const { return mSpeedMultiplier; }
  void SetSpeedMultiplier(double speed) { mSpeedMultiplier = speed; }
  bool VSyncPacingWanted() const { return mVSyncPacingWanted; }
  void SetVSyncPacingWanted(bool on) { mVSyncPacingWanted = on; }
  bool WaitForVSync() const { return mWaitForVSync; }
  void SetWaitForVSync(bool on) { mWaitForVSync = on; }
  bool SleepForVSync() const { return mSleepForVSync; }
  void SetSleepForVSync(bool on) { mSleepForVSync = on; }

 private:
  // A step in which the game runs nothing (paused, or a playback's dialog up).
  void StandStill(bool allowSleep);
  // One frame update after its first update: the whole updates that have added up, then the
  // fractional update. False when a playback had to stop before them (they run first next time).
  bool RunFirstUpdate(double factor);
  bool RunExtraUpdates(double factor);
  void FastForwardPlayback(double factor);
  // Tail of a frame step while loading runs: hands the loading thread twice the step's working
  // time.
  void YieldToLoading(uint32_t stepStart, uint32_t slept);
  void CheckVSync(uint32_t now, double msPerFrameUpdate);
  bool SkipPaint();

  MossAppBase& mApp;
  int mUpdatePeriod = 10;
  double mSpeedMultiplier = 1.0;
  bool mVSyncPacingWanted = false;
  bool mWaitForVSync = false;
  bool mSleepForVSync = true;
  bool mVSyncBroken = false;
  int VSyncCheckUpdates = 0;
  uint32_t VSyncCheckTime = 0;
  int mVSyncStrikes = 0;
  double mOwedTime = 0.0;
  uint32_t LastAccrualTime = 0;
  double FractionAccumulator = 0.0;
  PumpPhase mPumpState = PumpPhase::Messages;
  int mPumpDepth = 0;
  int UpdateCount = 0;
  int UpdatesSinceDraw = 0;
  bool UpdatedSinceDraw = true;
  bool LastDrawSkipped = false;
  bool mPainting = false;
  bool ForceRedraw = false;
  bool mExtraUpdatesHeld = false;
  uint32_t LastPresentTime = 0;
  std::atomic<uint32_t> NextDrawTime{0};
  int SleepCount = 0;
  std::atomic<int> mDrawCount{0};
  int DrawTime = 0;
  int LastPresentDuration = 0;
};

}  // namespace Moss
