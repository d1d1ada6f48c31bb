#include <gtest/gtest.h>

#include <memory>

#include "app/screens/Splash.h"
#include "framework/Display.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "tests/app/LoadingFixture.h"

namespace MossTest {
namespace {

// A game whose splash pictures are "data/splash0" .. "data/splash<count - 1>", bright white so a
// drawn picture shows on the black.
class SplashGame : public LoadingGame {
 public:
  SplashGame(bool windowed, int count) {
    // The splash starts differently in a window: the window is built in the mode.
    Window().UseDisplay(Moss::CreateHeadlessDisplay());
    Window().SetWindowedWanted(windowed);
    BuildWindow();
    loads = false;
    pictureSize = 64;
    for (int n = count; n < 8; ++n) missing.insert("data/splash" + std::to_string(n));
  }
  // The loading thread calls this object's overrides: it must be over before any part of it goes.
  ~SplashGame() override { Loading().AwaitLoadingThread(); }
  Moss::DDImage* LoadPicture(const std::string& name, int flag) override {
    Moss::DDImage* picture = LoadingGame::LoadPicture(name, flag);
    if (picture) {
      for (int y = 0; y < pictureSize; ++y)
        for (int x = 0; x < pictureSize; ++x) picture->SetPixel(x, y, 0xFFFFFFFFu);
    }
    return picture;
  }
};

uint32_t CentrePixel(Moss::Splash& splash) {
  Moss::MemoryImage screen(800, 600);
  splash.Render(*screen.OpenPainter());
  return screen.Bits()[300 * 800 + 400] & 0xFFFFFFu;
}

class SplashTest : public testing::Test {
 protected:
  // The loading screen that follows the splash writes to the log: keep it in the scratch folder.
  void SetUp() override { Moss::TheGameLog().SetPath(ScratchDir() / "log.txt", {}); }
};

TEST_F(SplashTest, UpdatesUntilDoneForEachModeAndPictureCount) {
  struct Case {
    bool windowed;
    int pictures;
    int updates;
  };
  // A picture takes 128 updates to fade in, 100 to hold and 128 to fade out; full screen first
  // pauses for 301.
  const Case cases[] = {
      {true, 0, 1},    {true, 1, 356},  {true, 2, 712},
      {false, 0, 301}, {false, 1, 657}, {false, 2, 1013},
  };
  for (const Case& c : cases) {
    SplashGame game(c.windowed, c.pictures);
    Moss::Splash splash(game);
    EXPECT_EQ(splash.PictureCount(), c.pictures);
    int updates = 0;
    while (!game.ScreenOf(Moss::ScreenKind::Loader) && updates < 5000) {
      splash.Tick();
      ++updates;
    }
    EXPECT_EQ(updates, c.updates) << (c.windowed ? "windowed, " : "full screen, ") << c.pictures;
    EXPECT_TRUE(splash.Done());
    EXPECT_TRUE(game.Loading().LoadingStarted());
  }
}

TEST_F(SplashTest, TheBlackPauseIsDrawnOnceNotEveryUpdate) {
  SplashGame game(false, 1);
  Moss::Splash splash(game);
  splash.TakeRepaintRequest();
  int repaints = 0, updates = 0;
  while (splash.State() == Moss::Splash::kPause && updates < 1000) {
    splash.Tick();
    ++updates;
    repaints += splash.TakeRepaintRequest() ? 1 : 0;
  }
  // The black once at the start, then the first picture's fade once the pause is over.
  EXPECT_EQ(updates, 301);
  EXPECT_EQ(repaints, 2);
  splash.Tick();
  EXPECT_TRUE(splash.TakeRepaintRequest()) << "the fade is drawn every update";
}

TEST_F(SplashTest, ShowsAtMostFourPicturesAndNothingPastTheLastOnceDone) {
  SplashGame game(true, 5);
  Moss::Splash splash(game);
  EXPECT_EQ(splash.PictureCount(), 4);
  EXPECT_FALSE(game.Requested("data/splash4"));

  for (int i = 0; i < 128; ++i) splash.Tick();
  EXPECT_EQ(splash.State(), Moss::Splash::kHold);
  EXPECT_EQ(CentrePixel(splash), 0xFFFFFFu) << "the held picture is drawn centred";

  int updates = 0;
  while (!splash.Done() && updates < 5000) {
    splash.Tick();
    ++updates;
  }
  ASSERT_TRUE(splash.Done());
  Moss::Widget* loader = game.ScreenOf(Moss::ScreenKind::Loader);
  ASSERT_NE(loader, nullptr);
  // The splash waits for its deferred deletion and is still ticked and drawn meanwhile: it stays
  // black and never starts a fifth picture or tells the application again.
  for (int i = 0; i < 600; ++i) {
    splash.Tick();
    EXPECT_EQ(CentrePixel(splash), 0u) << "update " << i << " after the end";
  }
  EXPECT_EQ(game.ScreenOf(Moss::ScreenKind::Loader), loader);
}

TEST_F(SplashTest, FadesAreDrawnTintedByTheirAlpha) {
  SplashGame game(true, 1);
  Moss::Splash splash(game);
  EXPECT_EQ(CentrePixel(splash), 0u) << "alpha 0 draws nothing";
  for (int i = 0; i < 64; ++i) splash.Tick();  // alpha 128
  const uint32_t half = CentrePixel(splash) & 0xFF;
  EXPECT_GT(half, 100u);
  EXPECT_LT(half, 160u);
}

}  // namespace
}  // namespace MossTest
