// Recorded runs played back: the same frames, the same sounds and the same "saved.bin".
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/frame/DataFolder.h"
#include "app/players/SaveFile.h"
#include "framework/VirtualKeys.h"
#include "tests/TestPaths.h"
#include "tests/frontend/ReplayGame.h"

namespace MossTest {
namespace {

std::filesystem::path SaveFilePath() {
  return std::filesystem::path(Moss::FindDataFolder().Path) / "saved.bin";
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

using Moss::AppMessage;
using Moss::AppMessageKind;

// What a player does from the main menu: makes a player, starts a game and reads the story to its
// end, then moves the bat, launches the ball, plays on for a while and closes the window. It goes
// by what is on show, so screens that change their timing do not stop it.
class PlayerScript {
 public:
  explicit PlayerScript(ReplayGame& game) : mGame(game) {}

  void operator()(int update) {
    if (!mGame.Loading().LoadingHandedOver()) return;
    if (mStart < 0) mStart = update;
    const int t = update - mStart;
    if (mBoardFrom < 0 && mGame.ScreenOf(Moss::ScreenKind::Board) != nullptr) mBoardFrom = t;
    if (mBoardFrom < 0) {
      Menus(t);
    } else {
      Board(t - mBoardFrom);
    }
  }

 private:
  void Send(AppMessage message) { mGame.OnWindowMessage(message); }
  void Click(int x, int y) {
    Send({.Kind = AppMessageKind::MouseMove, .X = x, .Y = y});
    Send({.Kind = AppMessageKind::ButtonDown, .X = x, .Y = y, .Button = 1});
    Send({.Kind = AppMessageKind::ButtonUp, .X = x, .Y = y, .Button = 1});
  }
  void Type(int key, int character) {
    Send({.Kind = AppMessageKind::KeyDown, .Key = key});
    Send({.Kind = AppMessageKind::Char, .Key = character});
    Send({.Kind = AppMessageKind::KeyUp, .Key = key});
  }
  void Menus(int t) {
    switch (t) {
      case 50: Click(400, 295); return;  // Play Game: there is no player yet
      case 150: Type('A', 'A'); return;
      case 160: Type('D', 'd'); return;
      case 170: Type('A', 'a'); return;
      case 200: Type(Moss::VK_RETURN, 13); return;
      case 300: Click(400, 295); return;  // Play Game
      default: break;
    }
    // The story: Continue until the board is on show.
    if (t > 500 && t < 5000 && t % 120 == 0) Click(698, 545);
  }
  void Board(int t) {
    if (t > 100 && t < 2600 && t % 7 == 0) {
      const int dx = (t / 200) % 2 == 0 ? 9 : -9;
      Send({.Kind = AppMessageKind::MouseMove, .X = 400 + dx, .Y = 300});
    }
    if (t > 100 && t < 2600 && t % 300 == 0) Click(400, 300);
    if (t == 2800) Send({.Kind = AppMessageKind::Close});
  }

  ReplayGame& mGame;
  int mStart = -1;
  int mBoardFrom = -1;
};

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
    game.Demo().UseRecording();
    game.Demo().SetFilePath(file);
    game.script = PlayerScript(game);
  });
  ASSERT_EQ(recorded.ExitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(demoFile));
  ASSERT_FALSE(recorded.SaveFile.empty());
  EXPECT_TRUE(recorded.Boxes.empty());
  EXPECT_GT(recorded.Sounds.size(), 30u) << "the run reached the board and hit something";

  // The playback starts at another time of day, on another screen, over the watcher's own
  // "saved.bin" (a real one, with other players) and other settings: it reads the recorded ones,
  // and leaves the watcher's file as it was, byte for byte.
  const std::filesystem::path watchers =
      SourceDir() / "tests/frontend/replays/first-level.saved.bin";
  std::filesystem::copy_file(watchers, SaveFilePath(),
                             std::filesystem::copy_options::overwrite_existing);
  const std::vector<uint8_t> before = ReadBytes(SaveFilePath());
  ASSERT_EQ(before.size(), Moss::kSaveFileBytes);
  ASSERT_NE(before, recorded.SaveFile);
  const RunOutcome played = RunReplayGame(100, 987'654, [&file](ReplayGame& game) {
    game.Demo().UsePlayback();
    game.Demo().SetFilePath(file);
  });
  ASSERT_EQ(played.ExitCode, 0);
  EXPECT_TRUE(played.Boxes.empty());
  EXPECT_EQ(played.Updates, recorded.Updates);
  EXPECT_EQ(played.RandomStates, recorded.RandomStates);
  EXPECT_EQ(played.FrameHashes, recorded.FrameHashes);
  EXPECT_EQ(played.Sounds, recorded.Sounds);
  EXPECT_EQ(played.SaveFile, recorded.SaveFile);
  EXPECT_EQ(ReadBytes(SaveFilePath()), before) << "the playback wrote over the watcher's players";
}

}  // namespace
}  // namespace MossTest
