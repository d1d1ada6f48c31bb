#pragma once
#include "frontend/dialogs/GameDialog.h"

namespace Moss {

// A yes-or-no question in the small frame: Yes (id 0) bottom-left, No (id 1) bottom-right. Either
// closes the dialog, then the answer goes on through Answered. A question only needs its text
// (SetText) and its Answered.
class QuestionDialog : public GameDialog {
 public:
  static constexpr int kYes = 0;
  static constexpr int kNo = 1;

  QuestionDialog(GameApp& app, DialogId id);

  void Place(int x, int y, int width, int height) override;
  void OnButtonClicked(int id) override;

 protected:
  // The dialog has closed; yes when Yes was clicked.
  virtual void Answered(bool yes) = 0;

 private:
  ButtonWidget& mYes;
  ButtonWidget& mNo;
};

}  // namespace Moss
