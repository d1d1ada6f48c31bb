#pragma once
#include <array>
#include <memory>

#include "framework/DDImage.h"
#include "frontend/dialogs/GameDialog.h"

namespace Moss {

// Five pages of help, one picture each, leafed through with Back and Next (both wrap around);
// the first page shows a bat hitting a brick. Opened from the main menu and from the in-game
// menu; Close resumes the one it came from.
class HelpDialog : public GameDialog {
 public:
  static constexpr int kNext = 0, kBack = 1, kClose = 2;
  static constexpr int kPageCount = 5;
  static constexpr DialogOpening kFromMainMenu{{134, 30, 532, 540}, kOverScreenPriority, true};
  static constexpr DialogOpening kFromGame{{70, 30, 532, 540}, kOverBoardPriority, true};

  HelpDialog(GameApp& app, bool fromMainMenu);

  void Tick() override;
  void Render(Graphics& g) override;
  void Place(int x, int y, int width, int height) override;
  void OnButtonClicked(int id) override;

  int Page() const { return mPage; }
  int AnimationCounter() const { return mCounter; }
  int BatStep() const { return mBatStep; }
  int BrickStep() const { return mBrickStep; }

 private:
  ButtonWidget& mBack;
  ButtonWidget& mNext;
  ButtonWidget& mClose;
  std::array<std::unique_ptr<DDImage>, kPageCount> mPages;
  std::unique_ptr<DDImage> mBat;
  std::unique_ptr<DDImage> mBrick;
  int mPage = 0;
  int mCounter = 0;
  int mBatStep = 0;
  int mBrickStep = 0;
  bool mFromMainMenu;
};

// Opens the help over the main menu (fromMainMenu) or over the board.
Dialog* OpenHelpDialog(GameApp& app, bool fromMainMenu);

}  // namespace Moss
