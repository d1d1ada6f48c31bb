// The desktop's screen saver beside the game: when it may start, and the game standing still
// before it.
#include "app/frame/SystemScreenSaver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Log.h"
#include "tests/app/AppTestSupport.h"

namespace MossTest {
namespace {

using Moss::AppMessage;
using Moss::AppMessageKind;

class SaverTest : public testing::Test {
 protected:
  void SetUp() override {
    Moss::SetLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    ASSERT_TRUE(app.Window().WindowedNow());  // as the application starts
    FinishLoading(app);
    app.display->SetScreenSaverTimeout(60);
  }
  void TearDown() override { Moss::SetLogSink(nullptr); }
  // The clock moves on by whole seconds and the draw step checks.
  bool After(int seconds) {
    clock.AdvanceMicros(int64_t{seconds} * 1'000'000);
    return app.ScreenSaver().CheckSystemScreenSaver(app.Clock().Now());
  }
  uint32_t Now() const { return app.Clock().Now(); }

  SteppedClock clock;
  CountingApp app{clock};
  std::vector<std::string> logLines;
};

TEST_F(SaverTest, TheGameStandsStillTwoSecondsBeforeTheSaverAndComesBackAtTheFirstInput) {
  app.ScreenSaver().NoteInput(Now());
  for (int second = 1; second <= 58; ++second) {
    After(1);
    EXPECT_FALSE(app.ScreenSaverActive()) << second;
  }
  EXPECT_EQ(app.ScreenSaver().StandStillAfterMs(), 58'000u);
  After(1);
  ASSERT_TRUE(app.ScreenSaverActive()) << "59 s without input, the saver is due in 1 s";

  // Standing still: no update, no paint, no present.
  const int updates = app.Frame().Updates();
  const int presents = app.display->presents;
  EXPECT_FALSE(app.RunTick());
  EXPECT_FALSE(app.Frame().PaintIfNeeded());
  app.PresentFrame(0);
  EXPECT_EQ(app.Frame().Updates(), updates);
  EXPECT_EQ(app.display->presents, presents);
  EXPECT_FALSE(After(30)) << "still nobody there";
  EXPECT_TRUE(app.ScreenSaverActive());

  // A key reaches the window: the next check wakes the game, which repaints.
  app.OnWindowMessage({.Kind = AppMessageKind::KeyDown, .Key = 'A'});
  EXPECT_TRUE(After(1));
  EXPECT_FALSE(app.ScreenSaverActive());
  EXPECT_TRUE(app.RunTick());
}

TEST_F(SaverTest, ChecksComeAtMostOnceASecondAndTheSettingIsReadAgainEveryTenSeconds) {
  app.ScreenSaver().NoteInput(Now());
  After(1);
  // The desktop's setting changes to 10 s: seen at the next reading, 10 s after the last one.
  app.display->SetScreenSaverTimeout(10);
  for (int second = 2; second <= 11; ++second) {
    After(1);
    EXPECT_FALSE(app.ScreenSaverActive()) << second;
  }
  After(1);
  EXPECT_EQ(app.ScreenSaver().StandStillAfterMs(), 8'000u);
  EXPECT_TRUE(app.ScreenSaverActive()) << "12 s idle, above the 8 s the new setting gives";
  // Within the second, a check does nothing, input or not.
  app.ScreenSaver().NoteInput(Now());
  EXPECT_FALSE(app.ScreenSaver().CheckSystemScreenSaver(Now()));
  EXPECT_TRUE(app.ScreenSaverActive());
  // A saver switched off on the desktop wakes the game at the next reading.
  app.display->SetScreenSaverTimeout(0);
  After(11);
  EXPECT_FALSE(app.ScreenSaverActive());
  EXPECT_EQ(app.ScreenSaver().StandStillAfterMs(), 0u);
}

TEST_F(SaverTest, AShortTimeoutStillLeavesASecondAndNoSignalIsSaidOnce) {
  app.display->SetScreenSaverTimeout(2);
  app.ScreenSaver().NoteInput(Now());
  After(1);
  EXPECT_EQ(app.ScreenSaver().StandStillAfterMs(), 1'000u);

  SteppedClock otherClock;
  CountingApp silent(otherClock);  // the headless display tells no timeout
  ASSERT_TRUE(silent.Window().WindowedNow());
  logLines.clear();
  for (int second = 1; second <= 700; second += 2) {
    otherClock.AdvanceMicros(2'000'000);
    silent.ScreenSaver().CheckSystemScreenSaver(silent.Clock().Now());
    EXPECT_FALSE(silent.ScreenSaverActive());
  }
  int told = 0;
  for (const std::string& line : logLines)
    told += line.find("no screen-saver timeout") != line.npos;
  EXPECT_EQ(told, 1);
}

TEST_F(SaverTest, TheSaverMayStartOnlyOverAWindowOnceLoadingIsDone) {
  struct Case {
    const char* name;
    bool handedOver, windowed, screensaverMode;
    bool allowed, mayStandStill;
  };
  const Case cases[] = {
      {"window, loaded", true, true, false, true, true},
      {"window, still loading", false, true, false, false, true},
      {"full screen", true, false, false, false, false},
      {"screensaver mode", true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SteppedClock caseClock;
    CountingApp game(caseClock);
    game.display->SetScreenSaverTimeout(60);
    if (c.handedOver) FinishLoading(game);
    OpenInMode(game, c.windowed);
    game.Lifecycle().SetScreensaverMode(c.screensaverMode);
    game.ScreenSaver().NoteInput(game.Clock().Now());
    caseClock.AdvanceMicros(70'000'000);
    game.ScreenSaver().CheckSystemScreenSaver(game.Clock().Now());
    EXPECT_EQ(game.ScreenSaver().SaverAllowed(), c.allowed) << c.name;
    EXPECT_EQ(game.display->ScreenSaverAllowed(), c.allowed) << c.name;
    EXPECT_EQ(game.ScreenSaverActive(), c.mayStandStill) << c.name;
  }
}

}  // namespace
}  // namespace MossTest
