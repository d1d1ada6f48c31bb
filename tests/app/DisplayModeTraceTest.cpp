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

// Binary mode keeps the string's length equal to the bytes on disk, which matters because the test
// cuts the trace off at an earlier length. A file that can't be opened yields an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Moving on by one character also counts overlapping matches: "aaa" holds "aa" twice.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A screen that notes what the log held when it was asked to re-prepare its pictures.
class RefreshWatch : public StandInScreen {
 public:
  RefreshWatch(std::string name, std::vector<std::string>& log, std::filesystem::path logPath,
               std::vector<std::string>& logAtRefresh)
      : StandInScreen(std::move(name), log),
        logPath(std::move(logPath)),
        logAtRefresh(logAtRefresh) {}
  void RefreshImages() override {
    // Read before the base class runs, so the copy shows the log as it was when the call arrived.
    logAtRefresh.push_back(ReadFile(logPath));
    StandInScreen::RefreshImages();
  }
  std::filesystem::path logPath;
  std::vector<std::string>& logAtRefresh;
};

// The game booted on a headless display.
class TracedGame : public Moss::GameApp {
 public:
  TracedGame(SteppedClock& clock) {
    UseClock(&clock);
    Window().UseDisplay(std::make_unique<FakeDisplay>(clock, 60));
    Lifecycle().SetSingleInstance(false);
  }
  bool KeepsCurrentFolder(const std::filesystem::path&) override { return true; }
  bool ReadRegistryBool(const std::string&, bool*) override { return false; }
  void WriteRegistryBool(const std::string&, bool) override {}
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
    for (Moss::ScreenKind kind : {Moss::ScreenKind::Board, Moss::ScreenKind::MainMenu}) {
      const std::string name = kind == Moss::ScreenKind::Board ? "Board" : "MainMenu";
      SCOPED_TRACE(std::string(c.firstLine + 1) + " over the " + name);
      Moss::TheGameLog().SetPath(logPath, {});
      Moss::TheGameLog().WriteHeader();
      Moss::TheGameLog().Close();
      std::vector<std::string> log, logAtRefresh;  // outlive the game, which deletes the screen
      SteppedClock clock;
      TracedGame game(clock);
      game.Boot();
      ASSERT_TRUE(game.Lifecycle().StartupComplete());
      game.AdoptScreen(kind, std::make_unique<RefreshWatch>(name, log, logPath, logAtRefresh));
      const size_t before = ReadFile(logPath).size();

      c.change(game);

      const std::string trace = ReadFile(logPath).substr(before);
      // With position 0, rfind can match only at the very start, so this is a starts-with check.
      EXPECT_EQ(trace.rfind(c.firstLine, 0), 0u) << trace;
      EXPECT_EQ(Count(trace, "switchscreenmode"), 1u) << trace;
      const std::string tail = "done\nreiniting images\ndone\n\n";
      // On a shorter trace the subtraction below would wrap round and substr would throw.
      ASSERT_GE(trace.size(), tail.size());
      EXPECT_EQ(trace.substr(trace.size() - tail.size()), tail);
      // The base's own steps lie between the first line and the closing lines.
      EXPECT_GT(trace.size(), std::string(c.firstLine).size() + tail.size());

      EXPECT_EQ(log, (std::vector<std::string>{"refresh " + name}));
      ASSERT_EQ(logAtRefresh.size(), 1u);
      // The line is 17 characters long with its line feed. Ending on it shows that the closing
      // "done" is written only after the screen has refreshed.
      EXPECT_EQ(logAtRefresh[0].substr(logAtRefresh[0].size() - 17), "reiniting images\n");
    }
  }
}

}  // namespace
}  // namespace MossTest
