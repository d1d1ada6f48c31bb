#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "app/GameApp.h"
#include "app/frame/GameLog.h"
#include "tests/TestPaths.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ScreenStandIns.h"

namespace MossTest {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Notes what the log held when each screen was asked to re-prepare its pictures.
class RefreshWatch : public StandInScreens {
 public:
  explicit RefreshWatch(std::filesystem::path log) : logPath(std::move(log)) {}
  void RefreshBoardImages(Moss::Widget* board) override {
    logAtRefresh.push_back(ReadFile(logPath));
    StandInScreens::RefreshBoardImages(board);
  }
  void RefreshMainMenuImages(Moss::Widget* menu) override {
    logAtRefresh.push_back(ReadFile(logPath));
    StandInScreens::RefreshMainMenuImages(menu);
  }
  std::filesystem::path logPath;
  std::vector<std::string> logAtRefresh;
};

// The game booted on a headless display, with a board and the main menu on the books.
class TracedGame : public Moss::GameApp {
 public:
  TracedGame(SteppedClock& clock, const std::filesystem::path& logPath) {
    UseClock(&clock);
    UseDisplay(std::make_unique<FakeDisplay>(clock, 60));
    SingleInstance = false;
    auto factory = std::make_unique<RefreshWatch>(logPath);
    screens = factory.get();
    UseScreenFactory(std::move(factory));
  }
  bool KeepsCurrentFolder(const std::filesystem::path&) override { return true; }
  bool ReadRegistryBool(const std::string&, bool*) override { return false; }
  void WriteRegistryBool(const std::string&, bool) override {}
  RefreshWatch* screens;
};

TEST(DisplayModeTraceTest, EachChangeIsTracedOnceAndRepreparesTheScreens) {
  struct Case {
    const char* firstLine;
    std::function<void(Moss::GameApp&)> change;
  };
  const Case cases[] = {
      {"\nswitchscreenmode(bool, bool, bool)\n",
       [](Moss::GameApp& a) { a.ChangeDisplayMode(true, false, false); }},
      // The base turns a windowed change into a full one: still one trace.
      {"\nswitchscreenmode(bool)\n", [](Moss::GameApp& a) { a.ChangeWindowedMode(true); }},
      {"\nswitchscreenmode()\n", [](Moss::GameApp& a) { a.RefreshDisplayMode(); }},
  };
  const std::filesystem::path logPath = ScratchDir() / "log.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine + 1);
    Moss::TheGameLog().SetPath(logPath, {});
    Moss::TheGameLog().WriteHeader();
    Moss::TheGameLog().Close();
    SteppedClock clock;
    TracedGame game(clock, logPath);
    game.Boot();
    ASSERT_TRUE(game.StartupComplete);
    Moss::Widget* board = game.screens->Make("Board");
    Moss::Widget* menu = game.screens->Make("MainMenu");
    game.BoardScreen = board;
    game.MainMenuScreen = menu;
    game.screens->log.clear();
    const size_t before = ReadFile(logPath).size();

    c.change(game);

    const std::string trace = ReadFile(logPath).substr(before);
    EXPECT_EQ(trace.rfind(c.firstLine, 0), 0u) << trace;
    EXPECT_EQ(Count(trace, "switchscreenmode"), 1u) << trace;
    const std::string tail = "done\nreiniting images\ndone\n\n";
    ASSERT_GE(trace.size(), tail.size());
    EXPECT_EQ(trace.substr(trace.size() - tail.size()), tail);
    // The base's own steps lie between the first line and the closing lines.
    EXPECT_GT(trace.size(), std::string(c.firstLine).size() + tail.size());

    EXPECT_EQ(game.screens->log, (std::vector<std::string>{"refresh Board", "refresh MainMenu"}));
    ASSERT_EQ(game.screens->logAtRefresh.size(), 2u);
    for (const std::string& log : game.screens->logAtRefresh) {
      EXPECT_EQ(log.substr(log.size() - 17), "reiniting images\n");
    }
  }
}

}  // namespace
}  // namespace MossTest
