/*
 * Builds the window for one help tip, draws it and hands play back to the board when it is
 * dismissed. The constructor loads the picture by tip number and adds the Close button with this
 * dialog as its listener. Place lays the button out once the base class has set the frame, and
 * Render paints frame, title and picture in that order.
 */
#include "frontend/dialogs/IngameHelpDialog.h"

#include <string>

#include "app/GameApp.h"
#include "framework/ButtonWidget.h"
#include "framework/DDImage.h"
#include "framework/Font.h"
#include "framework/Graphics.h"
#include "framework/ImageFont.h"

namespace Moss {
namespace {

constexpr GameDialog::Insets kInsets{48, 14, 52, 8};
constexpr int kTitleBaseline = 14, kTitleShift = -7;
constexpr int kPictureX = 20, kPictureY = 49;
constexpr int kLabelDx = -5, kLabelDy = -4;
constexpr Color kLabelColor(255, 255, 255);
constexpr Color kLabelOverColor(255, 255, 200);
constexpr Color kLabelPressedColor(180, 180, 180);

// The tip look's Close: smaller than the dialogs' text buttons, labelled in LabelFont in white.
std::unique_ptr<ButtonWidget> MakeCloseButton(GameApp& app, ButtonListener& listener) {
  const IngameHelpLook& look = app.Assets().IngameHelpImages;
  auto button = std::make_unique<ButtonWidget>(IngameHelpDialog::kClose, &listener);
  button->SetImages(look.TinyButton, nullptr, look.TinyButtonPressed);
  // The size comes from the image, so without one the button gets no size here. The 0, 0 is
  // provisional: Place positions the button later.
  if (look.TinyButton) button->Place(0, 0, look.TinyButton->Width(), look.TinyButton->Height());
  button->SetLabel("Close");
  button->SetLabelFont(app.Assets().Fonts.LabelFont);
  button->SetLabelOffset(kLabelDx, kLabelDy);
  button->SetColor(ButtonWidget::kLabelColor, kLabelColor);
  button->SetColor(ButtonWidget::kLabelOverColor, kLabelOverColor);
  button->SetColor(ButtonWidget::kLabelPressedColor, kLabelPressedColor);
  return button;
}

}  // namespace

Dialog* IngameHelpDialog::Open(GameApp& app, int tip) {
  return OpenDialog(app, std::make_unique<IngameHelpDialog>(app, tip), kOpening);
}

IngameHelpDialog::IngameHelpDialog(GameApp& app, int tip)
    : GameDialog(app, app.Assets().IngameHelpImages.Frame, DialogId::IngameHelp, kInsets),
      mClose(AddControl(MakeCloseButton(app, *this))),
      // Only the first five tips have pictures; the others draw without one.
      mPicture(app.LoadPicture("data/ighelp" + std::to_string(tip))) {}

IngameHelpDialog::~IngameHelpDialog() = default;

void IngameHelpDialog::Place(int x, int y, int width, int height) {
  GameDialog::Place(x, y, width, height);
  PlaceButton(mClose, ButtonSpot::BottomCentre, true);
}

void IngameHelpDialog::Render(Graphics& g) {
  Dialog::Render(g);
  const Font* font = TitleFont();
  if (font) {
    g.UseFont(font);
    g.UsePenColor(GetColor(kTitleColor));
    const std::string_view title = "Help";
    // Centred, then moved 7 to the left: in a dialog 372 wide, a title 60 wide starts at (372 -
    // 60) / 2 - 7 = 149.
    PrintAligned(g, title, (Width() - font->MeasureText(title)) / 2 + kTitleShift, kTitleBaseline,
                 -1, kJustifyLeft);
    g.UsePenColor(Color::White());
  }
  // Outside the font test, so the picture still shows when there is no title font.
  if (mPicture) g.BlitAt(mPicture.get(), kPictureX, kPictureY);
}

void IngameHelpDialog::OnButtonClicked(int) {
  // Play resumes only when Close reports success, so a click that closes nothing leaves the board
  // as it is.
  if (Close()) App().ResumeBoard();
}

}  // namespace Moss
