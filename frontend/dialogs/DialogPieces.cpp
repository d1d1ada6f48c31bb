/*
 * Makes, places and opens the parts that the game's dialogs and screens have in common. The makers
 * return controls that already have their size but stand at (0, 0); the placing function then
 * reads that size to work out the final position. Opening a dialog hands its ownership to the
 * application and leaves the caller a plain pointer.
 */
#include "frontend/dialogs/DialogPieces.h"

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "framework/ButtonWidget.h"
#include "framework/Checkbox.h"
#include "framework/Dialog.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/ImageFont.h"
#include "framework/WidgetManager.h"

namespace Moss {
namespace {

constexpr int kLabelDx = -7, kLabelDy = -8;
constexpr Color kLabelColor(230, 210, 180);
constexpr Color kLabelOverColor(255, 230, 150);
constexpr Color kLabelPressedColor(200, 190, 170);
constexpr Color kVeilColor(0, 0, 0, 48);
constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr int kRaise = 16;

}  // namespace

// The result refers to the application's assets and copies no picture or font, so it must not
// outlive them.
DialogAssets DialogAssetsOf(GameApp& app) {
  GameAssets& assets = app.Assets();
  return {assets.DialogImages, assets.Fonts.DialogHeadFont, assets.Fonts.ButtonFont};
}

std::unique_ptr<ButtonWidget> MakeTextButton(GameApp& app, int id, std::string label,
                                             ButtonListener& listener, ButtonPictures pictures) {
  const DialogAssets assets = DialogAssetsOf(app);
  const Image* normal = assets.Look.SmallButton;
  const Image* pressed = assets.Look.SmallButtonPressed;
  if (pictures == ButtonPictures::Plain) {
    normal = assets.Look.Button;
    pressed = assets.Look.ButtonPressed;
  } else if (pictures == ButtonPictures::Big) {
    normal = assets.Look.BigButton;
    pressed = assets.Look.BigButtonPressed;
  }
  // The button keeps the listener's address, so the listener must stay alive as long as the button
  // can be pressed.
  auto button = std::make_unique<ButtonWidget>(id, &listener);
  // The picture as it is: no over picture, so the pointer only lights the label.
  button->SetImages(normal, nullptr, pressed);
  // Only the size matters here. Without a picture the button keeps the size it was constructed
  // with.
  if (normal) button->Place(0, 0, normal->Width(), normal->Height());
  button->SetLabel(std::move(label));
  button->SetLabelFont(assets.TextFont);
  button->SetLabelOffset(kLabelDx, kLabelDy);
  button->SetColor(ButtonWidget::kLabelColor, kLabelColor);
  button->SetColor(ButtonWidget::kLabelOverColor, kLabelOverColor);
  button->SetColor(ButtonWidget::kLabelPressedColor, kLabelPressedColor);
  return button;
}

std::unique_ptr<Checkbox> MakeCheckbox(GameApp& app, int id, CheckboxListener& listener) {
  const Image* picture = DialogAssetsOf(app).Look.Checkbox;
  auto box = std::make_unique<Checkbox>(picture, picture, id, &listener);
  if (picture) {
    const int w = picture->Width(), h = picture->Height();
    // One picture serves both states, each showing its half: a picture 40 wide gives cels at x 0
    // and 20. With an odd width the last column is not used.
    box->SetCels(Rect(0, 0, w / 2, h), Rect(w / 2, 0, w / 2, h));
    box->Place(0, 0, w / 2, h);
  }
  return box;
}

void PlaceButton(Widget& button, const Dialog& dialog, ButtonSpot spot, bool raised) {
  const int bw = button.Width(), bh = button.Height();
  // Centred on the full width, without the insets. For a 351 x 274 dialog at (223, 179) with
  // insets 40, 42 and 38 left, right and bottom, a 100 x 30 button gets x 348 in the centre, 263
  // on the left and 432 on the right; y is 385, or 369 raised.
  int x = dialog.X() + (dialog.Width() - bw) / 2;
  if (spot == ButtonSpot::BottomLeft) x = dialog.X() + dialog.InsetLeft();
  if (spot == ButtonSpot::BottomRight) x = dialog.X() + dialog.Width() - dialog.InsetRight() - bw;
  const int y = dialog.Y() + dialog.Height() - dialog.InsetBottom() - bh - (raised ? kRaise : 0);
  button.Place(x, y, bw, bh);
}

void DrawVeil(Graphics& g, int x, int y) {
  g.ClipToTarget();
  g.UsePenColor(kVeilColor);
  // Drawing is relative to the widget, so the screen's corner lies at minus its position: (-223,
  // -179) for a dialog at (223, 179).
  g.PaintBox(-x, -y, kScreenWidth, kScreenHeight);
  g.UsePenColor(Color::White());
}

void PlayButtonClick(GameApp& app, int x) { app.PlaySfx(Sfx::Button, x); }

void ResumeAfterDialog(GameApp& app, bool fromMainMenu) {
  if (fromMainMenu) {
    app.ResumeMainMenu();
  } else {
    app.ResumeBoard();
  }
}

Dialog* OpenDialog(GameApp& app, std::unique_ptr<Dialog> dialog, const DialogOpening& opening) {
  if (!dialog) return nullptr;
  const Rect& r = opening.Place;
  dialog->Place(r.x, r.y, r.w, r.h);
  dialog->SetDrawPriority(opening.Priority);
  // Ownership moves here, so from now on only the returned pointer may be used. Place and priority
  // are set before, so the dialog is never registered without them.
  Dialog* open = app.RegisterOwnDialog(std::move(dialog));
  if (opening.Focus && app.WidgetManager()) app.WidgetManager()->GiveFocus(open);
  return open;
}

}  // namespace Moss
