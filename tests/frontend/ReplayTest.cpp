// Recorded runs played back: the same frames, the same sounds and the same "saved.bin".
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/frame/DataFolder.h"
#include "framework/VirtualKeys.h"
#include "tests/TestPaths.h"
#include "tests/frontend/ReplayGame.h"

namespace MossTest {
namespace {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path SaveFilePath() {
  return std::filesystem::path(Moss::FindDataFolder().Path) / "saved.bin";
}

using Moss::AppMessage;
using Moss::AppMessageKind;

// What a player does from the main menu: makes a player, starts a game, moves the bat, launches
// the ball and plays on for a while, then closes the window.
void PlayerScript(ReplayGame& game, int update, int start) {
  const int t = update - start;
  const auto send = [&game](AppMessage message) { game.OnWindowMessage(message); };
  const auto click = [&](int x, int y) {
    send({.Kind = AppMessageKind::MouseMove, .X = x, .Y = y});
    send({.Kind = AppMessageKind::ButtonDown, .X = x, .Y = y, .Button = 1});
    send({.Kind = AppMessageKind::ButtonUp, .X = x, .Y = y, .Button = 1});
  };
  const auto type = [&](char c) {
    send({.Kind = AppMessageKind::KeyDown, .Key = std::toupper(c)});
    send({.Kind = AppMessageKind::Char, .Key = c});
    send({.Kind = AppMessageKind::KeyUp, .Key = std::toupper(c)});
  };
  switch (t) {
    case 50: click(400, 295); break;  // Play Game: there is no player yet
    case 150: type('A'); break;
    case 160: type('d'); break;
    case 170: type('a'); break;
    case 200: click(316, 384); break;  // OK
    case 300: click(400, 295); break;  // Play Game
    default: break;
  }
  // On the board: steer left and right, click now and then.
  if (t > 600 && t < 3000 && t % 7 == 0) {
    const int dx = (t / 200) % 2 == 0 ? 9 : -9;
    send({.Kind = AppMessageKind::MouseMove, .X = 400 + dx, .Y = 300});
  }
  if (t > 600 && t < 3000 && t % 400 == 0) click(400, 300);
  if (t == 3200) send({.Kind = AppMessageKind::Close});
}

class ReplayTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(SaveFilePath());
    demoFile = ScratchDir() / "scripted.dmo";
    std::filesystem::remove(demoFile);
  }
  std::filesystem::path demoFile;
};

TEST_F(ReplayTest, AScriptedRunPlaysBackToTheSameFramesSoundsAndSaveFile) {
  const std::string file = demoFile.string();
  const RunOutcome recorded = RunReplayGame(60, 1000, [&file](ReplayGame& game) {
    game.Demo().Recording = true;
    game.Demo().FilePath = file;
    game.script = [&game, start = -1](int update) mutable {
      if (start < 0 && game.LoadingHandedOver) start = update;
      if (start >= 0) PlayerScript(game, update, start);
    };
  });
  ASSERT_EQ(recorded.ExitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(demoFile));
  ASSERT_FALSE(recorded.SaveFile.empty());
  EXPECT_TRUE(recorded.Boxes.empty());
  EXPECT_GT(recorded.Sounds.size(), 5u) << "the run reached the board and hit something";

  // The playback starts at another time of day, on another screen, over a different "saved.bin"
  // (the recorded run's own) and other settings: it reads the recorded ones.
  ASSERT_TRUE(std::filesystem::exists(SaveFilePath()));
  const RunOutcome played = RunReplayGame(100, 987'654, [&file](ReplayGame& game) {
    game.Demo().Playback = true;
    game.Demo().FilePath = file;
  });
  ASSERT_EQ(played.ExitCode, 0);
  EXPECT_TRUE(played.Boxes.empty());
  EXPECT_EQ(played.Updates, recorded.Updates);
  EXPECT_EQ(played.RandomStates, recorded.RandomStates);
  EXPECT_EQ(played.FrameHashes, recorded.FrameHashes);
  EXPECT_EQ(played.Sounds, recorded.Sounds);
  EXPECT_EQ(played.SaveFile, recorded.SaveFile);
}

}  // namespace
}  // namespace MossTest
