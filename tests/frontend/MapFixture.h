#pragma once
// A map screen on show in the game's application with the pictures and fonts the build makes, a
// stand-in factory for the screens the maps lead to, and updates stepped by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/assets/FairyImages.h"
#include "framework/Random.h"
#include "tests/TestPaths.h"
#include "tests/frontend/DialogFixture.h"

namespace MossTest {

class MapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.fontsLoaded);
    ASSERT_TRUE(game.lookLoaded);
    ASSERT_TRUE(Moss::LoadFairyImages(game, game.Assets()));
    auto factory = std::make_unique<StandInScreens>();
    screens = factory.get();
    game.UseScreenFactory(std::move(factory));
    const std::filesystem::path folder = ScratchDir() / "maps";
    std::filesystem::create_directories(folder);
    game.Players().SetDataFolder(folder.string() + "/");
    game.Players().CreateProfiles();
    game.Players().SetLevelCount(120);
    game.Players().SelectPlayer(game.Players().CreatePlayer("Ada"));
    Moss::SRand(7);
  }
  void TearDown() override { Moss::FreeFairyImages(game.Assets()); }

  Moss::Profile& Player() { return *game.Players().GetProfile(game.Players().CurrentPlayer()); }

  // Makes the map and puts it on show as a screen change would.
  template <class SomeMap>
  SomeMap& Show(Moss::ScreenKind kind) {
    auto map = std::make_unique<SomeMap>(game);
    SomeMap& shown = *map;
    shown.Place(0, 0, 800, 600);
    game.AdoptScreen(kind, std::move(map));
    game.WidgetManager()->AttachChild(&shown);
    game.WidgetManager()->GiveFocus(&shown);
    game.log.clear();
    screens->log.clear();
    screens->onCreate = nullptr;
    return shown;
  }

  void Step(int updates = 1) {
    for (int i = 0; i < updates; ++i) game.WidgetManager()->TickAll();
  }
  // Until the curtain has opened, or closed and handed its code back (then the map has left).
  void StepUntilCurtainRests(int limit = 400) {
    for (int i = 0; i < limit && game.GetFadeState() != Moss::kFadeIdle; ++i) Step();
  }
  void MoveTo(int x, int y) { game.WidgetManager()->DispatchMouseMove(x, y); }
  void ClickAt(int x, int y) {
    MoveTo(x, y);
    game.WidgetManager()->DispatchMouseDown(x, y, 1);
    game.WidgetManager()->DispatchMouseUp(x, y, 1);
  }
  void Click(const Moss::Widget& widget) {
    ClickAt(widget.X() + widget.Width() / 2, widget.Y() + widget.Height() / 2);
  }
  // The screens made since the map went up, as the stand-in factory noted them.
  std::vector<std::string> Made() const {
    std::vector<std::string> made;
    for (const std::string& line : screens->log) {
      if (line.rfind("create ", 0) == 0) made.push_back(line.substr(7));
    }
    return made;
  }
  // Children of the widget manager from the given one on.
  std::vector<Moss::Widget*> ChildrenFrom(const Moss::Widget* first) const {
    const std::vector<Moss::Widget*>& all = game.WidgetManager()->Children();
    auto at = std::find(all.begin(), all.end(), first);
    return std::vector<Moss::Widget*>(at, all.end());
  }
  std::unique_ptr<Moss::MemoryImage> Draw() {
    auto screen = std::make_unique<Moss::MemoryImage>(800, 600);
    Moss::Graphics g(*screen);
    game.WidgetManager()->DrawAll(g);
    return screen;
  }

  DialogGame game;
  StandInScreens* screens = nullptr;
};

}  // namespace MossTest
