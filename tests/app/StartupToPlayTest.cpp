#include <gtest/gtest.h>

#include "tests/app/RunGame.h"

namespace MossTest {
namespace {

// The whole start-up in the real main loop: splash, loading screen, the loading thread, and the
// hand-over or the fatal box, on a stepped clock and a headless display. No splash pictures, and no
// screens to hand over to.
using StartupToPlayTest = LoadingFolderTest;

TEST_F(StartupToPlayTest, SplashThenLoadingThenTheHandOver) {
  SteppedClock clock;
  RunGame game(clock);
  game.Boot();
  ASSERT_NE(game.ScreenOf(Moss::ScreenKind::Splash), nullptr);
  game.Run();

  EXPECT_TRUE(game.boxes.empty());
  EXPECT_EQ(game.Lifecycle().ExitCode(), 0);
  EXPECT_TRUE(game.Loading().LoadingHandedOver());
  EXPECT_EQ(game.updatesAfterLoading, 20);
  EXPECT_EQ(game.ScreenOf(Moss::ScreenKind::Loader), nullptr);
  const std::string log = ReadWhole(folder / "log.txt");
  EXPECT_NE(log.find(" loader::init\n  could not load graphics!\n done\n"), std::string::npos)
      << "the loading screen's pictures are missing here, which is no failure";
  EXPECT_NE(
      log.find(
          " clearing dirty stuff\n done\ngameapp::loadingthreadcompleted\n creating mainmenu\n"),
      std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(game.DataFolder()) / "saved.bin"))
      << "the save file was read, so shut-down writes it";
}

TEST_F(StartupToPlayTest, AFailedStepShowsTheFatalBoxFromTheMainThreadAndEndsTheGame) {
  std::filesystem::remove(folder / "data" / "fonts" / "Score.txt");
  SteppedClock clock;
  RunGame game(clock);
  game.Boot();
  game.Run();

  EXPECT_EQ(game.boxes, std::vector<std::string>{"FATAL ERROR: Could not load fonts!"});
  EXPECT_TRUE(game.loaderUnderBox) << "the box stands over the loading screen, not the splash";
  EXPECT_EQ(game.Lifecycle().ExitCode(), 1);
  EXPECT_TRUE(game.Lifecycle().ShuttingDown());
  EXPECT_EQ(game.updatesAfterLoading, 0) << "the game never moves past the loading screen";
  const std::string log = TraceLines(ReadWhole(folder / "log.txt"));
  EXPECT_EQ(log.find("creating mainmenu"), std::string::npos);
  EXPECT_NE(log.find(" loading fonts\ngameapp::loadingthreadcompleted\n loading failed\n"),
            std::string::npos)
      << log;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(game.DataFolder()) / "saved.bin"));
}

}  // namespace
}  // namespace MossTest
