#pragma once
#include <memory>
#include <string>

#include "framework/DDImage.h"
#include "frontend/dialogs/CreditsText.h"
#include "frontend/dialogs/GameDialog.h"

namespace Moss {

// The credits rising slowly through a window between two fading pictures, headings in a warm
// colour, with a Close button. Opened from the main menu and from the in-game menu; closing
// resumes the one it came from.
class CreditsDialog : public GameDialog {
 public:
  static constexpr int kClose = 0;
  static constexpr int kStartScroll = 340;
  static constexpr DialogOpening kFromMainMenu{{223, 104, 354, 426}, kOverScreenPriority, true};
  static constexpr DialogOpening kFromGame{{168, 104, 354, 426}, kOverBoardPriority, true};

  CreditsDialog(GameApp& app, bool fromMainMenu, const std::string& path = "data/credits.txt");

  void Tick() override;
  void Render(Graphics& g) override;
  void Place(int x, int y, int width, int height) override;
  void OnButtonClicked(int id) override;

  const CreditsText& Credits() const { return mCredits; }
  // The baseline of the first line, relative to the dialog.
  int ScrollPosition() const { return mScroll; }

 private:
  ButtonWidget& mClose;
  std::unique_ptr<DDImage> mTopFade;
  std::unique_ptr<DDImage> mBottomFade;
  CreditsText mCredits;
  int mScroll = kStartScroll;
  // The text moves every second update.
  int mToggle = 0;
  bool mFromMainMenu;
};

// Opens the credits over the main menu (fromMainMenu) or over the board.
Dialog* OpenCreditsDialog(GameApp& app, bool fromMainMenu);

}  // namespace Moss
