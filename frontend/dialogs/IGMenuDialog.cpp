#include "frontend/dialogs/IGMenuDialog.h"

#include "app/GameApp.h"
#include "app/assets/DialogImages.h"
#include "app/frame/DebugOutput.h"
#include "framework/ButtonWidget.h"
#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"
#include "frontend/dialogs/CreditsDialog.h"
#include "frontend/dialogs/HelpDialog.h"
#include "frontend/dialogs/IGOptionsDialog.h"
#include "game/Board.h"

namespace Moss {
namespace {

constexpr GameDialog::Insets kInsets{23, 14, 23, 20};
constexpr int kEscape = 27;

// The buttons top to bottom, each centred, with the gap above it (the first from the top edge).
struct MenuButton {
  IGMenuDialog::Choice Id;
  ButtonPictures Pictures;
  const char* Label;  // null: chosen by whether the level is a replay
  int GapAbove;
};
constexpr MenuButton kMenuButtons[] = {
    {IGMenuDialog::Choice::Resume, ButtonPictures::Big, "Resume Game", 80},
    {IGMenuDialog::Choice::Leave, ButtonPictures::Big, nullptr, 10},
    {IGMenuDialog::Choice::Options, ButtonPictures::Plain, "Options", 20},
    {IGMenuDialog::Choice::Help, ButtonPictures::Plain, "Help", 5},
    {IGMenuDialog::Choice::Credits, ButtonPictures::Plain, "Credits", 5},
};

// The help and credits dialogs over the board; should one not open, the game goes on.
Dialog* OpenHelpOverBoard(GameApp& app) { return OpenHelpDialog(app, false); }
Dialog* OpenCreditsOverBoard(GameApp& app) { return OpenCreditsDialog(app, false); }

}  // namespace

Dialog* IGMenuDialog::Open(GameApp& app, Board& board) {
  return OpenDialog(app, std::make_unique<IGMenuDialog>(app, board, board.IsReplayMode()),
                    kOpening);
}

IGMenuDialog::IGMenuDialog(GameApp& app, Board& board, bool replaying)
    : GameDialog(app, DialogAssetsOf(app).Look.Dialog, DialogId::IngameMenu, kInsets),
      mBoard(board) {
  for (const MenuButton& row : kMenuButtons) {
    const char* label = row.Label ? row.Label : replaying ? "Exit Level" : "Save and Exit";
    mButtons[static_cast<int>(row.Id)] =
        &AddTextButton(static_cast<int>(row.Id), label, row.Pictures);
  }
}

IGMenuDialog::~IGMenuDialog() { DebugOutput("Destroying the nice dialog\n"); }

void IGMenuDialog::Place(int x, int y, int width, int height) {
  GameDialog::Place(x, y, width, height);
  int top = y;
  for (const MenuButton& row : kMenuButtons) {
    ButtonWidget& button = *mButtons[static_cast<int>(row.Id)];
    const int bw = button.Width(), bh = button.Height();
    button.Place(x + width / 2 - bw / 2, top + row.GapAbove, bw, bh);
    top = button.Y() + bh;
  }
}

void IGMenuDialog::Render(Graphics& g) {
  Dialog::Render(g);
  DrawTitle(g, "Menu", TitleForm::InBand);
}

void IGMenuDialog::OnButtonClicked(int id) {
  if (id < 0 || id >= static_cast<int>(std::size(kMenuButtons))) return;
  if (!Close()) return;
  GameApp& app = App();
  switch (static_cast<Choice>(id)) {
    case Choice::Resume: app.ResumeBoard(); return;
    case Choice::Leave:
      app.ResumeBoard();
      // The board decides what leaving means: a replay goes back to its map, a game is saved.
      if (app.ScreenOf(ScreenKind::Board) == &mBoard) mBoard.LeaveBoard();
      return;
    case Choice::Options: IGOptionsDialog::Open(app, OptionsFrom::Board); return;
    case Choice::Help:
      if (!OpenHelpOverBoard(app)) app.ResumeBoard();
      return;
    case Choice::Credits:
      if (!OpenCreditsOverBoard(app)) app.ResumeBoard();
      return;
  }
}

void IGMenuDialog::OnKeyTyped(int character) {
  if (character != kEscape) return;
  // The repeats of the Escape that opened the menu must not close it again at once.
  if (Manager() && Manager()->IsKeyRepeating(VK_ESCAPE)) return;
  if (Close()) App().ResumeBoard();
}

}  // namespace Moss
