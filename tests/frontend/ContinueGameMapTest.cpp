// The continue map: its buttons, the level-select view and the roads out of it.
#include <gtest/gtest.h>

#include "app/players/Profile.h"
#include "framework/ButtonWidget.h"
#include "frontend/maps/ContinueGameMap.h"
#include "frontend/maps/MapTables.h"
#include "tests/frontend/MapFixture.h"

namespace MossTest {
namespace {

using Moss::ContinueGameMap;
using Id = ContinueGameMap::ButtonId;

// Each test makes its map through ShowAtLevel, so the profile holds the level before the map is
// built from it.
class ContinueMapTest : public MapTest {
 protected:
  // The level is the first one not finished yet, so at 5 the levels 0 to 4 can be replayed and at
  // 0 none can. Stepping until the opening curtain rests lets the clicks that follow reach the
  // map's buttons.
  ContinueGameMap& ShowAtLevel(int level) {
    Player().Level = level;
    ContinueGameMap& map = Show<ContinueGameMap>(Moss::ScreenKind::ContinueGameMap);
    StepUntilCurtainRests();
    return map;
  }
  // The screen place of a level's dot.
  static std::pair<int, int> Dot(int level) {
    // The table's y lacks the drop that the map adds on screen, so a pointer place taken straight
    // from the table would miss the dot by that much.
    const Moss::MapPlace place = Moss::LevelMapPositions[level];
    return {place.X, place.Y + Moss::kOwlDrop};
  }
};

// Covers both sides of the replay rule: level 0 has nothing to replay, level 5 has.
TEST_F(ContinueMapTest, ButtonsAreMadeInTheirOrderAndReplayNeedsAFinishedLevel) {
  for (int level : {0, 5}) {
    SCOPED_TRACE(level);
    ContinueGameMap& map = ShowAtLevel(level);
    const std::vector<Moss::Widget*> children = ChildrenFrom(&map);
    ASSERT_EQ(children.size(), 6u);
    std::vector<int> ids;
    // The first entry is the map itself, so the buttons start at 1; the size check above keeps the
    // cast to the five widgets expected there.
    for (size_t i = 1; i < children.size(); ++i)
      ids.push_back(static_cast<Moss::ButtonWidget*>(children[i])->Id());
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 2, 3, 5}));
    const Moss::ButtonWidget& replay = map.Button(Id::ReplayLevel);
    // The button is both hidden and disabled when no level is finished, so the two states are
    // checked apart.
    EXPECT_EQ(replay.IsVisible(), level > 0);
    EXPECT_EQ(replay.IsDisabled(), level == 0);
    EXPECT_FALSE(map.Button(Id::Back).IsVisible());
    EXPECT_TRUE(map.Button(Id::Back).IsDisabled());
    EXPECT_EQ(map.Button(Id::NewGame).X(), 432);
    EXPECT_EQ(map.Button(Id::Continue).Y(), 528);
  }
}

TEST_F(ContinueMapTest, LeavingDisablesAllFiveAndHearsNothingMore) {
  ContinueGameMap& map = ShowAtLevel(5);
  Click(map.Button(Id::ReplayLevel));
  Step(70);  // Back has faded in
  ASSERT_TRUE(map.InSelectView());
  // At level 5 the select view opens with level 4 picked, so a click on that dot starts the replay
  // at once.
  const auto [x, y] = Dot(4);
  ClickAt(x, y);  // the replay is on its way
  ASSERT_TRUE(map.Leaving());
  for (Id id : {Id::MainMenu, Id::NewGame, Id::Continue, Id::ReplayLevel, Id::Back}) {
    EXPECT_TRUE(map.Button(id).IsDisabled()) << static_cast<int>(id);
  }
  // The handler is called directly because a click on a disabled button would not get this far;
  // the map itself has to refuse while it is leaving.
  map.OnButtonClicked(static_cast<int>(Id::Back));
  EXPECT_TRUE(map.InSelectView()) << "Back cannot leave the view under the closing curtain";
  map.AfterNewGameQuestion(true);
  EXPECT_EQ(game.Fade().Code(), Moss::ScreenExitCode::Replay) << "a late answer changes no road";
  // Level 2 is finished and its dot would be picked in an open view, so a pick still at 4 shows
  // that pointer moves are ignored too.
  const auto [x2, y2] = Dot(2);
  MoveTo(x2, y2);
  EXPECT_EQ(map.SelectedLevel(), 4);
}

TEST_F(ContinueMapTest, ContinueHidesTheCursorUntilTheScreenIsGoneWhereverThePointerGoes) {
  ContinueGameMap& map = ShowAtLevel(5);
  Click(map.Button(Id::Continue));  // released over a button now disabled: the arrow comes back
  ASSERT_TRUE(map.Leaving());
  Step(1);
  EXPECT_EQ(game.Cursors().CurrentCursor(), Moss::CursorKind::None);
  for (auto [x, y] : {std::pair{400, 300}, std::pair{640, 540}, std::pair{100, 540}}) {
    MoveTo(x, y);  // off the button, back over it, over another disabled one
    Step(1);       // the update before the next frame
    EXPECT_EQ(game.Cursors().CurrentCursor(), Moss::CursorKind::None) << x << "," << y;
  }
}

// The reach is six pixels on each axis, not a circle: six left and six below is about 8.5 away and
// still picks level 2. With several dots in reach the nearest wins, and where the distances are
// equal the lower level does.
TEST_F(ContinueMapTest, TheNearestDotWithinSixPixelsIsPickedAndTheLowerLevelWinsATie) {
  struct Case {
    const char* name;
    int x, y;
    int selected;
  } cases[] = {
      {"on level 2's dot", Dot(2).first, Dot(2).second, 2},
      {"six to the right", Dot(2).first + 6, Dot(2).second, 2},
      {"six below and six left", Dot(2).first - 6, Dot(2).second + 6, 2},
      {"seven to the right: nothing near, the pick stays", Dot(2).first + 7, Dot(2).second, 69},
      {"seven above", Dot(2).first, Dot(2).second - 7, 69},
      {"between 65 and 66, six from each", 312, 369, 65},
      {"between 113 and 114, six from each", 633, 184, 113},
      {"nearer 66", 312, 371, 66},
      {"a level not finished yet is no dot", Dot(70).first, Dot(70).second, 69},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the case whose name starts with "a level" plays at level 70, where 69 is the last
    // finished level. At 120 level 70 would be a proper dot and get picked, so renaming that case
    // changes what it tests.
    const bool shortGame = std::string(c.name).rfind("a level", 0) == 0;
    ContinueGameMap& map = ShowAtLevel(shortGame ? 70 : 120);
    Click(map.Button(Id::ReplayLevel));
    // At level 120 the view opens on another pick, so the pointer goes to 69 first; the cases with
    // nothing near then expect exactly this 69 to stay.
    MoveTo(Dot(69).first, Dot(69).second);  // a start away from the dots tried
    ASSERT_EQ(map.SelectedLevel(), 69);
    MoveTo(c.x, c.y);
    EXPECT_EQ(map.SelectedLevel(), c.selected);
  }
}

TEST_F(ContinueMapTest, ReplayLevelPicksTheLastFinishedLevelAndBackReturns) {
  ContinueGameMap& map = ShowAtLevel(5);
  Click(map.Button(Id::ReplayLevel));
  EXPECT_TRUE(map.InSelectView());
  EXPECT_EQ(map.SelectedLevel(), 4);
  EXPECT_TRUE(map.Button(Id::Continue).IsDisabled());
  EXPECT_FALSE(map.Button(Id::Back).IsDisabled());
  // The two fades run one after the other, 64 updates each: the panel reaches 0 while the select
  // texts are still at 0, and the next 64 bring the texts to 255.
  Step(64);
  EXPECT_EQ(map.PanelAlpha(), 0);
  EXPECT_EQ(map.SelectTextAlpha(), 0) << "the panel goes first, then the select texts come";
  Step(64);
  EXPECT_EQ(map.SelectTextAlpha(), 255);
  EXPECT_FALSE(map.Button(Id::Continue).IsVisible()) << "faded out and hidden";
  // No update runs between this click and the checks, so Continue must be visible and enabled
  // again at once, although hiding it took a whole fade.
  Click(map.Button(Id::Back));
  EXPECT_FALSE(map.InSelectView());
  EXPECT_FALSE(map.Button(Id::Continue).IsDisabled());
  EXPECT_TRUE(map.Button(Id::Continue).IsVisible());
  EXPECT_TRUE(map.Button(Id::Back).IsDisabled());
}

// The click reaches further than the pick: 24 pixels still count, 25 do not. At 24 the pointer is
// outside the six-pixel pick, so the replay relies on level 2 having stayed picked since the view
// opened.
TEST_F(ContinueMapTest, AClickWithin24PixelsOfThePickedDotReplaysItInReplayModeBeforeTheBoard) {
  struct Case {
    int dx, dy;
    bool replays;
  } cases[] = {{0, 0, true}, {24, 0, true}, {0, -24, true}, {25, 0, false}, {0, 25, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    ContinueGameMap& map = ShowAtLevel(3);
    Click(map.Button(Id::ReplayLevel));
    const auto [x, y] = Dot(2);
    ClickAt(x + c.dx, y + c.dy);  // no other dot lies so near: the pick stays on level 2
    ASSERT_EQ(map.SelectedLevel(), 2);
    EXPECT_EQ(map.Leaving(), c.replays);
    if (!c.replays) continue;
    bool replayAtBoard = false;
    int levelAtBoard = -1;
    // The state is read while the next screen is being made. A check after the curtain could not
    // tell whether replay mode was set before the board or only after it.
    screens->onCreate = [&] {
      replayAtBoard = game.Players().IsReplayMode();
      levelAtBoard = game.Players().CurrentProfile().Level;
    };
    StepUntilCurtainRests();
    EXPECT_EQ(Made(), (std::vector<std::string>{"Board"}));
    EXPECT_TRUE(replayAtBoard);
    EXPECT_EQ(levelAtBoard, 2);
    // In replay mode the current profile gives level 2, while the player's record still holds the
    // 3 set at the start.
    EXPECT_EQ(Player().Level, 3) << "the player's own record is untouched";
  }
}

// The answers are handed straight to the application, as the question dialog would do. The score
// is set to 5000 first so that the final 0 proves a reset.
TEST_F(ContinueMapTest, ANewGameKeepsThePlayersNameAndStartsAfresh) {
  ContinueGameMap& map = ShowAtLevel(12);
  Player().Score = 5000;
  Click(map.Button(Id::NewGame));
  EXPECT_TRUE(map.Dimmed());
  game.NewGameDialogDone(false);
  EXPECT_FALSE(map.Dimmed());
  EXPECT_FALSE(map.Leaving()) << "no only lifts the veil";
  Click(map.Button(Id::NewGame));
  game.NewGameDialogDone(true);
  EXPECT_TRUE(map.Leaving());
  StepUntilCurtainRests();
  EXPECT_EQ(Made(), (std::vector<std::string>{"NewGameMap"}));
  EXPECT_EQ(Moss::NameText(Player().Name), "Ada");
  EXPECT_EQ(Player().Level, 0);
  EXPECT_EQ(Player().Score, 0);
}

// Replay mode is on at level 3 before the map is made, so making the map has to end it; otherwise
// the current profile would not show level 20, and Continue would open the board in replay mode.
TEST_F(ContinueMapTest, AMapTurnsReplayModeOffAndShowsThePlayersOwnGame) {
  Player().Level = 20;
  game.Players().SetReplayMode(true, 3);
  ContinueGameMap& map = ShowAtLevel(20);
  EXPECT_FALSE(game.Players().IsReplayMode());
  EXPECT_EQ(game.Players().CurrentProfile().Level, 20);
  Click(map.Button(Id::Continue));
  StepUntilCurtainRests();
  EXPECT_EQ(Made(), (std::vector<std::string>{"Board"}));
  EXPECT_FALSE(game.Players().IsReplayMode());
}

}  // namespace
}  // namespace MossTest
