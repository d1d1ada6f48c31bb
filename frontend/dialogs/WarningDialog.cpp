/*
 * Shows a given text over a single centred button; the click handler ignores the id because no
 * other button exists, and nothing is reported to the opener.
 */
#include "frontend/dialogs/WarningDialog.h"

#include "app/assets/DialogImages.h"
#include "framework/ButtonWidget.h"

namespace Moss {

WarningDialog::WarningDialog(GameApp& app, DialogId id, const DialogText& text)
    : GameDialog(app, DialogAssetsOf(app).Look.SmallDialog, id), mOk(AddTextButton(kOk, "OK")) {
  SetText(text);
}

void WarningDialog::Place(int x, int y, int width, int height) {
  GameDialog::Place(x, y, width, height);
  PlaceButton(mOk, ButtonSpot::BottomCentre);
}

void WarningDialog::OnButtonClicked(int) { Close(); }

}  // namespace Moss
