// Screensaver mode: the saver ends when the player is back, not when the desk is nudged.
#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"

namespace MossTest {
namespace {

using Moss::AppMessage;
using Moss::AppMessageKind;

class SaverApp : public CountingApp {
 public:
  // The mode is on from the start, so a test that wants normal play has to switch it off itself.
  explicit SaverApp(SteppedClock& clock) : CountingApp(clock) {
    Lifecycle().SetScreensaverMode(true);
  }
  // Whether the event reached the game's queue, and whether it ended the saver.
  std::pair<bool, bool> Send(AppMessage message) {
    // Emptied first, so what is found afterwards comes from this one message and not from an
    // earlier call.
    Messages().DropQueued();
    OnWindowMessage(message);
    bool reached = false, closes = false;
    for (const AppMessage& queued : Messages().Queued()) {
      if (queued.Kind == AppMessageKind::Close) {
        closes = true;
      } else if (queued.Kind == message.Kind) {
        reached = true;
      }
    }
    return {reached, closes};
  }
};

// Moves to x = 1, 2 and 3 are swallowed, the repeat at 3 leaves the count at three, and x = 4 is
// the fourth real move, which queues a Close.
TEST(ScreenSaver, ThreeSmallMovesAreSwallowedAndTheFourthEndsIt) {
  SteppedClock clock;
  SaverApp app(clock);
  for (int i = 1; i <= 3; ++i) {
    const auto [reached, closes] = app.Send({.Kind = AppMessageKind::MouseMove, .X = i, .Y = 1});
    EXPECT_FALSE(reached) << i;
    EXPECT_FALSE(closes) << i;
  }
  // A move to the same point counts for nothing.
  EXPECT_EQ(app.Send({.Kind = AppMessageKind::MouseMove, .X = 3, .Y = 1}),
            std::make_pair(false, false));
  const auto [reached, closes] = app.Send({.Kind = AppMessageKind::MouseMove, .X = 4, .Y = 1});
  EXPECT_TRUE(closes);
  // The Close has only been queued so far; handling it is what starts the shutdown.
  app.Messages().HandleDeferredMessage(false);
  EXPECT_TRUE(app.Lifecycle().ShuttingDown());
}

TEST(ScreenSaver, AKeyAButtonOrLosingTheFocusEndsItAtOnce) {
  const AppMessage enders[] = {
      {.Kind = AppMessageKind::KeyDown, .Key = 'A'},
      {.Kind = AppMessageKind::SysKeyDown, .Key = 'A'},
      {.Kind = AppMessageKind::ButtonDown, .Button = 1},
      {.Kind = AppMessageKind::Activate, .Flag = false},
  };
  // Each message gets a new app, so none can profit from a Close caused by the one before.
  for (const AppMessage& message : enders) {
    SteppedClock clock;
    SaverApp app(clock);
    EXPECT_TRUE(app.Send(message).second) << static_cast<int>(message.Kind);
  }
  SteppedClock clock;
  SaverApp app(clock);
  // Gaining the focus is the same kind of message as losing it, so the flag must decide.
  EXPECT_FALSE(app.Send({.Kind = AppMessageKind::Activate, .Flag = true}).second);
  EXPECT_FALSE(app.Send({.Kind = AppMessageKind::Timer}).second);
}

TEST(ScreenSaver, OutsideScreensaverModeMovesReachTheGame) {
  SteppedClock clock;
  SaverApp app(clock);
  app.Lifecycle().SetScreensaverMode(false);
  // Five moves go past the fourth, where the saver would have ended, and each must still reach the
  // queue without a Close.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(app.Send({.Kind = AppMessageKind::MouseMove, .X = i, .Y = 1}),
              std::make_pair(true, false));
  }
}

}  // namespace
}  // namespace MossTest
