/*
 * Scrolls the parsed credits upwards through a clipped window inside a dialog. Tick moves the
 * scroll position and asks for a repaint, and Render lays the lines out from that position by
 * adding up their heights. Closing resumes the main menu or the board, depending on where the
 * dialog was opened.
 */
#include "frontend/dialogs/CreditsDialog.h"

#include "app/GameApp.h"
#include "app/assets/DialogImages.h"
#include "framework/ButtonWidget.h"
#include "framework/Graphics.h"

namespace Moss {
namespace {

constexpr GameDialog::Insets kInsets{48, 14, 52, 20};
constexpr Rect kTextWindow(35, 76, 274, 250);
constexpr int kTextCentreX = 171;
constexpr int kTopFadeX = 26, kTopFadeY = 68;
constexpr int kBottomFadeX = 26, kBottomFadeY = 290;
constexpr Color kHeadingColor(255, 200, 100);
// How far past the window a baseline may stand and still put pixels into it.
constexpr int kLineReach = 40;

}  // namespace

CreditsDialog::CreditsDialog(GameApp& app, bool fromMainMenu, const std::string& path)
    : GameDialog(app, DialogAssetsOf(app).Look.Dialog, DialogId::Credits, kInsets),
      mClose(AddTextButton(kClose, "Close")),
      mTopFade(app.LoadPicture("data/credits_topfade")),
      mBottomFade(app.LoadPicture("data/credits_bottomfade")),
      mCredits(LoadCredits(path)),
      mFromMainMenu(fromMainMenu) {}

void CreditsDialog::Tick() {
  GameDialog::Tick();
  mToggle = 1 - mToggle;
  // The first update sets mToggle to 1 and stops here, the second sets it back to 0 and moves the
  // text by one pixel.
  if (mToggle != 0) return;
  --mScroll;
  // With a TotalHeight of 500 the text rises from 340 to -500, and the next step starts it at 340
  // again.
  if (mScroll < -mCredits.TotalHeight) mScroll = kStartScroll;
  RequestRepaint();
}

void CreditsDialog::Render(Graphics& g) {
  g.ClipToTarget();
  if (mFromMainMenu && App().IsAccelerated3D()) DrawVeil(g);
  Dialog::Render(g);
  DrawTitle(g, "Credits", TitleForm::Centred);

  g.ClipToBox(kTextWindow);
  g.UseFont(Assets().TextFont);
  int y = mScroll;
  for (const CreditLine& line : mCredits.Lines) {
    // The window spans 76 to 326, so lines are printed for y from 37 to 366. Heights are positive,
    // so nothing after the first line beyond 366 can be visible.
    if (y > kTextWindow.y + kTextWindow.h + kLineReach) break;
    if (y > kTextWindow.y - kLineReach) {
      g.UsePenColor(line.Heading ? kHeadingColor : Color::White());
      PrintAligned(g, line.Text, kTextCentreX, y, -1, kJustifyCentre);
    }
    // Added for skipped lines too, or the lines below would slide up.
    y += line.Height;
  }
  // The last line printed may have left the heading colour in the pen.
  g.UsePenColor(Color::White());
  if (mTopFade) g.BlitAt(mTopFade.get(), kTopFadeX, kTopFadeY);
  if (mBottomFade) g.BlitAt(mBottomFade.get(), kBottomFadeX, kBottomFadeY);
}

void CreditsDialog::Place(int x, int y, int width, int height) {
  GameDialog::Place(x, y, width, height);
  PlaceButton(mClose, ButtonSpot::BottomCentre, true);
}

void CreditsDialog::OnButtonClicked(int) {
  // If the dialog does not close, nothing beneath it may be resumed.
  if (!Close()) return;
  ResumeAfterDialog(App(), mFromMainMenu);
}

Dialog* OpenCreditsDialog(GameApp& app, bool fromMainMenu) {
  return OpenDialog(app, std::make_unique<CreditsDialog>(app, fromMainMenu),
                    fromMainMenu ? CreditsDialog::kFromMainMenu : CreditsDialog::kFromGame);
}

}  // namespace Moss
