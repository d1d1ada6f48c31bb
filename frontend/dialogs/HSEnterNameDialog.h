#pragma once
#include "frontend/dialogs/NameDialog.h"

namespace Moss {

// "New Hiscore": asks for the name of a row the hiscore screen has just put into the table. The
// field starts with the current player's name, which the row already carries; OK or Enter stores
// what the field holds unless it is empty, Cancel keeps the row as it is. Either way the hiscore
// screen hears HiscoreNameDone.
class HSEnterNameDialog : public NameDialog {
 public:
  static constexpr int kPixelLimit = 137;
  static constexpr DialogOpening kOpening{{223, 179, 351, 274}, kOverScreenPriority, true};

  HSEnterNameDialog(GameApp& app, int hiscoreRow);

  void Tick() override;
  void Render(Graphics& g) override;
  void OnButtonClicked(int id) override;

 private:
  void Accept();

  int mRow;
};

// Opens the name entry for the hiscore row over the hiscore screen.
Dialog* OpenHiscoreNameDialog(GameApp& app, int hiscoreRow);

}  // namespace Moss
