/*
 * Replaces the real screens with widgets that write a line to a log for each call worth checking.
 * The factory owns the log and hands a reference to every screen it makes; tests pass the same log
 * to the dialog and to screens they build themselves. Entries have the form "what name", so one
 * list of strings shows order, target and arguments together. The factory must outlive the screens
 * and dialogs that write to its log.
 */
#pragma once
// Stand-ins for the screens and the player dialog: widgets that note what the application does with
// them and every call it makes on them, made by a factory that notes each screen it makes.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"

namespace MossTest {

// Keeps only a reference to the log, so the owner of the log has to live longer than the dialog.
class StandInDialog : public Moss::Widget {
 public:
  StandInDialog(std::string name, std::vector<std::string>& log)
      : name(std::move(name)), log(log) {}
  void OnFocusGained() override { log.push_back("focus " + name); }

  std::string name;
  std::vector<std::string>& log;
};

class StandInScreen : public Moss::Screen {
 public:
  StandInScreen(std::string name, std::vector<std::string>& log,
                StandInDialog* playerDialog = nullptr)
      : name(std::move(name)), log(log), playerDialog(playerDialog) {}
  // Records the rectangle as it is at the moment of attaching. A screen placed only afterwards
  // would be noted with its old position and size.
  void OnAttached(Moss::WidgetManager*) override {
    log.push_back("attach " + name + " at " + std::to_string(X()) + "," + std::to_string(Y()) +
                  " " + std::to_string(Width()) + "x" + std::to_string(Height()));
  }
  void OnFocusGained() override { log.push_back("focus " + name); }

  void SetPaused(bool pause) override {
    // Pauses nest, and a resume takes off one level without going below 0. Two pauses and one
    // resume leave a depth of 1; a resume at 0 stays at 0.
    pauseDepth = pause ? pauseDepth + 1 : std::max(0, pauseDepth - 1);
    Note(pause ? "pause" : "resume");
  }
  void RefreshImages() override { Note("refresh"); }
  void SaveProgress() override { Note("save"); }
  void Unfreeze() override { Note("unfreeze"); }
  void PlayerChosen(int slot) override { Note("chosen " + std::to_string(slot)); }
  Moss::Widget* PlayerDialog() override { return playerDialog; }
  void AfterCreatePlayer(int slot) override { NoteDialog("created " + std::to_string(slot)); }
  void AfterDeletePlayer() override { NoteDialog("deleted"); }
  void VeilPlayerDialog() override { NoteDialog("veil"); }
  void Undim() override { Note("undim"); }
  void AfterClear(bool cleared) override { Note(cleared ? "cleared yes" : "cleared no"); }
  void EnableButtons() override { Note("enable"); }
  void AfterNewGameQuestion(bool yes) override { Note(yes ? "new game yes" : "new game no"); }

  void Note(const std::string& what) { log.push_back(what + " " + name); }
  // Notes a call on the screen under the dialog's name, since the dialog is what the call
  // concerns. Without a dialog the name is "?", so the call still shows.
  void NoteDialog(const std::string& what) {
    log.push_back(what + " " + (playerDialog ? playerDialog->name : std::string("?")));
  }

  std::string name;
  std::vector<std::string>& log;
  // Not owned, and null when the menu has no dialog open.
  StandInDialog* playerDialog;
  int pauseDepth = 0;
};

class StandInScreens : public Moss::ScreenFactory {
 public:
  std::unique_ptr<Moss::Screen> CreateBoard() override { return Make("Board"); }
  std::unique_ptr<Moss::Screen> CreateNewGameMap() override { return Make("NewGameMap"); }
  std::unique_ptr<Moss::Screen> CreateContinueGameMap() override { return Make("ContinueGameMap"); }
  std::unique_ptr<Moss::Screen> CreateNewAreaMap() override { return Make("NewAreaMap"); }
  std::unique_ptr<Moss::Screen> CreateGameCompletedMap() override {
    return Make("GameCompletedMap");
  }
  std::unique_ptr<Moss::Screen> CreateMainMenu() override { return Make("MainMenu"); }
  std::unique_ptr<Moss::Screen> CreateHiscore(Moss::HiscoreMode mode) override {
    // The mode becomes part of the name, so mode 1 gives "Hiscore1" and a test can see which mode
    // was asked for.
    return Make("Hiscore" + std::to_string(static_cast<int>(mode)));
  }

  // The callback runs first, also for a screen that then turns out to be unmade. Such a request is
  // logged as "no" plus the name and returns null. Screens made here get no player dialog.
  std::unique_ptr<StandInScreen> Make(const std::string& name) {
    if (onCreate) onCreate();
    if (unmade.count(name)) {
      log.push_back("no " + name);
      return nullptr;
    }
    log.push_back("create " + name);
    return std::make_unique<StandInScreen>(name, log);
  }

  std::vector<std::string> log;
  std::function<void()> onCreate;  // runs as a screen is made, before it is noted
  std::set<std::string> unmade;    // screens the factory cannot make yet: it returns null
};

}  // namespace MossTest
