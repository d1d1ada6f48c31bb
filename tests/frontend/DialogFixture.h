#pragma once
// The game's application with the dialog look the build makes (the six fonts and the dialog
// pictures), a screen on show that notes what it is told, the sounds it plays in the same log, and
// input and drawing through the real widget manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "app/sound/SoundTable.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/WidgetManager.h"
#include "tests/app/ScreenStandIns.h"

namespace MossTest {

class DialogGame : public Moss::GameApp {
 public:
  DialogGame() {
    fontsLoaded = Moss::LoadGameFonts(Assets().Fonts);
    lookLoaded = Moss::LoadDialogImages(*this, Assets());
  }
  // The effect by its file name, and its pan: x -1 (centred) is pan 0, x 0 is pan -672.
  void PlaySoundEffect(Moss::Sfx id, int pan) override {
    const Moss::SoundEffectInfo* effect = Moss::FindSoundEffect(static_cast<int>(id));
    log.push_back("sound " + std::string(effect ? effect->name : "?") + " pan " +
                  std::to_string(pan));
  }
  // The screen on show notes into the log, which goes before the application's own end asks the
  // screen to save: it leaves first.
  ~DialogGame() override { AdoptScreen(Moss::ScreenKind::Splash, nullptr); }
  // Noted, not made: the fixture has no display to change.
  void ChangeDisplayMode(bool windowed, bool want3D, bool force) override {
    log.push_back(std::string("display") + (windowed ? " windowed" : " full screen") +
                  (want3D ? " 3d" : "") + (force ? " forced" : "") +
                  (DialogCount() > 0 ? " under a dialog" : ""));
  }
  // The look is loaded above: the dialogs want no other loading, nor the main menu its end shows.
  void LoadResourcesInBackground() override {}
  void OnLoadingDone() override {}
  using MossAppBase::RunDeferredDeletes;

  std::vector<std::string> log;  // before the screen, which notes into it until it goes
  bool fontsLoaded = false, lookLoaded = false;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.fontsLoaded);
    ASSERT_TRUE(game.lookLoaded);
  }
  // A stand-in board still on show would be told to save by the going application, after the log
  // it notes into is gone.
  void TearDown() override { game.AdoptScreen(Moss::ScreenKind::Splash, nullptr); }

  // A full-window screen of the kind on show, painted white so a veil shows on it.
  StandInScreen* ShowScreen(Moss::ScreenKind kind, const std::string& name) {
    auto screen = std::make_unique<WhiteScreen>(name, game.log);
    StandInScreen* shown = screen.get();
    shown->Place(0, 0, 800, 600);
    game.AdoptScreen(kind, std::move(screen));
    game.WidgetManager()->AttachChild(shown);
    game.WidgetManager()->GiveFocus(shown);
    game.log.clear();
    return shown;
  }

  Moss::WidgetManager& Widgets() { return *game.WidgetManager(); }
  void Click(const Moss::Widget& widget) {
    const int x = widget.X() + widget.Width() / 2, y = widget.Y() + widget.Height() / 2;
    Widgets().DispatchMouseMove(x, y);
    Widgets().DispatchMouseDown(x, y, 1);
    Widgets().DispatchMouseUp(x, y, 1);
  }
  void Type(int character) { Widgets().DispatchKeyChar(character); }
  // The widget attached n places after the given one (a dialog's controls follow it).
  Moss::Widget* After(const Moss::Widget* widget, int n) {
    const std::vector<Moss::Widget*>& children = Widgets().Children();
    for (size_t i = 0; i + n < children.size(); ++i) {
      if (children[i] == widget) return children[i + n];
    }
    return nullptr;
  }
  // The whole screen as the draw walk leaves it.
  std::unique_ptr<Moss::MemoryImage> Draw() {
    auto screen = std::make_unique<Moss::MemoryImage>(800, 600);
    Moss::Graphics g(*screen);
    Widgets().DrawAll(g);
    return screen;
  }

  class WhiteScreen : public StandInScreen {
   public:
    using StandInScreen::StandInScreen;
    void Render(Moss::Graphics& g) override { g.PaintBox(0, 0, Width(), Height()); }
  };

  DialogGame game;
};

}  // namespace MossTest
