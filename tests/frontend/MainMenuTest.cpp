// The main menu: the fixed box of the player line, the player dialog on either mouse button, Play
// by the player's progress, the first-player dialog, the music on each road out, Quit acting once
// under a curtain that keeps reporting, the fairies behind and before the trees, and the order of
// its random draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/HeadlessDisplay.h"
#include "framework/MusicInterface.h"
#include "framework/SoftwareMixer.h"
#include "frontend/menu/MenuFairy.h"
#include "game/Firefly.h"
#include "tests/OggWriter.h"
#include "tests/frontend/MenuFixture.h"
#include "tests/frontend/PassOnCheck.h"

namespace MossTest {
namespace {

using Moss::DialogId;
using Moss::MenuButton;
using Strings = std::vector<std::string>;

// What follows runs on a headless display with or without 3-D acceleration.
void UseDisplay(Moss::GameApp& game, bool accelerated) {
  auto display = std::make_unique<Moss::HeadlessDisplay>();
  display->Set3D(accelerated);
  game.Window().UseDisplay(std::move(display));
}

// One pointer position in window pixels, and whether the player line must be lit when the pointer
// rests there.
struct HoverCase {
  int x, y;
  bool over;
};
// The lit box runs from x 303 to 500 and y 222 to 258, both ends included. The first four cases
// are its corners; the last four stand one pixel outside one side with the other coordinate well
// inside, so a wrong edge fails just its own case: (302, 240) misses on the left alone.
const HoverCase kHoverEdges[] = {
    {303, 222, true},  {500, 258, true},  {303, 258, true},  {500, 222, true},
    {302, 240, false}, {501, 240, false}, {400, 221, false}, {400, 259, false},
};

TEST_F(MenuTest, ThePlayerLineLightsUpInsideItsFixedBoxEdgesIncluded) {
  Moss::MainMenu* menu = ShowMenu();
  for (const HoverCase& c : kHoverEdges) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Widgets().DispatchMouseMove(c.x, c.y);
    // The tick comes after the move so that the menu has had an update in which to take in the new
    // position.
    menu->Tick();
    EXPECT_EQ(menu->IsHovering(), c.over);
  }
  // Without the keyboard focus the menu does not look at the pointer.
  Widgets().DispatchMouseMove(400, 240);
  // This tick runs with the focus still held and lights the line. The later move to (10, 10) is
  // outside the box, so a menu that went on reading the pointer would turn the line dark and fail
  // the last check.
  menu->Tick();
  Widgets().GiveFocus(nullptr);
  Widgets().DispatchMouseMove(10, 10);
  menu->Tick();
  EXPECT_TRUE(menu->IsHovering());
}

TEST_F(MenuTest, EitherMouseButtonOnThePlayerLineOpensThePlayerDialog) {
  // The two signs stand for the two mouse buttons, and both must lead to the same dialog and the
  // same single sound.
  for (int clicks : {1, -1}) {
    SCOPED_TRACE(clicks);
    Moss::MainMenu* menu = ShowMenu();
    ClickPlayerLine(*menu, clicks);

    // The whole log is compared, so a second sound or any other logged call fails here too.
    EXPECT_EQ(game.log, Strings{"sound button pan 0"});
    Moss::Dialog* dialog = game.FindDialog(DialogId::Player);
    ASSERT_NE(dialog, nullptr);
    // The dialog is centred on the 800 by 600 screen: 200 + 400 + 200 = 800 across and 54 + 492 +
    // 54 = 600 down.
    EXPECT_EQ(dialog->Bounds(), Moss::Rect(200, 54, 400, 492));
    EXPECT_EQ(dialog->DrawPriority(), 5);
    EXPECT_EQ(Widgets().FocusWidget(), dialog);
    EXPECT_EQ(menu->PlayerDialog(), dialog);
    EXPECT_TRUE(menu->IsFrozen());
    EXPECT_FALSE(menu->HasSnapshot()) << "the dialog draws its own veil";

    // Cancel: the menu has the focus back, lives again and has forgotten the closed dialog.
    Click(*After(dialog, 2));
    EXPECT_EQ(game.FindDialog(DialogId::Player), nullptr);
    EXPECT_EQ(Widgets().FocusWidget(), menu);
    EXPECT_FALSE(menu->IsFrozen());
    // Checked before the deferred deletes run: the menu must drop its pointer when the dialog
    // closes, not when the object is destroyed later.
    EXPECT_EQ(menu->PlayerDialog(), nullptr);
    game.RunDeferredDeletes();
  }
}

TEST_F(MenuTest, TheDialogClosedAnotherWayIsForgottenToo) {
  Moss::MainMenu* menu = ShowMenu();
  ClickPlayerLine(*menu);
  ASSERT_NE(menu->PlayerDialog(), nullptr);
  game.CloseDialog(DialogId::Player);
  game.RunDeferredDeletes();
  EXPECT_EQ(menu->PlayerDialog(), nullptr);
  game.NewPlayerDone(0);  // reaches nothing: the dialog is gone
  game.DeletePlayerDone(true);
  // Slot 0 still has no name, so neither late answer made a player.
  EXPECT_EQ(NameOf(0), "");
}

TEST_F(MenuTest, NothingOpensWhileTheMenuIsLeaving) {
  // The player is needed first: without one, Play would ask for a name instead of leaving, and the
  // menu would not be on its way out.
  Name(0, "Wren");
  Moss::MainMenu* menu = ShowMenu();
  Click(*menu->Button(MenuButton::Play));
  ClickPlayerLine(*menu);
  EXPECT_FALSE(menu->IsHovering());
  EXPECT_EQ(game.FindDialog(DialogId::Player), nullptr);
}

struct PlayCase {
  const char* name;
  int level;
  bool savedLevel;
  const char* road;
};
// The new-game map needs both level 0 and no saved level. The third case differs from the first in
// the saved level alone, which is enough to turn the road to the continue map.
const PlayCase kPlayCases[] = {
    {"level 0, nothing saved", 0, false, "create NewGameMap"},
    {"a later level", 5, false, "create ContinueGameMap"},
    {"level 0 with a saved level", 0, true, "create ContinueGameMap"},
};

TEST_F(MenuTest, PlayLeadsToTheNewGameMapOnlyForAGameNotYetBegun) {
  for (const PlayCase& c : kPlayCases) {
    SCOPED_TRACE(c.name);
    Name(0, "Wren");
    Moss::Profile& player = *game.Players().GetProfile(0);
    player.Level = c.level;
    player.SavedLevel.BreakableLeft = c.savedLevel ? 3 : Moss::SavedLevel::kNone;
    Moss::MainMenu* menu = ShowMenu();
    screens->log.clear();
    Click(*menu->Button(MenuButton::Play));
    EXPECT_TRUE(menu->Button(MenuButton::Quit)->IsDisabled())
        << "every button is off while leaving";
    TickUntilLeft(menu);
    ASSERT_FALSE(screens->log.empty());
    EXPECT_EQ(screens->log.front(), c.road);
    game.RunDeferredDeletes();
  }
}

// No name is given before the menu is shown, so Play finds no player and has to ask.
TEST_F(MenuTest, PlayWithoutAPlayerAsksForTheFirstOne) {
  Moss::MainMenu* menu = ShowMenu();
  Click(*menu->Button(MenuButton::Play));
  auto* dialog = dynamic_cast<Moss::MMNewPlayerDialog*>(game.FindDialog(DialogId::NewPlayer));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->FirstPlayer());
  EXPECT_EQ(dialog->DrawPriority(), 5);
  EXPECT_EQ(dialog->Bounds(), Moss::Rect(223, 179, 351, 274));
  EXPECT_TRUE(menu->IsFrozen());
  EXPECT_TRUE(menu->HasSnapshot()) << "in 2-D drawing the menu stands still as a dimmed picture";

  // Cancelled: the menu lives again, on the same screen, and does not leave.
  Click(*After(dialog, 2));
  EXPECT_FALSE(menu->IsFrozen());
  EXPECT_FALSE(menu->HasSnapshot());
  EXPECT_EQ(Widgets().FocusWidget(), menu);
  EXPECT_FALSE(menu->Button(MenuButton::Play)->IsDisabled());
  EXPECT_NE(game.GetFadeState(), Moss::kFadeClosing);
  game.RunDeferredDeletes();

  // A name makes the player, selects it and starts the game.
  Name(0, "Ada");
  // The name was put straight into slot 0, not typed into the dialog, so this press covers the
  // other branch: with a named player Play skips the question and switches its buttons off to
  // leave.
  Click(*menu->Button(MenuButton::Play));
  EXPECT_EQ(game.FindDialog(DialogId::NewPlayer), nullptr) << "a named player is not asked";
  EXPECT_TRUE(menu->Button(MenuButton::Play)->IsDisabled());
}

// A way out of the menu, and whether the music's volume must have begun to drop after taking it.
struct MusicCase {
  MenuButton button;
  bool fades;
};

TEST_F(MenuTest, TheHiscoreRoadKeepsTheMusicPlayAndQuitFadeIt) {
  game.Sound().UsePlayers(std::make_unique<Moss::SoftwareMixer>(), false, true);
  const std::filesystem::path song = folder / "mainmenu.ogg";
  ASSERT_TRUE(WriteOggFile(song, TestTone(44100, 2, 44100), 2, 44100));
  ASSERT_TRUE(game.Sound().MusicPlayer()->LoadTrack(0, song.string()));
  Name(0, "Wren");
  for (const MusicCase c : {MusicCase{MenuButton::Hiscore, false},
                            MusicCase{MenuButton::Play, true}, MusicCase{MenuButton::Quit, true}}) {
    SCOPED_TRACE(static_cast<int>(c.button));
    game.Sound().MusicPlayer()->StopAllTracks();
    Moss::MainMenu* menu = ShowMenu();
    ASSERT_TRUE(game.Sound().MusicPlayer()->IsTrackPlaying(0)) << "the menu starts its music";
    Click(*menu->Button(c.button));
    for (int i = 0; i < 20; ++i) game.Sound().MusicPlayer()->Update();
    EXPECT_EQ(game.Sound().MusicPlayer()->TrackVolume(0) < 1.0, c.fades);
    game.Fade() = Moss::FadeTransition();
  }
}

// The covered curtain hands the quit code back in every update: the save and the shut-down
// happen once.
TEST_F(MenuTest, QuitSavesAndShutsDownOnce) {
  Name(0, "Wren");
  Moss::MainMenu* menu = ShowMenu();
  Click(*menu->Button(MenuButton::Quit));
  for (int i = 0; i < 1000 && !game.Lifecycle().ShuttingDown(); ++i) menu->Tick();
  ASSERT_TRUE(game.Lifecycle().ShuttingDown());
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
  std::filesystem::remove(SavePath());
  for (int i = 0; i < 200; ++i) menu->Tick();
  EXPECT_EQ(game.GetFadeState(), Moss::kFadeCoveredReporting);
  EXPECT_FALSE(std::filesystem::exists(SavePath())) << "saved again while the curtain reported";
}

TEST_F(MenuTest, OnlySevenFairiesAreDrawnWithout3DSplitByDepth) {
  for (const bool accelerated : {false, true}) {
    SCOPED_TRACE(accelerated);
    UseDisplay(game, accelerated);
    Moss::MainMenu* menu = ShowMenu(11);
    const int drawn = accelerated ? 12 : 7;

    const std::vector<const Moss::MenuFairy*> behind = menu->FairiesDrawn(false);
    const std::vector<const Moss::MenuFairy*> before = menu->FairiesDrawn(true);
    ASSERT_FALSE(behind.empty());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(static_cast<int>(behind.size() + before.size()), drawn);
    for (int i = 0; i < 12; ++i) {
      const Moss::MenuFairy* fairy = menu->Fairies()[static_cast<size_t>(i)].get();
      const bool isBehind = std::count(behind.begin(), behind.end(), fairy) == 1;
      const bool isBefore = std::count(before.begin(), before.end(), fairy) == 1;
      EXPECT_EQ(isBehind, i < drawn && fairy->Depth() < 0.9f) << i;
      EXPECT_EQ(isBefore, i < drawn && fairy->Depth() >= 0.9f) << i;
    }
    // Every fairy flies on, drawn or not.
    const float t = menu->Fairies()[11]->T();
    menu->Tick();
    EXPECT_GT(menu->Fairies()[11]->T(), t);
  }
  game.Window().UseDisplay(nullptr);
}

TEST_F(MenuTest, OnlyWhatMovesIsPassedOnAndTheScreenIsTheWholeRedraw) {
  for (const bool accelerated : {false, true}) {
    SCOPED_TRACE(accelerated);
    UseDisplay(game, accelerated);
    ShowMenu(5);
    int frame = 0;
    // The curtain opening, the fireflies and fairies, the pointer over the player line and off
    // it again, and over a button, which lights, and off it again.
    double painted = 0;
    const double share = PassOnShare(
        Widgets(), 300,
        [&] {
          Widgets().TickAll();
          Widgets().TickAll();
          if (frame == 150) Widgets().DispatchMouseMove(400, 240);
          if (frame == 190) Widgets().DispatchMouseMove(700, 100);
          if (frame == 230) Widgets().DispatchMouseMove(400, 355);
          if (frame == 260) Widgets().DispatchMouseMove(700, 100);
          ++frame;
        },
        &painted);
    EXPECT_LT(share, 0.3) << "only the fireflies, fairies and the lit line move";
    EXPECT_LT(painted, 0.3) << "standing, only where the fireflies and fairies fly is painted";
  }
  game.Window().UseDisplay(nullptr);
}

TEST_F(MenuTest, FirefliesAndFairiesSweepingBehindTheTreesLookAsTheWholeRedraw) {
  UseDisplay(game, true);
  ShowMenu(23);
  // The curtain opens in the first frames; then each frame moves everything a long way, so that
  // over the run every firefly and fairy crosses the trees' opaque parts and their edges.
  int frame = 0;
  double painted = 0;
  PassOnShare(
      Widgets(), 150,
      [&] {
        for (int i = 0; i < (frame < 100 ? 2 : 150); ++i) Widgets().TickAll();
        ++frame;
      },
      &painted);
  EXPECT_LT(painted, 0.5) << "most frames were drawn in parts";
  game.Window().UseDisplay(nullptr);
}

TEST_F(MenuTest, TheMenuDrawsItsRandomNumbersInTheGivenOrder) {
  game.Sound().KeepVolumes(0.4, 0.8);
  game.Boost().Raise();
  ASSERT_TRUE(game.Boost().MusicBoosted());
  const Moss::MainMenu* menu = ShowMenu(4242);
  EXPECT_FALSE(game.Boost().MusicBoosted()) << "a jingle's boost ends first";

  Moss::SRand(4242);
  auto skip = [](int n) {
    for (int i = 0; i < n; ++i) Moss::Rand();
  };
  // Each firefly: its brightness, its picture, then its 65 own draws; the front ones first.
  for (const auto* flies : {&menu->FrontFireflies(), &menu->BackFireflies()}) {
    for (const auto& fly : *flies) {
      EXPECT_EQ(fly->MaxAlpha(), Moss::Rand() % 180 + 64);
      skip(1 + 65);
    }
  }
  // Each fairy: her depth, then her 32 points, x before y.
  for (const auto& fairy : menu->Fairies()) {
    EXPECT_FLOAT_EQ(fairy->Depth(), static_cast<float>(1.0 - (Moss::Rand() % 100) * 0.005));
    const float x = static_cast<float>(Moss::Rand() % 1000 - 100);
    const float y = static_cast<float>(Moss::Rand() % 400 + 100);
    EXPECT_EQ(fairy->Points()[0].X, x);
    EXPECT_EQ(fairy->Points()[0].Y, y);
    skip(62);
  }
  EXPECT_EQ(menu->FrontFireflies().size(), 32u);
  EXPECT_EQ(menu->BackFireflies().size(), 96u);
  EXPECT_EQ(menu->Fairies().size(), 12u);
}

}  // namespace
}  // namespace MossTest
