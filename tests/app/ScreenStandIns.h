#pragma once
// Stand-ins for the screens and the player dialog: widgets that note what the application does with
// them, made by a factory that notes every call the application makes through the screen seam.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"

namespace MossTest {

class StandInScreen : public Moss::Widget {
 public:
  StandInScreen(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  void OnAttached(Moss::WidgetManager*) override {
    log.push_back("attach " + name + " at " + std::to_string(X()) + "," + std::to_string(Y()) + " " +
                  std::to_string(Width()) + "x" + std::to_string(Height()));
  }
  void OnFocusGained() override { log.push_back("focus " + name); }

  std::string name;
  std::vector<std::string>& log;
};

class StandInScreens : public Moss::ScreenFactory {
 public:
  StandInScreens() : playerDialog(std::make_unique<StandInScreen>("PlayerDialog", log)) {}

  Moss::Widget* CreateBoard() override { return Make("Board"); }
  Moss::Widget* CreateNewGameMap() override { return Make("NewGameMap"); }
  Moss::Widget* CreateContinueGameMap() override { return Make("ContinueGameMap"); }
  Moss::Widget* CreateNewAreaMap() override { return Make("NewAreaMap"); }
  Moss::Widget* CreateGameCompletedMap() override { return Make("GameCompletedMap"); }
  Moss::Widget* CreateMainMenu() override { return Make("MainMenu"); }
  Moss::Widget* CreateHiscore(Moss::HiscoreMode mode) override {
    return Make("Hiscore" + std::to_string(static_cast<int>(mode)));
  }

  void SetBoardPaused(Moss::Widget* board, bool pause) override {
    int& depth = pauseDepth[board];
    depth = pause ? depth + 1 : std::max(0, depth - 1);
    Note(pause ? "pause" : "resume", board);
  }
  void RefreshBoardImages(Moss::Widget* board) override { Note("refresh", board); }
  void SaveBoardProgress(Moss::Widget* board) override { Note("save", board); }
  void UnfreezeMainMenu(Moss::Widget* menu) override { Note("unfreeze", menu); }
  void MainMenuPlayerChosen(Moss::Widget* menu, int slot) override {
    Note("chosen " + std::to_string(slot), menu);
  }
  void RefreshMainMenuImages(Moss::Widget* menu) override { Note("refresh", menu); }
  Moss::Widget* MainMenuPlayerDialog(Moss::Widget*) override {
    return playerDialogOpen ? playerDialog.get() : nullptr;
  }
  void PlayerDialogAfterCreatePlayer(Moss::Widget* dialog, int slot) override {
    Note("created " + std::to_string(slot), dialog);
  }
  void PlayerDialogAfterDeletePlayer(Moss::Widget* dialog) override { Note("deleted", dialog); }
  void VeilPlayerDialog(Moss::Widget* dialog) override { Note("veil", dialog); }
  void UndimHiscore(Moss::Widget* hiscore) override { Note("undim", hiscore); }
  void HiscoreAfterClear(Moss::Widget* hiscore, bool cleared) override {
    Note(cleared ? "cleared yes" : "cleared no", hiscore);
  }
  void EnableHiscoreButtons(Moss::Widget* hiscore) override { Note("enable", hiscore); }
  void ContinueMapAfterNewGameQuestion(Moss::Widget* map, bool yes) override {
    Note(yes ? "new game yes" : "new game no", map);
  }

  // A screen as if the factory had made it earlier (it is the application's to delete).
  StandInScreen* Make(const std::string& name) {
    if (onCreate) onCreate();
    if (unmade.count(name)) {
      log.push_back("no " + name);
      return nullptr;
    }
    log.push_back("create " + name);
    return new StandInScreen(name, log);
  }
  void Note(const std::string& what, Moss::Widget* widget) {
    auto* screen = dynamic_cast<StandInScreen*>(widget);
    log.push_back(what + " " + (screen ? screen->name : std::string("?")));
  }

  std::vector<std::string> log;
  std::function<void()> onCreate;  // runs as a screen is made, before it is noted
  std::set<std::string> unmade;     // screens the factory cannot make yet: it returns null
  std::map<Moss::Widget*, int> pauseDepth;
  std::unique_ptr<StandInScreen> playerDialog;
  bool playerDialogOpen = true;
};

}  // namespace MossTest
