#pragma once
#include "app/players/SaveNotices.h"
#include "frontend/dialogs/WarningDialog.h"

namespace Moss {

// Tells the player what stands in the way of keeping their saved games (a full disk, a folder
// that may not be written, a file that cannot be read, a damaged file put aside), in the look of
// the game's other warnings. The main menu shows each waiting notice once the menu has faded in.
class SaveNoticeDialog : public WarningDialog {
 public:
  static constexpr DialogOpening kOpening{{223, 179, 351, 274}, kOverScreenPriority, true};

  SaveNoticeDialog(GameApp& app, SaveNotice notice);

  SaveNotice Notice() const { return mNotice; }
  // The words a notice shows.
  static const DialogText& TextOf(SaveNotice notice);

 private:
  SaveNotice mNotice;
};

// Opens the oldest waiting notice, unless a dialog is already up or the run is being recorded or
// played back (a recorded run holds no answer to it). Returns whether one was opened.
bool OpenWaitingSaveNotice(GameApp& app);

}  // namespace Moss
