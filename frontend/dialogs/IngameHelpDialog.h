#pragma once
#include <memory>

#include "frontend/dialogs/GameDialog.h"

namespace Moss {

class DDImage;

// One help tip over the paused board: its own small frame, the title "Help", the tip's picture
// and a Close button that resumes play. Tips without a picture of their own show the frame alone.
class IngameHelpDialog : public GameDialog {
 public:
  static constexpr int kClose = 0;
  static constexpr DialogOpening kOpening{{150, 203, 372, 193}, kOverBoardPriority, true};

  // Opens tip n over the board, which has paused itself.
  static Dialog* Open(GameApp& app, int tip);

  IngameHelpDialog(GameApp& app, int tip);
  ~IngameHelpDialog() override;

  void Render(Graphics& g) override;
  void Place(int x, int y, int width, int height) override;
  void OnButtonClicked(int id) override;

  // The tip's picture; null for a tip that has none.
  const DDImage* TipPicture() const { return mPicture.get(); }

 private:
  ButtonWidget& mClose;
  std::unique_ptr<DDImage> mPicture;
};

}  // namespace Moss
