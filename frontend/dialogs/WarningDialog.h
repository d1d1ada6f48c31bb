#pragma once
#include "frontend/dialogs/GameDialog.h"

namespace Moss {

// A warning in the small frame with one OK (id 0), bottom-centred, that only closes it: whatever
// opened it stays as it is. A warning only needs its text.
class WarningDialog : public GameDialog {
 public:
  static constexpr int kOk = 0;

  WarningDialog(GameApp& app, DialogId id, const DialogText& text);

  void Place(int x, int y, int width, int height) override;
  void OnButtonClicked(int id) override;

 private:
  ButtonWidget& mOk;
};

}  // namespace Moss
