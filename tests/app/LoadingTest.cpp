/*
 * Runs the game's loading sequence inside the scratch folder built by the fixture and checks what
 * it leaves behind: the trace in the log, the recorded fatal errors, the pictures asked for and
 * the advances of the loading bar. Most tests call the loading routine directly, so they can check
 * its results as soon as it returns. Two go through the end of the splash instead, wait for the
 * loading thread and then run a tick, because the result is handed over in the tick and not by the
 * thread. The last test loads nothing and moves the bar's counters by hand.
 */
#include <gtest/gtest.h>

#include "app/assets/GameAssets.h"
#include "app/screens/Loader.h"
#include "framework/ImageFont.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/LoadingFixture.h"

namespace MossTest {
namespace {

using LoadingTest = LoadingFolderTest;

// Compared as a whole with LoadingLog(), so both the order and the wording of the steps matter. A
// step writes its name when it begins and " done" only when it succeeds; a failed run therefore
// ends with a name that has no " done" after it.
constexpr const char* kFullRunLog =
    "gameapp::loadingthreadproc\n"
    " loading fonts\n done\n"
    " loading profiles\n done\n"
    " counting levels\n done\n"
    " loading and setting cursors\n done\n"
    " loading bonus gfx\n done\n"
    " loading board gfx\n done\n"
    " loading frogs gfx\n done\n"
    " loading fairy gfx\n done\n"
    " loading witches gfx\n done\n"
    " loading brick gfx\n done\n"
    " loading brickmanager gfx\n done\n"
    " loading dialogs gfx\n done\n"
    " loading ighelp gfx\n done\n"
    " loading fade images\n done\n"
    " loading music\n done\n"
    " loading sfx\n done\n"
    " clearing dirty stuff\n done\n";

TEST_F(LoadingTest, AFullRunLoadsEverythingAndFillsTheBarExactly) {
  LoadingGame game;
  // Old content is planted so that the "0" expected at the end must have been written by this run.
  WriteWhole(game.SoundScratchPath(), "stale copy of the last effect");
  game.Start();
  CompleteLoading(game);

  EXPECT_TRUE(game.fatal.empty());
  EXPECT_FALSE(game.Lifecycle().ShutdownRequested());
  EXPECT_EQ(LoadingLog(), kFullRunLog);
  // Twenty advances against a total of nineteen: the bar is full, never beyond.
  EXPECT_EQ(game.Loading().LoadingStepsDone(), 20);
  EXPECT_DOUBLE_EQ(game.Loading().LoadingProgress(), 1.0);
  Moss::Loader loader(game);
  loader.LoadImages();
  // The bar is as wide as its picture times the progress. LoadPicture makes that picture
  // pictureSize (32) pixels wide, so a progress of 1.0 shows all 32.
  EXPECT_EQ(loader.BarWidthShown(), game.pictureSize);

  EXPECT_TRUE(game.ProfileStepDone());
  EXPECT_EQ(game.Players().LevelCount(), 3);
  const Moss::GameFonts& fonts = game.Assets().Fonts;
  // Relies on the font ids being consecutive from kScoreFont to kMapFont.
  for (int font = Moss::kScoreFont; font <= Moss::kMapFont; ++font) {
    EXPECT_TRUE(Moss::GameFontReady(fonts, static_cast<Moss::GameFontId>(font))) << font;
  }
  ASSERT_NE(game.Assets().Fonts.MapFont, nullptr);
  EXPECT_TRUE(game.Assets().Fonts.MapFont->IsLoaded());

  // Cursors: the pointer for kinds 0 to 2, the text beam for 3, drawn as pictures.
  EXPECT_TRUE(game.Cursors().ImageCursors());
  using enum Moss::CursorKind;
  for (Moss::CursorKind kind : {Arrow, PointingHand, OpenHand})
    EXPECT_EQ(game.Cursors().CursorPicture(kind), game.PointerCursorImage());
  EXPECT_EQ(game.Cursors().CursorPicture(TextBeam), game.TextCursorImage());
  EXPECT_NE(game.TextCursorImage(), nullptr);
  EXPECT_NE(game.FadeImage(), nullptr);

  // A few pictures of the sets, with the cel grids their users cut them into.
  ASSERT_NE(game.Assets().BoardImages.Bat, nullptr);
  // LoadPicture hands out plain squares and sets no grid on them, so the rows and columns checked
  // here were set by the loading steps.
  EXPECT_EQ(game.Assets().BoardImages.Bat->Rows(), 13);
  EXPECT_NE(game.Assets().BoardImages.OwlGlow, nullptr);
  EXPECT_NE(game.Assets().TextBannerImages.Puff, nullptr);
  ASSERT_NE(game.Assets().BonusImages.HangingPot, nullptr);
  EXPECT_EQ(game.Assets().BonusImages.HangingPot->Columns(), 13);
  EXPECT_EQ(game.Assets().BonusImages.HangingPot->Rows(), 4);
  ASSERT_NE(game.Assets().BonusImages.Bonus[23], nullptr);
  // Two entries of one array with different grids, 6 columns and 1, show that the grid is chosen
  // for each picture and not for the whole set.
  EXPECT_EQ(game.Assets().BonusImages.Bonus[23]->Columns(), 6);
  EXPECT_EQ(game.Assets().BonusImages.Bonus[21]->Columns(), 1);
  EXPECT_TRUE(game.Requested("data/bottleglass.png"));
  EXPECT_NE(game.Assets().DialogImages.TextField, nullptr);
  EXPECT_NE(game.Assets().IngameHelpImages.TinyButtonPressed, nullptr);

  // The two effects on disk are loaded; the rest are silent. The scratch file ends as "0".
  auto* sounds = static_cast<Moss::DSoundManager*>(game.Sound().SoundManager());
  EXPECT_GT(sounds->SoundSize(0), 0);
  EXPECT_GT(sounds->SoundSize(44), 0);
  EXPECT_EQ(sounds->SoundSize(1), 0);
  EXPECT_EQ(ReadWhole(game.SoundScratchPath()), "0");
}

// Fonts come first, so a failure there happens before the profile step has read the save file.
// Shutting down must then leave that file untouched, since the game has nothing read from it to
// write back.
TEST_F(LoadingTest, AMissingFontFailsAtOnceAndLeavesTheSaveFileAlone) {
  std::filesystem::remove(folder / "data" / "fonts" / "Button.txt");
  std::string saved;
  {
    LoadingGame game;
    const std::filesystem::path savePath = std::filesystem::path(game.DataFolder()) / "saved.bin";
    WriteWhole(savePath, "the player's own file");
    // The path is copied out because the file is read again only after the block has destroyed the
    // game; a write from the shut-down or from the destructor would both be noticed.
    saved = savePath.string();
    game.Start();
    game.LoadResourcesInBackground();

    EXPECT_EQ(game.fatal, std::vector<std::string>{"Could not load fonts!"});
    EXPECT_TRUE(game.Lifecycle().ShutdownRequested());
    EXPECT_EQ(LoadingLog(), "gameapp::loadingthreadproc\n loading fonts\n");
    // Score, Label and Gold were made before Button failed; DialogHead and Map never were.
    EXPECT_TRUE(Moss::GameFontReady(game.Assets().Fonts, Moss::kGoldFont));
    EXPECT_NE(game.Assets().Fonts.GoldFont, nullptr);
    EXPECT_FALSE(Moss::GameFontReady(game.Assets().Fonts, Moss::kButtonFont));
    EXPECT_EQ(game.Assets().Fonts.ButtonFont, nullptr);
    EXPECT_EQ(game.Assets().Fonts.MapFont, nullptr);
    EXPECT_TRUE(game.requested.empty());
    // A step moves the bar after its work, so the failed first step counts for nothing.
    EXPECT_EQ(game.Loading().LoadingStepsDone(), 0);
    EXPECT_FALSE(game.ProfileStepDone());
    game.OnShuttingDown();
  }
  EXPECT_EQ(ReadWhole(saved), "the player's own file");
}

TEST_F(LoadingTest, AMissingPictureStopsItsStepAndEveryLaterOne) {
  struct Case {
    const char* picture;
    const char* text;
    int stepsDone;  // the bar's advances before the failure
  };
  // The counts are advances, not logged steps: four steps are logged before the bonus pictures,
  // yet the bar has moved three times. Different pictures of one step share a count, as the three
  // bonus rows do, because the step has not advanced when it fails. Ten of the full run's twenty
  // advances come from the help step onwards.
  const Case cases[] = {
      {"data/bonusdust", "Could not load bonus graphics!", 3},
      {"data/bonus5", "Could not load bonus graphics!", 3},
      {"data/bottleglass.png", "Could not load bonus graphics!", 3},
      {"data/textpuff", "Could not load game board graphics!", 4},
      {"data/owl_glow", "Could not load game board graphics!", 4},
      {"data/frog", "Could not load frog graphics!", 5},
      {"data/fairyparticle", "Could not load fairy graphics!", 6},
      {"data/witch", "Could not load witch graphics!", 7},
      // The brick step has nothing to load but still moves the bar.
      {"data/fx_devil", "Could not load brickmanager graphics!", 9},
      {"data/textfield", "Could not load ingame dialogs graphics!", 10},
      // The dialog step does not move the bar.
      {"data/tiny_buttonp", "Could not load help dialog graphics!", 10},
  };
  for (const Case& c : cases) {
    SetUp();
    LoadingGame game;
    // Names are matched exactly, so each must be spelled as the loader asks for it, with or
    // without ".png".
    game.missing = {c.picture};
    game.Start();
    game.LoadResourcesInBackground();
    EXPECT_EQ(game.fatal, std::vector<std::string>{c.text}) << c.picture;
    // back() needs a non-empty list. Start() cleared the splash's requests, and LoadPicture
    // records a name before refusing it, so the missing picture itself must be the last entry.
    ASSERT_FALSE(game.requested.empty());
    EXPECT_EQ(game.requested.back(), c.picture) << "nothing is tried after the missing picture";
    EXPECT_EQ(game.Loading().LoadingStepsDone(), c.stepsDone) << c.picture;
    EXPECT_EQ(LoadingLog().find(" loading fade images"), std::string::npos) << c.picture;
    EXPECT_EQ(game.FadeImage(), nullptr) << c.picture;
  }
}

TEST_F(LoadingTest, CursorsFadeImageAndSoundsMayBeMissing) {
  // The fixture made levels 0 to 2. Leaving 0, 1 and 3 opens a gap at 2, so the count ends at 2
  // although three files exist.
  for (int level : {0, 1, 2}) std::filesystem::remove(LevelFile(level));
  for (int level : {0, 1, 3}) WriteWhole(LevelFile(level), "");
  std::filesystem::remove_all(folder / "data" / "sound");
  LoadingGame game;
  game.missing = {"data/cpoint", "data/cwrite", "data/fadeline"};
  game.Start();
  game.LoadResourcesInBackground();
  EXPECT_TRUE(game.fatal.empty());
  EXPECT_EQ(game.Players().LevelCount(), 2) << "the count stops at the gap";
  EXPECT_EQ(game.Cursors().CursorPicture(Moss::CursorKind::Arrow), nullptr);
  EXPECT_EQ(game.FadeImage(), nullptr);
  // A missing optional file still lets its step advance the bar, so the total equals that of a
  // complete run.
  EXPECT_EQ(game.Loading().LoadingStepsDone(), 20);
  EXPECT_EQ(ReadWhole(game.SoundScratchPath()), "0");
}

// Levels are counted after the profiles are read but before the first picture is loaded, which is
// why the profile step is done here while no picture was requested.
TEST_F(LoadingTest, NoLevelFileAtAllFailsTheStartUp) {
  std::filesystem::remove_all(folder / "data" / "levels");
  LoadingGame game;
  game.Start();
  game.LoadResourcesInBackground();
  EXPECT_EQ(game.fatal, std::vector<std::string>{"Could not find any level files!"});
  EXPECT_TRUE(game.Lifecycle().ShutdownRequested());
  EXPECT_TRUE(game.ProfileStepDone()) << "the save file was read, so shut-down may write it";
  EXPECT_TRUE(game.requested.empty());
}

TEST_F(LoadingTest, TheLoadingThreadHandsOverOnTheNextUpdate) {
  LoadingGame game;
  game.Start();
  game.SplashDone();
  ASSERT_NE(game.ScreenOf(Moss::ScreenKind::Loader), nullptr);
  EXPECT_EQ(game.ScreenOf(Moss::ScreenKind::Splash), nullptr);
  // Waiting for the thread first makes the outcome certain: loading is complete but not yet handed
  // over, and a single tick has to do the rest.
  game.Loading().AwaitLoadingThread();
  EXPECT_TRUE(game.Loading().LoadingCompleted());
  game.RunTick();
  EXPECT_TRUE(game.Loading().LoadingHandedOver());
  EXPECT_EQ(game.ScreenOf(Moss::ScreenKind::Loader), nullptr);
  EXPECT_NE(
      ReadWhole(folder / "log.txt").find("gameapp::loadingthreadcompleted\n creating mainmenu\n"),
      std::string::npos);
}

TEST_F(LoadingTest, AFailedLoadingThreadHandsOverWithoutAnUpdate) {
  // The thread fails and ends after the frame step looked for its box but before the update: the
  // update hands over and stops there, and the next frame step shows the box.
  std::filesystem::remove(folder / "data" / "fonts" / "Score.txt");
  LoadingGame game;
  game.Start();
  game.SplashDone();
  game.Loading().AwaitLoadingThread();
  // Completed means only that the thread has ended, so it is true after a failure too; the
  // shutdown request is what tells the two apart.
  ASSERT_TRUE(game.Loading().LoadingCompleted());
  ASSERT_TRUE(game.Lifecycle().ShutdownRequested());
  const int updates = game.Frame().Updates();
  EXPECT_FALSE(game.RunTick());
  EXPECT_TRUE(game.Loading().LoadingHandedOver());
  EXPECT_EQ(game.Frame().Updates(), updates) << "no update after a failed hand-over";
  EXPECT_NE(
      ReadWhole(folder / "log.txt").find("gameapp::loadingthreadcompleted\n loading failed\n"),
      std::string::npos);
  EXPECT_NE(game.ScreenOf(Moss::ScreenKind::Loader), nullptr) << "the box goes up over the loader";
}

TEST_F(LoadingTest, TheLoadingBarIsEmptyBeforeTheThreadGrowsWithTheStepsAndIsFullAfterTheHandOver) {
  LoadingGame game;
  // With 190 pixels and a total of 19 steps, each advance is worth exactly 10 pixels.
  game.pictureSize = 190;
  // Nothing is loaded, so only the calls made below move the counters.
  game.loads = false;
  game.Start();
  Moss::Loader loader(game);
  loader.LoadImages();
  // Advances up to a given count and does nothing when that count is already reached.
  const auto stepTo = [&game](int done) {
    while (game.Loading().LoadingStepsDone() < done) game.StepLoadingProgress();
  };
  stepTo(5);
  EXPECT_DOUBLE_EQ(game.Loading().LoadingProgress(), 0.0) << "before the thread starts";
  EXPECT_EQ(loader.BarWidthShown(), 0);

  game.Loading().BeginLoadingSteps(19);
  CompleteLoading(game);
  // The count has to start again from zero for this: the five advances made earlier would show as
  // 50 pixels, not 0.
  const int expected[] = {0, 10, 20, 30};
  for (int done = 0; done < 4; ++done) {
    EXPECT_EQ(loader.BarWidthShown(), expected[done]);
    game.StepLoadingProgress();
  }
  // 25 of 19 would be 250 pixels; the share is capped at the whole width.
  stepTo(25);
  EXPECT_EQ(loader.BarWidthShown(), 190);
  game.Loading().BeginLoadingSteps(0);
  stepTo(25);
  EXPECT_DOUBLE_EQ(game.Loading().LoadingProgress(), 0.0) << "no total to take a share of";

  // Handed over: full, even when a failed step left the counters short.
  game.Loading().BeginLoadingSteps(19);
  stepTo(3);
  // Three of nineteen would show 30 pixels, so the full bar below can only come from the
  // hand-over.
  game.Loading().HandOverLoading();
  EXPECT_DOUBLE_EQ(game.Loading().LoadingProgress(), 1.0);
  EXPECT_EQ(loader.BarWidthShown(), 190);
}

}  // namespace
}  // namespace MossTest
