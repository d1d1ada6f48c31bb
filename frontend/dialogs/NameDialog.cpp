/*
 * Gives the name-asking dialogs their shared field, buttons, focus handling and character filter.
 * The field reports back through the listener calls: AllowChar decides what may enter it, and
 * OnEditKeyTyped turns a carriage return into a flag. A derived dialog polls that flag from its
 * Tick, so accepting and closing happen outside the field's key handler.
 */
#include "frontend/dialogs/NameDialog.h"

#include "app/GameApp.h"
#include "app/assets/DialogImages.h"
#include "app/players/Profile.h"
#include "framework/ButtonWidget.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/ImageFont.h"
#include "framework/WidgetManager.h"

namespace Moss {
namespace {

constexpr int kCarriageReturn = 13;
constexpr int kBackspace = 8;
constexpr int kFieldX = 50, kFieldY = 122, kFieldHeight = 24, kFieldSlack = 32;
constexpr int kFieldPictureY = 106;
constexpr Color kClear(0, 0, 0, 0);
constexpr Color kNameColor(255, 240, 220);

}  // namespace

NameDialog::NameDialog(GameApp& app, DialogId id, int pixelLimit)
    : GameDialog(app, DialogAssetsOf(app).Look.SmallDialog, id),
      mOk(AddTextButton(kOk, "OK")),
      mCancel(AddTextButton(kCancel, "Cancel")),
      mField(AddControl(std::make_unique<EditWidget>(kNameField, this))) {
  mField.SetFont(Assets().TextFont);
  mField.SetPixelLimit(pixelLimit);
  // A narrow font fits more into the pixels than a stored name keeps.
  mField.SetCharLimit(kNameBytes - 1);
  // Background and outline are transparent so that the picture drawn by DrawNameField shows
  // through behind the text.
  mField.SetColor(EditWidget::kBackgroundColor, kClear);
  mField.SetColor(EditWidget::kOutlineColor, kClear);
  mField.SetColor(EditWidget::kTextColor, kNameColor);
  mField.SetColor(EditWidget::kSelectionColor, Color::White());
}

void NameDialog::OnAttached(WidgetManager* manager) {
  GameDialog::OnAttached(manager);
  manager->GiveFocus(&mField);
}

void NameDialog::Place(int x, int y, int width, int height) {
  GameDialog::Place(x, y, width, height);
  // The box is wider than the text it admits: a pixel limit of 116 gives a field 148 wide.
  mField.Place(x + kFieldX, y + kFieldY, mField.PixelLimit() + kFieldSlack, kFieldHeight);
  PlaceButton(mOk, ButtonSpot::BottomLeft);
  PlaceButton(mCancel, ButtonSpot::BottomRight);
}

void NameDialog::OnEditKeyTyped(int, int character) {
  App().PlaySfx(Sfx::Key, -1);
  if (character == kCarriageReturn) mEnterTyped = true;
}

bool NameDialog::AllowChar(int, int character) {
  if (character == kBackspace) return true;
  // Negative codes fail here too, so the cast below keeps the value: 233 goes on to the glyph
  // test, 130 is refused. Without a font, backspace alone is allowed.
  if (character < 32 || (character >= 127 && character < 160) || character > 255) return false;
  const ImageFont* font = App().Assets().Fonts.ButtonFont;
  return font && font->GlyphFor(static_cast<unsigned char>(character)).present;
}

// The flag is set even when there is no manager, so the first call belongs after the dialog is
// attached.
void NameDialog::GiveFieldFocusOnce() {
  if (mFocusGiven) return;
  mFocusGiven = true;
  if (Manager()) Manager()->GiveFocus(&mField);
}

bool NameDialog::TakeEnterTyped() {
  // Reading clears the flag, so one Enter is accepted once and not again on the next Tick.
  const bool typed = mEnterTyped;
  mEnterTyped = false;
  return typed;
}

void NameDialog::DrawNameField(Graphics& g) const {
  const Image* picture = Assets().Look.TextField;
  if (picture) g.BlitAt(picture, Width() / 2 - picture->Width() / 2 - 2, kFieldPictureY);
}

}  // namespace Moss
