/*
 * Asks for the name to put in a new hiscore row, offering the current player's name. Enter and the
 * OK button both end in Accept, while Cancel closes without storing anything. Each way tells the
 * application that the naming is done, but only if the dialog was still open.
 */
#include "frontend/dialogs/HSEnterNameDialog.h"

#include <string>

#include "app/GameApp.h"
#include "app/players/Profile.h"

namespace Moss {
namespace {

constexpr BodyLine kLines[] = {{"Please enter Your name", 88}};
constexpr DialogText kText{"New Hiscore", TitleForm::Centred, kLines};

}  // namespace

HSEnterNameDialog::HSEnterNameDialog(GameApp& app, int hiscoreRow)
    : NameDialog(app, DialogId::EnterName, kPixelLimit), mRow(hiscoreRow) {
  SetText(kText);
  const Profile* player = app.Players().GetProfile(app.Players().CurrentPlayer());
  // Without a current profile no name is offered.
  if (player) NameField().SetText(std::string(NameText(player->Name)));
}

void HSEnterNameDialog::Tick() {
  GameDialog::Tick();
  // Enter is looked at before the field gets the focus: accepting closes the dialog.
  if (TakeEnterTyped()) {
    Accept();
    return;
  }
  GiveFieldFocusOnce();
}

void HSEnterNameDialog::Render(Graphics& g) {
  GameDialog::Render(g);
  DrawNameField(g);
}

void HSEnterNameDialog::OnButtonClicked(int id) {
  if (id == kOk) {
    Accept();
  } else if (id == kCancel) {
    if (Close()) App().HiscoreNameDone();
  }
}

void HSEnterNameDialog::Accept() {
  // The name is read before closing, while the field is certain to be there.
  const std::string name = NameField().Text();
  if (!Close()) return;
  // An empty name leaves the row as it is, yet the application still goes on.
  if (!name.empty()) App().Players().SetHiscoreName(mRow, name);
  App().HiscoreNameDone();
}

Dialog* OpenHiscoreNameDialog(GameApp& app, int hiscoreRow) {
  // The row is a second constructor argument, so OpenDialogOf cannot build this dialog.
  return OpenDialog(app, std::make_unique<HSEnterNameDialog>(app, hiscoreRow),
                    HSEnterNameDialog::kOpening);
}

}  // namespace Moss
