// The help dialog: its buttons, leafing both ways round the five pages, the first page's
// animation (which stands still on the other pages) and Close back to where it was opened.
#include "framework/ButtonWidget.h"
#include "frontend/dialogs/HelpDialog.h"
#include "tests/frontend/DialogFixture.h"

namespace MossTest {
namespace {

using Moss::HelpDialog;
using Strings = std::vector<std::string>;

class HelpDialogTest : public DialogTest {
 protected:
  // The screen goes up first under the name "Screen", which the log lines of the Close test carry;
  // the flag picks both the screen's kind and the way the dialog is opened.
  HelpDialog* Open(bool fromMainMenu = true) {
    ShowScreen(fromMainMenu ? Moss::ScreenKind::MainMenu : Moss::ScreenKind::Board, "Screen");
    auto* dialog = dynamic_cast<HelpDialog*>(Moss::OpenHelpDialog(game, fromMainMenu));
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  // Buttons are found by their position after the dialog in the widget order, 1 Back, 2 Next, 3
  // Close, so a widget added before them would shift every number used below.
  Moss::ButtonWidget& Button(HelpDialog* dialog, int n) {
    return *dynamic_cast<Moss::ButtonWidget*>(After(dialog, n));
  }
};

TEST_F(HelpDialogTest, ItsButtonsStandRaisedAlongTheBottom) {
  HelpDialog* dialog = Open();
  EXPECT_EQ(dialog->Bounds(), Moss::Rect(134, 30, 532, 540));
  struct Expected {
    int id;
    const char* label;
    Moss::Rect place;
  } expected[] = {{HelpDialog::kBack, "Back", {182, 494, 120, 40}},
                  {HelpDialog::kNext, "Next", {494, 494, 120, 40}},
                  {HelpDialog::kClose, "Close", {340, 494, 120, 40}}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].label);
    EXPECT_EQ(Button(dialog, i + 1).Id(), expected[i].id);
    EXPECT_EQ(Button(dialog, i + 1).Label(), expected[i].label);
    EXPECT_EQ(Button(dialog, i + 1).Bounds(), expected[i].place);
  }
}

TEST_F(HelpDialogTest, NextAndBackWrapAroundTheFivePages) {
  struct Case {
    const char* clicks;  // n Next, b Back
    // From page 0, "bb" goes to 4 and then 3, while "nnb" goes 1, 2 and back to 1.
    int page;
  } cases[] = {{"", 0}, {"n", 1}, {"nnnn", 4}, {"nnnnn", 0}, {"b", 4}, {"bb", 3}, {"nnb", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    HelpDialog* dialog = Open();
    for (const char* k = c.clicks; *k; ++k) Click(Button(dialog, *k == 'n' ? 2 : 1));
    EXPECT_EQ(dialog->Page(), c.page);
    Draw();
    Click(Button(dialog, 3));
    // Each round ends with its dialog closed and freed, so the next starts on page 0 and the old
    // pointer must not be used again.
    game.RunDeferredDeletes();
  }
}

TEST_F(HelpDialogTest, TheBatAndBrickMoveEveryQuarterSecondOnlyOnTheFirstPage) {
  HelpDialog* dialog = Open();
  // One tick short of the first step, which comes when the counter reaches 25.
  for (int i = 0; i < 24; ++i) game.TickWidgets();
  EXPECT_EQ(dialog->BatStep(), 0);
  game.TickWidgets();
  EXPECT_EQ(dialog->AnimationCounter(), 25);
  EXPECT_EQ(dialog->BatStep(), 1);
  EXPECT_EQ(dialog->BrickStep(), 1);
  for (int i = 0; i < 10; ++i) game.TickWidgets();

  Click(Button(dialog, 2));  // page 2 of 5
  for (int i = 0; i < 500; ++i) game.TickWidgets();
  EXPECT_EQ(dialog->AnimationCounter(), 35) << "the other pages stand still";
  // 500 ticks would be 20 steps: a moving bat would stand at 1 + 20 = 21, which is 3 in its cycle.
  EXPECT_EQ(dialog->BatStep(), 1);

  Click(Button(dialog, 1));  // back to the first page: it goes on from where it stood
  for (int i = 0; i < 15; ++i) game.TickWidgets();
  EXPECT_EQ(dialog->AnimationCounter(), 50);
  EXPECT_EQ(dialog->BatStep(), 2);
  // The counter runs round 100; the bat's cycle is 18 steps, the brick's 9.
  for (int i = 0; i < 25 * 16; ++i) game.TickWidgets();
  // 400 ticks are four rounds of the counter and 16 steps; from step 2 that makes 18, one full
  // cycle for the bat and two for the brick.
  EXPECT_EQ(dialog->AnimationCounter(), 50);
  EXPECT_EQ(dialog->BatStep(), 0);
  EXPECT_EQ(dialog->BrickStep(), 0);
}

TEST_F(HelpDialogTest, CloseResumesWhereTheHelpWasOpened) {
  struct Case {
    bool fromMainMenu;
    Moss::Rect place;
    int priority;
    Strings answer;
  } cases[] = {
      {true, {134, 30, 532, 540}, 5, {"sound button pan 0", "focus Screen", "unfreeze Screen"}},
      {false, {70, 30, 532, 540}, 1, {"sound button pan 0", "focus Screen", "resume Screen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromMainMenu ? "from the main menu" : "from the board");
    HelpDialog* dialog = Open(c.fromMainMenu);
    EXPECT_EQ(dialog->Bounds(), c.place);
    EXPECT_EQ(dialog->DrawPriority(), c.priority);
    EXPECT_EQ(game.FindDialog(Moss::DialogId::Help), dialog);
    Click(Button(dialog, 3));
    // The whole log is compared, so the order counts and an extra entry fails too.
    EXPECT_EQ(game.log, c.answer);
    // The dialog is already off the list here, before the deferred deletes run.
    EXPECT_EQ(game.DialogCount(), 0);
    game.RunDeferredDeletes();
  }
}

}  // namespace
}  // namespace MossTest
