// The in-game menu over a real board: Escape opens it (and a held Escape's repeats neither close
// nor reopen it), its layout, and where each choice leaves the board.
#include "framework/ButtonWidget.h"
#include "framework/VirtualKeys.h"
#include "frontend/dialogs/IGMenuDialog.h"
#include "tests/frontend/BoardOnShow.h"

namespace MossTest {
namespace {

using Moss::DialogId;
using Choice = Moss::IGMenuDialog::Choice;
constexpr int kEscape = 27;

class InGameMenuTest : public BoardOnShowTest {
 protected:
  // Escape as the keyboard sends it: a key-down, then its character.
  void PressEscape() {
    Widgets().DispatchKeyDown(Moss::VK_ESCAPE);
    Type(kEscape);
  }
  void ReleaseEscape() { Widgets().DispatchKeyUp(Moss::VK_ESCAPE); }
  Moss::Dialog* Menu() { return game.FindDialog(DialogId::IngameMenu); }
  Moss::ButtonWidget& MenuButton(Choice choice) {
    return *static_cast<Moss::ButtonWidget*>(After(Menu(), 1 + static_cast<int>(choice)));
  }
};

TEST_F(InGameMenuTest, EscapeOpensTheMenuOverThePausedBoardWithItsButtonsLaidOut) {
  ShowBoard();
  PressEscape();
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->Bounds(), Moss::Rect(168, 104, 354, 426));
  EXPECT_EQ(Menu()->DrawPriority(), 1);
  EXPECT_EQ(Widgets().FocusWidget(), Menu());
  EXPECT_EQ(board->Pause().PauseDepth(), 1);
  // 240 x 56 for the first two, 170 x 48 below, each centred: 80 from the top, then 10, 20, 5, 5.
  struct Row {
    Choice choice;
    const char* label;
    Moss::Rect bounds;
  } rows[] = {
      {Choice::Resume, "Resume Game", {225, 184, 240, 56}},
      {Choice::Leave, "Save and Exit", {225, 250, 240, 56}},
      {Choice::Options, "Options", {260, 326, 170, 48}},
      {Choice::Help, "Help", {260, 379, 170, 48}},
      {Choice::Credits, "Credits", {260, 432, 170, 48}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(MenuButton(row.choice).Label(), row.label);
    EXPECT_EQ(MenuButton(row.choice).Bounds(), row.bounds);
  }
}

TEST_F(InGameMenuTest, AReplayedLevelIsLeftByExitLevel) {
  game.Players().SetReplayMode(true, 0);
  ShowBoard();
  PressEscape();
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(MenuButton(Choice::Leave).Label(), "Exit Level");
}

// Every choice closes the menu first (the press sound before it); only Options keeps the board
// paused, under a dialog that resumes it itself.
TEST_F(InGameMenuTest, EachChoiceClosesTheMenuAndResumesTheBoardOrLeavesItToTheNextDialog) {
  struct Case {
    Choice choice;
    bool replay;
    int pauseDepth;  // after the click
    DialogId open;   // the dialog on top then, or the menu's number for none
    int fade;        // the curtain: 0 still open, 2 closing
    Moss::BoardState state;
  } cases[] = {
      {Choice::Resume, false, 0, DialogId::IngameMenu, 0, Moss::BoardState::Intro},
      {Choice::Leave, false, 0, DialogId::IngameMenu, 2, Moss::BoardState::Intro},
      {Choice::Leave, true, 0, DialogId::IngameMenu, 2, Moss::BoardState::LeavingReplay},
      {Choice::Options, false, 1, DialogId::Options, 0, Moss::BoardState::Intro},
      {Choice::Help, false, 1, DialogId::Help, 0, Moss::BoardState::Intro},
      {Choice::Credits, false, 1, DialogId::Credits, 0, Moss::BoardState::Intro},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice) + (c.replay ? 10 : 0));
    game.Players().SetReplayMode(c.replay, 0);
    ShowBoard();
    PressEscape();
    ReleaseEscape();
    ASSERT_NE(Menu(), nullptr);
    game.log.clear();
    Click(MenuButton(c.choice));
    ASSERT_FALSE(game.log.empty());
    EXPECT_EQ(game.log[0], "sound button pan 0");
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(board->Pause().PauseDepth(), c.pauseDepth);
    EXPECT_EQ(game.GetFadeState(), c.fade);
    EXPECT_EQ(board->State(), c.state);
    if (c.open == DialogId::IngameMenu) {
      EXPECT_EQ(game.DialogCount(), 0);
      EXPECT_EQ(Widgets().FocusWidget(), board);
    } else {
      Moss::Dialog* next = game.FindDialog(c.open);
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(Widgets().FocusWidget(), next);
      EXPECT_EQ(next->DrawPriority(), 1);
      // The next dialog closes and resumes the game, not the menu: the options on Escape, the
      // help and the credits (which have no keys) by their Close, the last button they add.
      if (c.choice == Choice::Options) {
        Type(kEscape);
      } else {
        Moss::Widget* close = After(next, 1);
        while (After(close, 1)) close = After(close, 1);
        Click(*close);
      }
      EXPECT_EQ(game.DialogCount(), 0);
      EXPECT_EQ(board->Pause().PauseDepth(), 0);
      EXPECT_EQ(Widgets().FocusWidget(), board);
    }
    game.RunDeferredDeletes();
  }
}

TEST_F(InGameMenuTest, AHeldEscapeNeitherClosesNorReopensTheMenu) {
  ShowBoard();
  PressEscape();
  ASSERT_NE(Menu(), nullptr);
  for (int i = 0; i < 3; ++i) PressEscape();  // the key's repeats
  EXPECT_NE(Menu(), nullptr) << "the repeats of the opening press";
  ReleaseEscape();

  PressEscape();
  EXPECT_EQ(Menu(), nullptr) << "a new press closes it";
  EXPECT_EQ(board->Pause().PauseDepth(), 0);
  EXPECT_EQ(Widgets().FocusWidget(), board);
  for (int i = 0; i < 3; ++i) PressEscape();
  EXPECT_EQ(Menu(), nullptr) << "the repeats of the closing press reach the board";
  EXPECT_EQ(board->Pause().PauseDepth(), 0);
  ReleaseEscape();

  PressEscape();
  EXPECT_NE(Menu(), nullptr) << "and a new press opens it again";
  game.RunDeferredDeletes();
}

}  // namespace
}  // namespace MossTest
