// The roads through the maps, run in the real main loop from a cold start at the main menu: a new
// player through the story to the first level, Continue to the continue map and on, a replayed
// level there and back, and an area's end to the new-area map and on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/frame/DataFolder.h"
#include "framework/WidgetManager.h"
#include "frontend/GameScreens.h"
#include "frontend/maps/ContinueGameMap.h"
#include "frontend/maps/MapTables.h"
#include "frontend/maps/NewAreaMap.h"
#include "frontend/maps/NewGameMap.h"
#include "frontend/menu/MainMenu.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "tests/app/RunGame.h"

namespace MossTest {
namespace {

using Moss::ScreenKind;

constexpr const char* kBrickTypes = "1\n0 0 100 1 0 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n";
// Levels count from 0: levels 0 to 6 make up area 0, and level 7 is both the first of area 1 and
// the last of the whole game here. The tests choose their starting levels by this.
constexpr int kLevels = 8;          // area 0 and the first level of area 1
constexpr int kButtonY = 528 + 16;  // the middle of a button (the test's pictures are 32 x 32)

// Builds a level text: the count n, one line for each brick, then a closing 0. The third number in
// a brick's line moves on by 50, so LevelOf(3) gives 100, 150 and 200.
std::string LevelOf(int n) {
  std::string text = std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i)
    text += "0 1 " + std::to_string(100 + 50 * i) + " 100 0 -1 0 -1 0 0\n";
  return text + "0\n";
}

// One step of a road: waits until ready (doing each meanwhile), then acts.
struct RoadStep {
  std::string name;
  // Asked again in every update until it holds, so it should only look and change nothing.
  std::function<bool(RunGame&)> ready;
  // Runs once, in the update in which ready first holds; may be null when arriving is all that
  // matters.
  std::function<void(RunGame&)> act;
  // Runs in every update while the step is current, before ready is asked, and so also in the
  // update that finishes the step.
  std::function<void(RunGame&)> each = nullptr;
};

// Each test sets the scene on disk, with SetUp's data files and perhaps a player from SavePlayer,
// and then hands Run a list of steps. Values are noted into the test's locals by the steps and
// compared after the game has ended.
class MapRoadsTest : public LoadingFolderTest {
 protected:
  void SetUp() override {
    LoadingFolderTest::SetUp();
    WriteWhole(folder / "data" / "bricks.tps", kBrickTypes);
    // Neighbouring levels differ in their number of bricks, so a brick count tells which one was
    // loaded: level 6 has 2 + 0 = 2 bricks, level 7 has 2 + 1 = 3.
    for (int level = 0; level < kLevels; ++level)
      WriteWhole(LevelFile(level), LevelOf(2 + level % 3));
    WriteWhole(folder / "data" / "story0.txt", "Hoot watched\nover the vale.\n");
    WriteWhole(folder / "data" / "story1.txt", "Break the bricks.\n");
    // A save left by an earlier run would give the menu a player, and the road of a new player
    // would never ask for a name.
    std::filesystem::remove(Moss::FindDataFolder().Path + "saved.bin");
  }
  // A saved player at a level.
  void SavePlayer(const char* name, int level) {
    // Writes through a roster of its own into the folder the game reads from, so it must be called
    // before Run boots the game.
    Moss::PlayerRoster before;
    before.SetDataFolder(Moss::FindDataFolder().Path);
    before.CreateProfiles();
    before.SetLevelCount(kLevels);
    before.SelectPlayer(before.CreatePlayer(name));
    before.SetLevel(level);
    ASSERT_TRUE(before.WriteSaveFile());
  }
  // Runs the game through the steps; returns the name of the step it got stuck at ("" when all
  // ran).
  std::string Run(RunGame& game, std::vector<RoadStep> steps) {
    // The factory has to be in place before Boot, so that the game builds the real screens from
    // the start.
    game.UseScreenFactory(std::make_unique<Moss::GameScreens>(game));
    game.closeAfter = 100000;
    size_t next = 0;
    // The hook refers to next and steps, which are locals of this function, so it is meant to run
    // only within game.Run() below. It finishes at most one step per update; the next step is
    // first asked in a later update, after the game has had time to act on the clicks.
    game.afterLoading = [&](int update) {
      if (next >= steps.size()) return;
      // The limit is for the whole road, not for one step. Closing the window ends the main loop
      // while next still points at the step that never became ready, and its name is then
      // returned.
      if (update > 20000) {
        game.OnWindowMessage({.Kind = Moss::AppMessageKind::Close});
        return;
      }
      RoadStep& step = steps[next];
      // Coming before ready, this still sees the state that ends the step; the story test needs
      // that to note its last phase.
      if (step.each) step.each(game);
      if (!step.ready(game)) return;
      if (step.act) step.act(game);
      // The last step closes the window itself, so a road that succeeds ends at once and does not
      // wait for a limit.
      if (++next == steps.size()) game.OnWindowMessage({.Kind = Moss::AppMessageKind::Close});
    };
    game.Boot();
    game.Run();
    return next < steps.size() ? steps[next].name : std::string();
  }

  static void ClickAt(RunGame& game, int x, int y) {
    game.WidgetManager()->DispatchMouseMove(x, y);
    game.WidgetManager()->DispatchMouseDown(x, y, 1);
    game.WidgetManager()->DispatchMouseUp(x, y, 1);
  }
  // Both halves count: the screen must have been made, and the curtain must have come to rest, so
  // that a step does not act in the middle of a change of screens.
  static bool ShownAtRest(RunGame& game, ScreenKind kind) {
    return game.ScreenOf(kind) != nullptr && game.GetFadeState() == Moss::kFadeIdle;
  }
  // A step that waits for a screen with its curtain open.
  static RoadStep On(const char* name, ScreenKind kind, std::function<void(RunGame&)> act) {
    // The kind is captured by value because the step outlives this call.
    return {name, [kind](RunGame& g) { return ShownAtRest(g, kind); }, std::move(act)};
  }
  static void ClickButton(RunGame& game, const Moss::Widget* button) {
    ASSERT_NE(button, nullptr);
    ClickAt(game, button->X() + button->Width() / 2, button->Y() + button->Height() / 2);
  }
  // The main menu's Play: a saved game goes on to the continue map, a new one to the new-game map.
  static RoadStep PlayOnTheMenu() {
    return On("the main menu", ScreenKind::MainMenu, [](RunGame& g) {
      auto* menu = dynamic_cast<Moss::MainMenu*>(g.ScreenOf(ScreenKind::MainMenu));
      ClickButton(g, menu->Button(Moss::MenuButton::Play));
    });
  }
  // Fits only a road without a saved player, since Play asks for a name only then. Character 13 is
  // Enter, which confirms the name.
  static RoadStep NameThePlayer() {
    return {"the new player's name",
            [](RunGame& g) { return g.FindDialog(Moss::DialogId::NewPlayer) != nullptr; },
            [](RunGame& g) {
              for (char c : std::string("ABBA")) g.WidgetManager()->DispatchKeyChar(c);
              g.WidgetManager()->DispatchKeyChar(13);
            }};
  }
  // Null while no board is on show. Steps made with On may use the result directly, as they have
  // waited for the board; the other steps test it first.
  static Moss::Board* BoardOf(RunGame& game) {
    return dynamic_cast<Moss::Board*>(game.ScreenOf(ScreenKind::Board));
  }
};

TEST_F(MapRoadsTest, ANewPlayerHearsTheStoryPicksHardAndPlaysTheFirstLevel) {
  // The clock is declared before the game that refers to it, so it is destroyed after the game.
  SteppedClock clock;
  RunGame game(clock);
  std::vector<int> phases;
  // These start at values the test does not expect, so a step that never ran cannot pass for a
  // right result.
  int level = -1, difficulty = -1, lives = -1;
  bool replay = true;
  const std::string stuck = Run(
      game, {
                PlayOnTheMenu(),
                NameThePlayer(),
                {"the story told",
                 [](RunGame& g) {
                   auto* map = dynamic_cast<Moss::NewGameMap*>(g.ScreenOf(ScreenKind::NewGameMap));
                   return map && map->Phase() == Moss::NewGameMap::StoryPhase::ChoiceShown;
                 },
                 [](RunGame& g) {
                   // Hard has to be chosen before Start Game is clicked; it shows up later as
                   // difficulty 2.
                   ClickAt(g, 620 + 8, 450 + 16);   // Hard
                   ClickAt(g, 620 + 16, kButtonY);  // Start Game
                 },
                 [&](RunGame& g) {
                   auto* map = dynamic_cast<Moss::NewGameMap*>(g.ScreenOf(ScreenKind::NewGameMap));
                   if (!map) return;
                   const int phase = static_cast<int>(map->Phase());
                   // Notes a phase only when it changes, since this runs in every update and a
                   // phase can last for many.
                   if (phases.empty() || phases.back() != phase) phases.push_back(phase);
                   if (map->Phase() == Moss::NewGameMap::StoryPhase::PageShown)
                     ClickAt(g, 620 + 16, kButtonY);
                 }},
                On("the first level", ScreenKind::Board,
                   [&](RunGame& g) {
                     level = g.Players().CurrentProfile().Level;
                     difficulty = g.Players().CurrentProfile().Difficulty;
                     lives = g.Players().GetLives();
                     replay = g.Players().IsReplayMode();
                   }),
            });
  EXPECT_EQ(stuck, "");
  // SetUp wrote two story files, and the run 0, 1, 2 comes twice before the choice.
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 0, 1, 2, 3, 5}));
  EXPECT_EQ(level, 0);
  EXPECT_EQ(difficulty, 2);
  EXPECT_EQ(lives, 2);
  EXPECT_FALSE(replay);
}

TEST_F(MapRoadsTest, AnAreasLastLevelLeadsToTheNewAreaMapAndOnToTheNextArea) {
  // Level 6 is the last of area 0, so winning it ends the area but not the game.
  SavePlayer("Ada", 6);
  SteppedClock clock;
  RunGame game(clock);
  int areaMapLevel = -1, boardLevel = -1, bricks = -1;
  bool steering = false;
  Moss::CursorKind cursor = Moss::CursorKind::Arrow;
  const std::string stuck =
      Run(game, {
                    PlayOnTheMenu(),
                    On("the continue map", ScreenKind::ContinueGameMap,
                       [](RunGame& g) { ClickAt(g, 620 + 16, kButtonY); }),
                    On("the area's last level", ScreenKind::Board,
                       [](RunGame& g) { BoardOf(g)->EndLevel(); }),
                    {"the area's banners",
                     [](RunGame& g) {
                       // The board is still the same screen here, so the step waits for its state
                       // and not for a new screen.
                       return BoardOf(g) && BoardOf(g)->State() == Moss::BoardState::AreaComplete;
                     },
                     [](RunGame& g) { ClickAt(g, 300, 300); }},
                    On("the new-area map", ScreenKind::NewAreaMap,
                       [&](RunGame& g) {
                         // Already 7 on the map: the player has moved on to the next area before
                         // Continue is clicked.
                         areaMapLevel = g.Players().CurrentProfile().Level;
                         ClickAt(g, 620 + 16, kButtonY);  // Continue
                       }),
                    On("the next area's first level", ScreenKind::Board,
                       [&](RunGame& g) {
                         boardLevel = g.Players().CurrentProfile().Level;
                         bricks = BoardOf(g)->World().BrickCount();
                         cursor = g.Cursors().CurrentCursor();
                         steering = static_cast<FakeDisplay*>(g.Window().Display())->relativeMouse;
                       }),
                });
  EXPECT_EQ(stuck, "");
  EXPECT_EQ(areaMapLevel, 7);
  EXPECT_EQ(boardLevel, 7);
  EXPECT_EQ(bricks, 2 + 7 % 3) << "level 8 of the fixture";
  EXPECT_EQ(cursor, Moss::CursorKind::None);
  EXPECT_TRUE(steering) << "the new board holds the pointer";
}

TEST_F(MapRoadsTest, ContinueShowsTheContinueMapAndPlaysOnAtTheSavedLevel) {
  SavePlayer("Ada", 3);
  SteppedClock clock;
  RunGame game(clock);
  int boardLevel = -1;
  const std::string stuck =
      Run(game, {
                    PlayOnTheMenu(),
                    On("the continue map", ScreenKind::ContinueGameMap,
                       [](RunGame& g) { ClickAt(g, 620 + 16, kButtonY); }),
                    On("the saved level", ScreenKind::Board,
                       [&](RunGame& g) { boardLevel = g.Players().CurrentProfile().Level; }),
                });
  EXPECT_EQ(stuck, "");
  EXPECT_EQ(boardLevel, 3);
}

TEST_F(MapRoadsTest, ReplayLevelPlaysAFinishedLevelInReplayModeAndComesBack) {
  SavePlayer("Ada", 3);
  SteppedClock clock;
  RunGame game(clock);
  int replayedLevel = -1, lives = -1, coins = -1, levelAfter = -1;
  bool replaying = false, replayAfter = true;
  // Entry 1 belongs to level 1, which a player at level 3 has already finished.
  const Moss::MapPlace dot = Moss::LevelMapPositions[1];
  const std::string stuck =
      Run(game, {
                    PlayOnTheMenu(),
                    On("the continue map", ScreenKind::ContinueGameMap,
                       [&](RunGame& g) {
                         // Both clicks go out in the same update, so the button must take effect
                         // at once for the second click to pick a level.
                         ClickAt(g, 220 + 16, kButtonY);  // Replay Level
                         ClickAt(g, dot.X, dot.Y + Moss::kOwlDrop);
                       }),
                    On("the replayed level", ScreenKind::Board,
                       [&](RunGame& g) {
                         // Everything is read before EndLevel, while the replay is still running.
                         replaying = g.Players().IsReplayMode();
                         replayedLevel = g.Players().CurrentProfile().Level;
                         lives = g.Players().GetLives();
                         coins = g.Players().GetCoins();
                         BoardOf(g)->EndLevel();  // won: a replay goes straight back
                       }),
                    On("back on the continue map", ScreenKind::ContinueGameMap,
                       [&](RunGame& g) {
                         replayAfter = g.Players().IsReplayMode();
                         levelAfter = g.Players().CurrentProfile().Level;
                       }),
                });
  EXPECT_EQ(stuck, "");
  EXPECT_TRUE(replaying);
  EXPECT_EQ(replayedLevel, 1);
  EXPECT_EQ(lives, 0);
  EXPECT_EQ(coins, 50);
  EXPECT_FALSE(replayAfter);
  // The replay ran at level 1, yet the profile is back at 3, the level SavePlayer wrote.
  EXPECT_EQ(levelAfter, 3) << "the player's own game is where it was";
}

// The last level won, the ending, the completed map and the hiscore screen, where the player
// quits: the finished game is not kept, so the next start offers a new game, not the last level
// again (which would bring the same game into the table twice).
TEST_F(MapRoadsTest, QuittingOnTheHiscoreScreenAfterTheLastLevelKeepsNoFinishedGame) {
  SavePlayer("Ada", kLevels - 1);
  // The first game lives inside this lambda, so it is destroyed before the save file is read
  // below.
  const std::string stuck = [this] {
    SteppedClock clock;
    RunGame game(clock);
    return Run(game, {
                         PlayOnTheMenu(),
                         On("the continue map", ScreenKind::ContinueGameMap,
                            [](RunGame& g) { ClickAt(g, 620 + 16, kButtonY); }),
                         On("the last level", ScreenKind::Board,
                            [](RunGame& g) { BoardOf(g)->EndLevel(); }),
                         // On through the ending and the completed map, then quit on the
                         // hiscore screen.
                         {"the hiscore screen",
                          [](RunGame& g) { return ShownAtRest(g, ScreenKind::Hiscore); }, nullptr,
                          [](RunGame& g) {
                            // The end banners take a click once they stand.
                            if (BoardOf(g) && BoardOf(g)->State() == Moss::BoardState::GameComplete)
                              ClickAt(g, 300, 300);
                            // One step covers the banners, the ending and the completed map:
                            // whichever of them is up gets its click, and the rest is waited out.
                            // With no act, Run closes the window on reaching the hiscore screen,
                            // and that is the quitting under test.
                            if (ShownAtRest(g, ScreenKind::GameCompletedMap))
                              ClickAt(g, 400, kButtonY);
                          }},
                     });
  }();
  EXPECT_EQ(stuck, "");

  Moss::PlayerRoster reread;
  reread.SetDataFolder(Moss::FindDataFolder().Path);
  reread.SetLevelCount(kLevels);
  ASSERT_TRUE(reread.ReadSaveFile());
  // The player stays on file by name; only the finished game is gone, with level 0 and no saved
  // level.
  EXPECT_EQ(std::string(Moss::NameText(reread.CurrentProfile().Name)), "Ada");
  EXPECT_EQ(reread.CurrentProfile().Level, 0);
  EXPECT_FALSE(reread.CurrentProfile().SavedLevel.HasLevel());

  SteppedClock clock;
  RunGame again(clock);
  // Play goes to the new-game map only at level 0 with nothing saved. Had level 7 been kept, the
  // continue map would come up instead and Run would return "the new-game map".
  EXPECT_EQ(Run(again, {PlayOnTheMenu(), On("the new-game map", ScreenKind::NewGameMap, nullptr)}),
            "");
}

}  // namespace
}  // namespace MossTest
