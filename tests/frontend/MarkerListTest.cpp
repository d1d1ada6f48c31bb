// The watcher's list of a recording's markers: every marker ahead can be reached, however many
// there are.
#include <gtest/gtest.h>

#include "app/frame/DialogId.h"
#include "framework/VirtualKeys.h"
#include "frontend/dialogs/PlaybackDialogs.h"
#include "tests/app/AppTestSupport.h"
#include "tests/frontend/DialogFixture.h"

namespace MossTest {
namespace {

class MarkerListTest : public DialogTest {
 protected:
  // Forty markers, one every second of the recording, the first ten already passed.
  Moss::Dialog* Open() {
    ShowScreen(Moss::ScreenKind::Board, "board");
    FinishLoading(game);
    Moss::DemoRecorder& demo = game.Demo();
    std::vector<Moss::DemoMarker> markers;
    for (int i = 1; i <= 40; ++i) markers.push_back({"marker " + std::to_string(i), i * 100});
    demo.PlayRecording({}, 5000, std::move(markers));
    while (game.Frame().Updates() < 1000) game.Frame().CountUpdate();  // ten seconds played
    Moss::PlaybackDialog::Offer(game);
    demo.ShowMarkerList();
    return game.FindDialog(Moss::DialogId::PlaybackControl);
  }
  // The list shows this many rows of the thirty markers ahead.
  static constexpr int kShownRows = 12;
  // Double-clicks the row shown at that place and gives the update it jumps to (0: none).
  int JumpFromRow(Moss::Dialog& list, int row = 0) {
    game.Demo().Steering().JumpTo(0);
    const int x = list.X() + 60, y = list.Y() + 70 + row * 20;
    Widgets().DispatchMouseMove(x, y);
    Widgets().DispatchMouseDown(x, y, 2);
    Widgets().DispatchMouseUp(x, y, 2);
    return game.Demo().Steering().JumpTarget();
  }
};

TEST_F(MarkerListTest, MoreMarkersThanFitScrollByWheelAndKeysAndEveryOneCanBeReached) {
  struct Step {
    const char* name;
    int wheel;  // notches, forwards positive
    int key;    // 0 for none
    int firstShown;
  };
  const Step steps[] = {
      {"as opened", 0, 0, 11},
      {"three notches back", -3, 0, 14},
      {"one forwards", 1, 0, 13},
      {"down", 0, Moss::VK_DOWN, 14},
      {"up", 0, Moss::VK_UP, 13},
      {"to the end", 0, Moss::VK_END, 40 - kShownRows + 1},  // the last rows fill the list
      {"past the end", -5, 0, 40 - kShownRows + 1},
      {"a page up", 0, Moss::VK_PRIOR, 40 - 2 * kShownRows + 1},
      {"home", 0, Moss::VK_HOME, 11},
      {"before the start", 4, 0, 11},
  };
  for (const Step& step : steps) {
    Moss::Dialog* list = Open();
    ASSERT_NE(list, nullptr);
    // Each step starts from the list as the steps before it left it.
    for (const Step& before : steps) {
      if (&before == &step) break;
      if (before.wheel != 0) Widgets().DispatchMouseWheel(before.wheel);
      if (before.key != 0) Widgets().DispatchKeyDown(before.key);
    }
    if (step.wheel != 0) Widgets().DispatchMouseWheel(step.wheel);
    if (step.key != 0) Widgets().DispatchKeyDown(step.key);
    EXPECT_EQ(JumpFromRow(*list), step.firstShown * 100) << step.name;
    game.CloseDialog(Moss::DialogId::PlaybackControl);
    game.RunDeferredDeletes();
  }
}

TEST_F(MarkerListTest, NeitherDialogOpensBeforeLoadingIsDone) {
  ShowScreen(Moss::ScreenKind::Splash, "splash");
  game.Demo().UsePlayback();
  Moss::PlaybackDialog::Offer(game);
  game.Demo().ShowMarkerList();
  game.Demo().ShowJumpToTime();
  EXPECT_EQ(game.FindDialog(Moss::DialogId::PlaybackControl), nullptr);
  EXPECT_EQ(game.Demo().ControlDialog(), nullptr);
}

TEST_F(MarkerListTest, TheLastMarkerIsTheBottomRowOfTheLastPage) {
  Moss::Dialog* list = Open();
  ASSERT_NE(list, nullptr);
  Widgets().DispatchKeyDown(Moss::VK_END);
  EXPECT_EQ(JumpFromRow(*list, kShownRows - 1), 4000);
}

}  // namespace
}  // namespace MossTest
