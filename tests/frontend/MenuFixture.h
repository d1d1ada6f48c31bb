#pragma once
// The real main menu on show in the dialog fixture: the fairies' pictures beside the dialog look,
// stand-in screens for the roads out of the menu, and "saved.bin" in a folder of the test's own.
#include <filesystem>
#include <memory>
#include <string>

#include "app/assets/FairyImages.h"
#include "app/players/Profile.h"
#include "framework/Random.h"
#include "frontend/dialogs/PlayerDialogs.h"
#include "frontend/menu/MainMenu.h"
#include "tests/TestPaths.h"
#include "tests/frontend/DialogFixture.h"

namespace MossTest {

class MenuTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_TRUE(Moss::LoadFairyImages(game, game.Assets()));
    auto factory = std::make_unique<StandInScreens>();
    screens = factory.get();
    game.UseScreenFactory(std::move(factory));
    folder = ScratchDir() / "menu";
    std::filesystem::create_directories(folder);
    game.Players().SetDataFolder(folder.string() + "/");
  }

  // A fresh menu on show with the focus, made from a seeded generator.
  Moss::MainMenu* ShowMenu(uint32_t seed = 7) {
    Moss::SRand(seed);
    auto made = std::make_unique<Moss::MainMenu>(game);
    Moss::MainMenu* shown = made.get();
    shown->Place(0, 0, 800, 600);
    game.AdoptScreen(Moss::ScreenKind::MainMenu, std::move(made));
    Widgets().AttachChild(shown);
    Widgets().GiveFocus(shown);
    game.log.clear();
    return shown;
  }
  void Name(int slot, const char* name) {
    Moss::CopyNameText(game.Players().GetProfile(slot)->Name, name);
  }
  std::string NameOf(int slot) {
    return std::string(Moss::NameText(game.Players().GetProfile(slot)->Name));
  }
  // Points at the player line, lets the menu see it, and presses a mouse button there.
  void ClickPlayerLine(Moss::MainMenu& menu, int clicks = 1) {
    Widgets().DispatchMouseMove(400, 240);
    menu.Tick();
    Widgets().DispatchMouseDown(400, 240, clicks);
    Widgets().DispatchMouseUp(400, 240, clicks);
  }
  Moss::MMPlayerDialog* OpenPlayerDialog(Moss::MainMenu& menu) {
    ClickPlayerLine(menu);
    game.log.clear();
    return static_cast<Moss::MMPlayerDialog*>(game.FindDialog(Moss::DialogId::Player));
  }
  // Updates every widget until the menu has left (at most the given number of updates).
  void TickUntilLeft(const Moss::MainMenu* menu, int most = 1000) {
    for (int i = 0; i < most && game.ScreenOf(Moss::ScreenKind::MainMenu) == menu; ++i)
      Widgets().TickAll();
  }
  std::filesystem::path SavePath() const { return folder / "saved.bin"; }

  StandInScreens* screens = nullptr;
  std::filesystem::path folder;
};

}  // namespace MossTest
