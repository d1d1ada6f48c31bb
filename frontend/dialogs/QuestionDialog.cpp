/*
 * Lays out a yes-or-no question and turns the clicked button into one call of Answered.
 */
#include "frontend/dialogs/QuestionDialog.h"

#include "app/assets/DialogImages.h"
#include "framework/ButtonWidget.h"

namespace Moss {

QuestionDialog::QuestionDialog(GameApp& app, DialogId id)
    : GameDialog(app, DialogAssetsOf(app).Look.SmallDialog, id),
      mYes(AddTextButton(kYes, "Yes")),
      mNo(AddTextButton(kNo, "No")) {}

void QuestionDialog::Place(int x, int y, int width, int height) {
  GameDialog::Place(x, y, width, height);
  PlaceButton(mYes, ButtonSpot::BottomLeft);
  PlaceButton(mNo, ButtonSpot::BottomRight);
}

void QuestionDialog::OnButtonClicked(int id) {
  if (id != kYes && id != kNo) return;
  // Answered runs after the close, so it may open another dialog; a failed Close gives no answer.
  if (Close()) Answered(id == kYes);
}

}  // namespace Moss
