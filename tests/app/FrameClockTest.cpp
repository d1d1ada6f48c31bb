#include <gtest/gtest.h>

#include <algorithm>
#include <latch>

#include "tests/app/AppTestSupport.h"

namespace MossTest {
namespace {

struct ClockCase {
  int refresh;
  bool pacing;
};

// A running game, full screen, waiting for the vertical blank; after loading unless told otherwise.
void PrepareRunning(CountingApp& app, bool pacing, bool loaded = true) {
  app.Frame().SetVSyncPacingWanted(pacing);
  app.Frame().SetWaitForVSync(true);
  app.Frame().SetSleepForVSync(false);
  OpenInMode(app, false);
  if (loaded) FinishLoading(app);
}

// Pumps until the clock has advanced by ms; reports the frame clock's bounds on the way.
void RunFor(CountingApp& app, SteppedClock& clock, uint32_t ms, double* minOwed = nullptr,
            double* maxOwed = nullptr) {
  // The sum may wrap past the 32-bit limit. The loop therefore looks at the sign of the
  // difference: with end at 5 and the clock 10 ms earlier, at 4294967291, the difference reads as
  // -10 and the loop goes on.
  const uint32_t end = clock.Now() + ms;
  while (static_cast<int32_t>(clock.Now() - end) < 0) {
    bool updated = false;
    // A failure here leaves only this helper, not the test that called it.
    ASSERT_TRUE(app.Frame().PumpOnce(&updated));
    if (minOwed) *minOwed = std::min(*minOwed, app.Frame().OwedTime());
    if (maxOwed) *maxOwed = std::max(*maxOwed, app.Frame().OwedTime());
  }
}

std::string Name(const ClockCase& s) {
  return std::to_string(s.refresh) + (s.pacing ? " Hz paced" : " Hz clocked");
}

TEST(FrameClock, RunsOneHundredUpdatesASecondAtEveryRefreshRate) {
  const ClockCase setups[] = {{60, true},  {75, true},  {100, true},  {120, true},  {144, true},
                              {60, false}, {75, false}, {100, false}, {120, false}, {144, false}};
  for (const ClockCase& s : setups) {
    SteppedClock clock;
    CountingApp app(clock, s.refresh);
    PrepareRunning(app, s.pacing);
    RunFor(app, clock, 1000);  // settle
    // Starting values far outside the possible range, so the first sample replaces both.
    double minOwed = 1e9, maxOwed = -1e9;
    const int before = app.Frame().Updates();
    RunFor(app, clock, 10'000, &minOwed, &maxOwed);
    // Ten seconds were measured, so the count is divided by 10; one update more or less moves the
    // rate by only 0.1.
    const double perSecond = (app.Frame().Updates() - before) / 10.0;
    EXPECT_NEAR(perSecond, 100.0, 1.0) << Name(s);
    EXPECT_FALSE(app.Frame().VSyncBroken()) << Name(s);
    if (s.pacing) {
      EXPECT_GE(minOwed, 0.0) << Name(s);
    }
    EXPECT_LE(maxOwed, 200.0) << Name(s);
    // Each displayed frame stands for 100 / refresh updates when paced.
    if (s.pacing) {
      // The presents were never reset, so they cover the settling second as well: 11 seconds in
      // all. At 60 Hz the 5 percent margin accepts 57 to 63 a second.
      EXPECT_NEAR(app.display->presents / 11.0, s.refresh, s.refresh * 0.05) << Name(s);
    }
  }
}

TEST(FrameClock, StallCatchesUpAtMostTwentyUpdatesPaintingEveryTen) {
  for (const ClockCase& s :
       {ClockCase{60, true}, ClockCase{100, true}, ClockCase{144, true}, ClockCase{60, false}}) {
    SteppedClock clock;
    CountingApp app(clock, s.refresh);
    PrepareRunning(app, s.pacing);
    RunFor(app, clock, 1000);
    // Cleared so that only the stall and the second after it are judged, not the start-up.
    app.longestRunWithoutPaint = 0;

    const uint32_t stallStart = clock.Now();
    const int before = app.Frame().Updates();
    // The clock moves while nothing is pumped, so the next step finds five seconds gone at once.
    // The owed time is capped at 200 ms, which is 20 updates of 10 ms, and the rest of the stall
    // is dropped.
    clock.Sleep(5000);  // the whole machine froze for five seconds
    double minOwed = 1e9, maxOwed = -1e9;
    RunFor(app, clock, 1000, &minOwed, &maxOwed);
    const int ran = app.Frame().Updates() - before;
    // Measured rather than assumed, because the last pump may run past the second. With exactly
    // 6000 ms gone, between 100 and 121 updates are accepted.
    const uint32_t elapsed = clock.Now() - stallStart;
    // One second of ordinary updates after the stall, plus at most 20 owed ones.
    EXPECT_LE(ran, (elapsed - 5000) / 10 + 20 + 1) << Name(s);
    EXPECT_GE(ran, (elapsed - 5000) / 10) << Name(s);
    EXPECT_LE(maxOwed, 200.0) << Name(s);
    if (s.pacing) {
      EXPECT_GE(minOwed, 0.0) << Name(s);
    }
    EXPECT_LE(app.longestRunWithoutPaint, 10) << Name(s);
  }
}

TEST(FrameClock, PresentsAtLeastOnceASecondWhenNothingChanges) {
  for (bool pacing : {true, false}) {
    SteppedClock clock;
    CountingApp app(clock, 60);
    PrepareRunning(app, pacing);
    // With nothing to repaint, the presents still seen come from the once-a-second minimum, hence
    // about 5 in the 5 seconds below. The updates must keep their full rate meanwhile.
    app.dirty = false;
    RunFor(app, clock, 500);
    const int presentsBefore = app.display->presents;
    const int updatesBefore = app.Frame().Updates();
    RunFor(app, clock, 5000);
    const int presents = app.display->presents - presentsBefore;
    EXPECT_GE(presents, 4) << pacing;
    EXPECT_LE(presents, 6) << pacing;
    EXPECT_NEAR((app.Frame().Updates() - updatesBefore) / 5.0, 100.0, 1.0) << pacing;
  }
}

TEST(FrameClock, VSyncThatDoesNotWaitIsDeclaredBrokenAtTheFourHundredthFrameUpdate) {
  SteppedClock clock;
  CountingApp app(clock, 100);
  PrepareRunning(app, true);
  app.display->waitsForBlank = false;  // every present returns after 2 ms
  int brokenAt = -1;
  // Runs by update count, not by time, because the check falls on multiples of 100 updates. Only
  // the first update at which the flag is seen is kept; -1 would mean it was never set.
  while (app.Frame().Updates() < 1000) {
    bool updated = false;
    app.Frame().PumpOnce(&updated);
    if (app.Frame().VSyncBroken() && brokenAt < 0) brokenAt = app.Frame().Updates();
  }
  // The check at 100 sets the reference; those at 200, 300 and 400 strike.
  EXPECT_EQ(brokenAt, 400);
  // From then on the clock paces the game again.
  const int before = app.Frame().Updates();
  RunFor(app, clock, 5000);
  EXPECT_NEAR((app.Frame().Updates() - before) / 5.0, 100.0, 1.0);
}

TEST(FrameClock, DisplaySlowerThanItReportsStillGivesOneHundredUpdates) {
  SteppedClock clock;
  CountingApp app(clock, 100);
  PrepareRunning(app, true);
  // The display claims 100 Hz, but every present takes 40 ms: the owed time catches the updates up.
  app.display->refresh = 25;
  // At 40 ms a present, four updates are due for each displayed frame, still below the limit of
  // ten without a paint.
  RunFor(app, clock, 1000);
  const int before = app.Frame().Updates();
  RunFor(app, clock, 10'000);
  EXPECT_NEAR((app.Frame().Updates() - before) / 10.0, 100.0, 2.0);
  EXPECT_LE(app.longestRunWithoutPaint, 10);
}

TEST(FrameClock, NoVSyncCheckAtAnotherSpeed) {
  SteppedClock clock;
  CountingApp app(clock, 100);
  PrepareRunning(app, true);
  // The display misbehaves as in the test that declares it broken, and at normal pace five seconds
  // would take in the 400th update, yet at double speed not even a strike is counted.
  app.Frame().SetSpeedMultiplier(2.0);
  app.display->waitsForBlank = false;
  RunFor(app, clock, 5000);
  EXPECT_FALSE(app.Frame().VSyncBroken());
  EXPECT_EQ(app.Frame().VSyncStrikes(), 0);
}

TEST(FrameClock, OwedTimeAccruesFromTheClockAndIsCapped) {
  SteppedClock clock;
  CountingApp app(clock);
  app.Frame().AccrueOwedTime();  // the first accrual only notes the time
  EXPECT_EQ(app.Frame().OwedTime(), 0.0);
  clock.Sleep(35);
  app.Frame().AccrueOwedTime();
  EXPECT_EQ(app.Frame().OwedTime(), 35.0);
  clock.Sleep(5000);
  app.Frame().AccrueOwedTime();
  EXPECT_EQ(app.Frame().OwedTime(), 200.0);
  // Resetting also notes the present time: the 7 ms that follow are owed in full, whereas a clock
  // that had merely forgotten its time would give 0 at the next accrual.
  app.Frame().ResetFrameClock();
  EXPECT_EQ(app.Frame().OwedTime(), 0.0);
  clock.Sleep(7);
  app.Frame().AccrueOwedTime();
  EXPECT_EQ(app.Frame().OwedTime(), 7.0);
}

TEST(FrameClock, PumpHandlesOneQueuedMessagePerStepBeforeUpdating) {
  SteppedClock clock;
  CountingApp app(clock);
  PrepareRunning(app, true);
  // The timer message of this moment, handled: no other comes in these steps.
  app.Messages().PollWindow();
  app.Messages().HandleDeferredMessage(false);
  for (int i = 0; i < 3; ++i)
    app.OnWindowMessage({.Kind = Moss::AppMessageKind::KeyDown, .Key = 65});
  bool updated = false;
  // Three messages are waiting and each step takes one, leaving 2, 1 and 0. No update may run
  // until the queue is empty; only then does the pump reach its update phase.
  for (int left = 2; left >= 0; --left) {
    app.Frame().PumpOnce(&updated);
    EXPECT_EQ(static_cast<int>(app.Messages().Queued().size()), left);
    EXPECT_EQ(app.Frame().Updates(), 0);
  }
  EXPECT_EQ(app.Frame().PumpState(), Moss::PumpPhase::UpdateOrPaint);
  EXPECT_TRUE(app.Frame().PumpUntilTick());
  EXPECT_EQ(app.Frame().Updates(), 1);
}

TEST(FrameClock, LoadingHandOverHappensInTheFirstUpdateAfterCompletion) {
  struct LoadingApp : CountingApp {
    using CountingApp::CountingApp;
    // Notes the update count at the moment of the hand-over; -1 means it hasn't happened.
    void OnLoadingDone() override { handOverAt = Frame().Updates(); }
    int handOverAt = -1;
  };
  SteppedClock clock;
  LoadingApp app(clock);
  PrepareRunning(app, true, false);
  RunFor(app, clock, 100);
  EXPECT_EQ(app.handOverAt, -1);
  EXPECT_LE(app.longestRunWithoutPaint, 1000);  // no forced paints before the hand-over
  CompleteLoading(app);
  // The hand-over comes inside the next update, before that update is counted, so the count it
  // sees is still this one.
  const int expected = app.Frame().Updates();
  RunFor(app, clock, 100);
  EXPECT_EQ(app.handOverAt, expected);
  EXPECT_TRUE(app.Loading().LoadingHandedOver());
}

}  // namespace
}  // namespace MossTest

namespace MossTest {
namespace {

TEST(FrameClock, WhileLoadingPresentsAreSpacedOutForTheLoader) {
  // A loading thread that goes on until the test is over.
  struct StillLoadingApp : CountingApp {
    using CountingApp::CountingApp;
    // The loader must be released before it is awaited, or the wait would never end. Both belong
    // in this destructor because the latch the thread waits on is a member of this class and is
    // gone once the destructor has finished.
    ~StillLoadingApp() override {
      over.count_down();
      Loading().AwaitLoadingThread();
    }
    void LoadResourcesInBackground() override { over.wait(); }
    std::latch over{1};
  };
  SteppedClock clock;
  StillLoadingApp app(clock, 60);
  PrepareRunning(app, true, false);
  app.Loading().StartBackgroundLoading();
  RunFor(app, clock, 1000);
  const int presentsBefore = app.display->presents;
  const int updatesBefore = app.Frame().Updates();
  RunFor(app, clock, 5000);
  // A 60 Hz display would allow 60 presents a second; while loading, 15 to 20 are expected. At 100
  // updates a second that makes 5 to 7 updates for each present.
  EXPECT_LE((app.display->presents - presentsBefore) / 5.0, 20.0);
  EXPECT_GE((app.display->presents - presentsBefore) / 5.0, 15.0);
  // The game keeps its pace: the owed time runs the updates between the spaced presents.
  EXPECT_NEAR((app.Frame().Updates() - updatesBefore) / 5.0, 100.0, 1.0);
}

}  // namespace
}  // namespace MossTest

namespace MossTest {
namespace {

TEST(FrameClock, LostDisplayIsReopenedWhenTheGameMayTryAgain) {
  struct Case {
    const char* name;
    bool active;
    bool windowed;
    bool reopens;
  };
  const Case cases[] = {
      {"active", true, false, true},
      {"inactive in full screen: wait", false, false, false},
      {"inactive in a window, first attempt", false, true, true},
  };
  for (const Case& c : cases) {
    SteppedClock clock;
    CountingApp app(clock);
    OpenInMode(app, c.windowed);
    app.OnWindowMessage({.Kind = Moss::AppMessageKind::Activate, .Flag = c.active});
    clock.Sleep(5000);
    app.display->lost = true;
    // Read after the game has opened its display, so only a reopening is counted.
    const int opens = app.display->opens;
    app.PresentFrame(0);
    EXPECT_EQ(app.display->opens - opens, c.reopens ? 1 : 0) << c.name;
    EXPECT_EQ(app.Window().DisplayLost(), !c.reopens) << c.name;
    // A game that must wait stays without its display; the others have to get through another
    // present without losing it again.
    if (!c.reopens) continue;
    app.PresentFrame(0);
    EXPECT_FALSE(app.Window().DisplayLost()) << c.name;
  }
}

}  // namespace
}  // namespace MossTest
