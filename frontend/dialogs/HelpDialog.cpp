/*
 * Shows the help pages as pictures and animates the first one. The buttons change mPage, which
 * selects the picture and decides whether Tick advances the animation and Render draws its cels.
 * mFromMainMenu, fixed at construction, settles whether a veil may be drawn and what
 * ResumeAfterDialog resumes on closing.
 */
#include "frontend/dialogs/HelpDialog.h"

#include <string>

#include "app/GameApp.h"
#include "app/assets/DialogImages.h"
#include "framework/ButtonWidget.h"
#include "framework/Graphics.h"

namespace Moss {
namespace {

constexpr GameDialog::Insets kInsets{48, 14, 52, 20};
constexpr int kPageX = 38, kPageY = 84;
constexpr int kBatX = 305, kBatY = 128, kBatRows = 10;
constexpr int kBrickX = 403, kBrickY = 313, kBrickColumns = 5;
constexpr int kPageNumberRight = 480, kPageNumberBaseline = 84;
constexpr Color kPageNumberColor(200, 180, 150);
// The first page's animation steps once every quarter of a second.
constexpr int kCounterCycle = 100, kUpdatesPerStep = 25;
// Each entry is a cel index and must stay within the grids set in the constructor: 0 to 9 for the
// bat, 0 to 4 for the brick. Both tables advance together, so the bat's 18 steps span two rounds
// of the brick's 9.
constexpr int kHelpBatCels[] = {0, 0, 0, 1, 2, 3, 0, 0, 0, 4, 5, 6, 0, 0, 0, 7, 8, 9};
constexpr int kHelpBrickCels[] = {0, 0, 0, 1, 2, 3, 4, 4, 4};
constexpr int kBatSteps = static_cast<int>(std::size(kHelpBatCels));
constexpr int kBrickSteps = static_cast<int>(std::size(kHelpBrickCels));

}  // namespace

HelpDialog::HelpDialog(GameApp& app, bool fromMainMenu)
    : GameDialog(app, DialogAssetsOf(app).Look.HugeDialog, DialogId::Help, kInsets),
      mBack(AddTextButton(kBack, "Back")),
      mNext(AddTextButton(kNext, "Next")),
      mClose(AddTextButton(kClose, "Close")),
      mBat(app.LoadPicture("data/help_bat")),
      mBrick(app.LoadPicture("data/help_brick")),
      mFromMainMenu(fromMainMenu) {
  for (int page = 0; page < kPageCount; ++page) {
    mPages[page].reset(app.LoadPicture("data/help" + std::to_string(page)));
  }
  if (mBat) mBat->SetCelGrid(1, kBatRows);
  if (mBrick) mBrick->SetCelGrid(kBrickColumns, 1);
}

void HelpDialog::Tick() {
  GameDialog::Tick();
  // Only the first page moves; the others leave the animation where it stood.
  if (mPage != 0) return;
  // The counter runs from 0 to 99 and a step falls at 0, 25, 50 and 75. The cycle must stay a
  // multiple of kUpdatesPerStep, or the step at the wrap would come at an uneven distance.
  mCounter = (mCounter + 1) % kCounterCycle;
  if (mCounter % kUpdatesPerStep != 0) return;
  mBatStep = (mBatStep + 1) % kBatSteps;
  mBrickStep = (mBrickStep + 1) % kBrickSteps;
  RequestRepaint();
}

void HelpDialog::Render(Graphics& g) {
  if (mFromMainMenu && App().IsAccelerated3D()) DrawVeil(g);
  Dialog::Render(g);
  if (const DDImage* page = mPages[mPage].get()) g.BlitAt(page, kPageX, kPageY);
  if (mPage == 0) {
    if (mBat) g.BlitFrameByIndex(mBat.get(), kBatX, kBatY, kHelpBatCels[mBatStep]);
    if (mBrick) g.BlitFrameByIndex(mBrick.get(), kBrickX, kBrickY, kHelpBrickCels[mBrickStep]);
  }
  DrawTitle(g, "Brindlemoss Help", TitleForm::Centred);
  g.UseFont(Assets().TextFont);
  g.UsePenColor(kPageNumberColor);
  const std::string number =
      "Page " + std::to_string(mPage + 1) + " of " + std::to_string(kPageCount);
  PrintAligned(g, number, kPageNumberRight, kPageNumberBaseline, -1, kJustifyRight);
  g.UsePenColor(Color::White());
}

void HelpDialog::Place(int x, int y, int width, int height) {
  // PlaceButton works from the dialog's rectangle, so the new one has to be set before the buttons
  // are placed.
  GameDialog::Place(x, y, width, height);
  PlaceButton(mBack, ButtonSpot::BottomLeft, true);
  PlaceButton(mNext, ButtonSpot::BottomRight, true);
  PlaceButton(mClose, ButtonSpot::BottomCentre, true);
}

void HelpDialog::OnButtonClicked(int id) {
  switch (id) {
    case kNext:
      mPage = (mPage + 1) % kPageCount;
      RequestRepaint();
      break;
    case kBack:
      // Adding kPageCount - 1 steps back without a negative remainder: from page 0, (0 + 5 - 1) %
      // 5 = 4, the last page.
      mPage = (mPage + kPageCount - 1) % kPageCount;
      RequestRepaint();
      break;
    case kClose:
      if (!Close()) return;
      ResumeAfterDialog(App(), mFromMainMenu);
      break;
    default: break;
  }
}

Dialog* OpenHelpDialog(GameApp& app, bool fromMainMenu) {
  return OpenDialog(app, std::make_unique<HelpDialog>(app, fromMainMenu),
                    fromMainMenu ? HelpDialog::kFromMainMenu : HelpDialog::kFromGame);
}

}  // namespace Moss
