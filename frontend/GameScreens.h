#pragma once
#include "app/screens/ScreenFactory.h"

namespace Moss {

class GameApp;

// The game's screens as the application makes and reaches them. The board is real; the menus,
// maps and hiscore screen come later, so until then they are not made (null) and what is asked
// of them does nothing.
class GameScreens : public ScreenFactory {
 public:
  explicit GameScreens(GameApp& app) : mApp(app) {}

  Widget* CreateBoard() override;
  Widget* CreateNewGameMap() override { return nullptr; }
  Widget* CreateContinueGameMap() override { return nullptr; }
  Widget* CreateNewAreaMap() override { return nullptr; }
  Widget* CreateGameCompletedMap() override { return nullptr; }
  Widget* CreateMainMenu() override { return nullptr; }
  Widget* CreateHiscore(HiscoreMode) override { return nullptr; }

  void SetBoardPaused(Widget* board, bool pause) override;
  void RefreshBoardImages(Widget* board) override;
  void SaveBoardProgress(Widget* board) override;

  void UnfreezeMainMenu(Widget*) override {}
  void MainMenuPlayerChosen(Widget*, int) override {}
  void RefreshMainMenuImages(Widget*) override {}
  Widget* MainMenuPlayerDialog(Widget*) override { return nullptr; }
  void PlayerDialogAfterCreatePlayer(Widget*, int) override {}
  void PlayerDialogAfterDeletePlayer(Widget*) override {}
  void VeilPlayerDialog(Widget*) override {}

  void UndimHiscore(Widget*) override {}
  void HiscoreAfterClear(Widget*, bool) override {}
  void EnableHiscoreButtons(Widget*) override {}

  void ContinueMapAfterNewGameQuestion(Widget*, bool) override {}

 private:
  GameApp& mApp;
};

}  // namespace Moss
