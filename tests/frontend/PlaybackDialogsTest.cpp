// The watcher's dialogs during a playback: the run stands still behind them, the real keys reach
// only them, and the playback still ends exactly as recorded.
#include "frontend/dialogs/PlaybackDialogs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/VirtualKeys.h"
#include "tests/TestPaths.h"
#include "tests/frontend/ReplayGame.h"

namespace MossTest {
namespace {

using Moss::AppMessage;
using Moss::AppMessageKind;

std::filesystem::path KeptReplay(const char* name) {
  return SourceDir() / "tests" / "frontend" / "replays" / name;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

TEST(PlaybackDialogs, JumpToTimeHoldsTheRunTakesTheTypedTimeAndTheRunEndsAsRecorded) {
  const std::string demo = KeptReplay("first-level.dmo").string();
  // What the dialog did is written into the child's outcome as boxes, read back here.
  const RunOutcome played = RunReplayGame(60, 1234, [&demo](ReplayGame& game) {
    game.Demo().UsePlayback();
    game.Demo().SetFilePath(demo);
    Moss::PlaybackDialog::Offer(game);
    game.script = [&game, step = 0, openedAt = 0,
                   focus = static_cast<Moss::Widget*>(nullptr)](int update) mutable {
      const auto send = [&game](AppMessage m) { game.OnWindowMessage(m); };
      const auto note = [&game](const std::string& what) { game.outcome.Boxes.push_back(what); };
      if (step == 0 && update == 2000) {
        focus = game.WidgetManager()->FocusWidget();
        send({.Kind = AppMessageKind::Char, .Key = 'j'});
        if (game.Demo().ControlDialog()) note("opened");
        openedAt = update;
        step = 1;
        // The frame clock runs the dialog alone: pump a while, the run must not move.
        for (int i = 0; i < 200; ++i) game.Frame().PumpOnce(nullptr);
        if (game.Frame().Updates() == openedAt) note("held");
        for (char c : std::string("20")) {
          send({.Kind = AppMessageKind::KeyDown, .Key = c});
          send({.Kind = AppMessageKind::Char, .Key = c});
          send({.Kind = AppMessageKind::KeyUp, .Key = c});
        }
        send({.Kind = AppMessageKind::KeyDown, .Key = Moss::VK_RETURN});
        send({.Kind = AppMessageKind::Char, .Key = 13});
        send({.Kind = AppMessageKind::KeyUp, .Key = Moss::VK_RETURN});
        for (int i = 0; i < 50 && game.Demo().ControlDialog(); ++i) game.Frame().PumpOnce(nullptr);
        if (!game.Demo().ControlDialog()) note("closed");
        if (game.Demo().Steering().JumpTarget() == game.Demo().UpdateTotal() - 2100) note("jumped");
        if (game.WidgetManager()->FocusWidget() == focus) note("focus back");
      }
    };
  });
  ASSERT_EQ(played.ExitCode, 0);
  EXPECT_EQ(played.Boxes,
            (std::vector<std::string>{"opened", "held", "closed", "jumped", "focus back"}));
  EXPECT_TRUE(played.SaveFile == ReadBytes(KeptReplay("first-level.saved.bin")))
      << "the run the dialog stood in still ends as recorded";
}

}  // namespace
}  // namespace MossTest
