// The keys of a person watching a playback, through the real frame clock.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "app/frame/DemoRecorder.h"
#include "tests/app/AppTestSupport.h"

namespace MossTest {
namespace {

using Moss::AppMessage;
using Moss::AppMessageKind;

// A recording of a key at update 100 and the close at update 600.
std::vector<uint8_t> SixSecondRun() {
  // The recording runs on a clock of its own, so making it does not move the clock of the fixture
  // that plays it.
  SteppedClock clock;
  CountingApp recording(clock);
  recording.Demo().UseRecording();
  CountUpdatesTo(recording, 100);
  recording.OnWindowMessage({.Kind = AppMessageKind::KeyDown, .Key = 'A'});
  recording.Messages().HandleDeferredMessage(false);
  CountUpdatesTo(recording, 600);
  recording.OnWindowMessage({.Kind = AppMessageKind::Close});
  recording.Messages().HandleDeferredMessage(false);
  return recording.Demo().Stream().Bytes();
}

// Passes each mute on and counts it, so a test can tell one mute from a mute repeated on every
// pump.
class WatchedApp : public CountingApp {
 public:
  using CountingApp::CountingApp;
  void Mute(bool automatic) override {
    CountingApp::Mute(automatic);
    ++mutes;
  }
  int mutes = 0;
};

class PlaybackKeysTest : public testing::Test {
 protected:
  // The total of 600 is the update at which the recording holds its close, so the jump keys count
  // back from the true end.
  PlaybackKeysTest() : app(clock) {
    app.Demo().PlayRecording(SixSecondRun(), 600);
    app.Lifecycle().MarkStartupComplete();
    app.Lifecycle().SetInMainLoop(true);
  }
  // Steps are pumps of the frame loop, not updates: a paused playback can take 200 of them without
  // one update. Pumping stops early once the app shuts down.
  void Pump(int steps) {
    for (int i = 0; i < steps && !app.Lifecycle().ShuttingDown(); ++i)
      app.Frame().PumpOnce(nullptr);
  }
  // Hands the key straight to the app, without the display's event queue that Press goes through.
  void Type(char c) { app.OnWindowMessage({.Kind = AppMessageKind::Char, .Key = c}); }
  // A key as the window reports it, taken in by the pump's own polling.
  void Press(char c) {
    app.display->QueueEvent({.kind = Moss::InputEventKind::KeyChar, .character = c});
  }

  // Declared before the app because members are built in this order and the app's constructor is
  // given the clock.
  SteppedClock clock;
  WatchedApp app;
};

TEST_F(PlaybackKeysTest, ZeroRunsToTheEndAtFullSpeedAndMuted) {
  // These pumps must bring fewer than 100 updates, or the check that more than 500 remain would
  // fail.
  Pump(20);
  const int before = app.Frame().Updates();
  const int64_t started = clock.Micros();
  Type('0');
  EXPECT_EQ(app.Demo().Steering().JumpTarget(), 600);
  for (int i = 0; i < 1000 && !app.Lifecycle().ShuttingDown(); ++i) app.Frame().PumpOnce(nullptr);
  EXPECT_TRUE(app.Lifecycle().ShuttingDown()) << "the recorded close was reached";
  EXPECT_EQ(app.Frame().Updates(), 600);
  EXPECT_GT(app.Frame().Updates() - before, 500);
  EXPECT_LT(clock.Micros() - started, 2'000'000) << "far faster than the six seconds it stands for";
  EXPECT_EQ(app.mutes, 1) << "muted once on the way";
}

TEST_F(PlaybackKeysTest, PPausesWithoutABurstAfterwardsAndNStepsOneUpdateAndDrawsIt) {
  Pump(50);
  Type('p');
  EXPECT_TRUE(app.Demo().Steering().Paused());
  const int paused = app.Frame().Updates();
  // At a hundred updates a second this gap is worth 300 updates, none of which may run now or
  // after the pause ends.
  clock.AdvanceMicros(3'000'000);  // three seconds away
  Pump(200);
  EXPECT_EQ(app.Frame().Updates(), paused);

  const int paints = app.paintSteps;
  Type('n');
  // Twenty pumps for a single step show that the playback stands still again after it.
  Pump(20);
  EXPECT_EQ(app.Frame().Updates(), paused + 1) << "exactly one update";
  EXPECT_EQ(app.paintSteps, paints + 1) << "and it is drawn";

  Press('p');  // the pump still hears the window while paused
  Pump(20);
  EXPECT_FALSE(app.Demo().Steering().Paused());
  const int resumed = app.Frame().Updates();
  Pump(6);
  EXPECT_LE(app.Frame().Updates(), resumed + 4) << "the time paused is not caught up";
}

TEST_F(PlaybackKeysTest, SpeedKeysScaleTheGameAndOtherKeysDoNothing) {
  Type('+');
  EXPECT_DOUBLE_EQ(app.Frame().SpeedMultiplier(), 1.5);
  // From 1.5 the first step down returns to 1.0 and the second reaches about 0.667, as each step
  // multiplies by two thirds.
  Type('-');
  Type('-');
  EXPECT_DOUBLE_EQ(app.Frame().SpeedMultiplier(), 1.5 * 2.0 / 3.0 * 2.0 / 3.0);
  Type('=');
  EXPECT_DOUBLE_EQ(app.Frame().SpeedMultiplier(), 1.0);
  Type('7');
  // The target is -2400, before the start of the recording, and is kept as it is instead of being
  // raised to zero.
  EXPECT_EQ(app.Demo().Steering().JumpTarget(), 600 - 3000);
  Type('x');
  Type('m');
  EXPECT_TRUE(app.Demo().Steering().FastForward());
  // The real keys reach no widget: the recording alone plays.
  app.Messages().HandleDeferredMessage(false);
  EXPECT_EQ(app.Frame().Updates(), 0);
}

// Held down, + and - stop at the ends of the speeds a watcher can use, and the playback still
// runs, answers its keys and ends where it should.
TEST_F(PlaybackKeysTest, SpeedKeysHeldDownStopAtTheEndsAndPlaybackGoesOn) {
  const struct {
    char key;
    int presses;
    // Ten of the 60 presses of + count, giving 1.5^10 or about 57.7; six of the 90 presses of -
    // count, giving (2/3)^6 or about 0.088.
    double speed;
  } cases[] = {{'+', 60, std::pow(1.5, 10)}, {'-', 90, std::pow(2.0 / 3.0, 6)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    app.Frame().SetSpeedMultiplier(1.0);
    for (int i = 0; i < c.presses; ++i) Type(c.key);
    EXPECT_DOUBLE_EQ(app.Frame().SpeedMultiplier(), c.speed)
        << "the last step that keeps it playing";
    const int before = app.Frame().Updates();
    Pump(300);  // the presses are handled one per pump first
    EXPECT_GT(app.Frame().Updates(), before) << "the recording plays on";
  }
  Type('=');
  EXPECT_DOUBLE_EQ(app.Frame().SpeedMultiplier(), 1.0);
  Type('0');
  for (int i = 0; i < 1000 && !app.Lifecycle().ShuttingDown(); ++i) app.Frame().PumpOnce(nullptr);
  EXPECT_TRUE(app.Lifecycle().ShuttingDown());
  EXPECT_EQ(app.Frame().Updates(), 600);
}

TEST_F(PlaybackKeysTest, JumpsBeforeTheEndOfAnyRecordedTotalStayInRange) {
  const struct {
    int total;
    char key;
    // Each target is the total less the key's distance, held at INT_MIN where the subtraction
    // would overflow: -5 - 1000 is -1005 and 600 - 500 is 100, but INT_MIN + 10 - 500 stops at
    // INT_MIN.
    int target;
  } cases[] = {{INT_MIN, '4', INT_MIN},
               {INT_MIN + 10, '9', INT_MIN},
               {-5, '8', -1005},
               {INT_MAX, '4', INT_MAX - 12000},
               {600, '9', 100}};
  for (const auto& c : cases) {
    app.Demo().PlayRecording(SixSecondRun(), c.total);
    Type(c.key);
    EXPECT_EQ(app.Demo().Steering().JumpTarget(), c.target) << c.total << " " << c.key;
  }
  app.Demo().PlayRecording(SixSecondRun(), INT_MIN);
  // INT_MAX seconds at a hundred updates each overflow an int even before they are taken from the
  // total, and the result must still end at INT_MIN.
  app.Demo().JumpToTimeLeft(INT_MAX);
  EXPECT_EQ(app.Demo().Steering().JumpTarget(), INT_MIN);
  Pump(20);
  EXPECT_GT(app.Frame().Updates(), 0) << "a target behind the playback does nothing";
}

TEST_F(PlaybackKeysTest, SSilencesBothVolumesAndBringsThemBack) {
  // Two different volumes, so that bringing them back swapped would show.
  app.ApplyMusicVolume(0.4);
  app.ApplySoundVolume(0.8);
  Type('s');
  EXPECT_EQ(app.Sound().MusicVolume(), 0.0);
  EXPECT_EQ(app.Sound().SfxVolume(), 0.0);
  Type('S');
  EXPECT_DOUBLE_EQ(app.Sound().MusicVolume(), 0.4);
  EXPECT_DOUBLE_EQ(app.Sound().SfxVolume(), 0.8);
  Type('s');
  // Shutting down while silenced must restore the volumes, or the zeros would remain as the
  // player's settings.
  app.BeginShutdown();
  EXPECT_DOUBLE_EQ(app.Sound().MusicVolume(), 0.4) << "the player's volumes are back at the end";
}

TEST_F(PlaybackKeysTest, TheTimeLeftIsTheUpdatesToTheEnd) {
  EXPECT_EQ(app.Demo().TimeLeftText(), "00:00:06");
  // 366100 updates are 3661 seconds, which is one hour, one minute and one second.
  app.Demo().PlayRecording(SixSecondRun(), 366'100);
  EXPECT_EQ(app.Demo().TimeLeftText(), "01:01:01");
  app.Demo().JumpToTimeLeft(90);
  // 9100 updates are 91 seconds, one more than the 90 asked for.
  EXPECT_EQ(app.Demo().Steering().JumpTarget(), 366'100 - 9100);
  // Past the recorded total the time left stays at zero and does not turn negative.
  CountUpdatesTo(app, 400'000);
  EXPECT_EQ(app.Demo().TimeLeftText(), "00:00:00");
}

}  // namespace
}  // namespace MossTest
