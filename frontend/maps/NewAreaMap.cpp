/*
 * Runs the screen shown on entering a new area, from fade-in to the switch to the main menu or the
 * board. A button click only starts the closing fade with an exit code; Tick polls that fade and
 * changes screens when the code is returned.
 */
#include "frontend/maps/NewAreaMap.h"

#include "app/GameApp.h"
#include "frontend/dialogs/DialogPieces.h"

namespace Moss {
namespace {
constexpr int kButtonY = 528;
}

NewAreaMap::NewAreaMap(GameApp& app) : Map(app, true) {
  App.RestoreMusicVolume();
  StartAreaFairy();  // the area just entered
  mMainMenu = &AddControl(MakeTextButton(App, static_cast<int>(ButtonId::MainMenu), "Main Menu",
                                         *this, ButtonPictures::Plain));
  mMainMenu->Place(32, kButtonY, mMainMenu->Width(), mMainMenu->Height());
  mContinue = &AddControl(MakeTextButton(App, static_cast<int>(ButtonId::Continue), "Continue",
                                         *this, ButtonPictures::Plain));
  mContinue->Place(620, kButtonY, mContinue->Width(), mContinue->Height());
}

void NewAreaMap::OnAttached(WidgetManager* manager) {
  Map::OnAttached(manager);
  App.StartFadeIn(ScreenExitCode::None, App.IsAccelerated3D(), 255);
  App.PlayMusic(kMapMusicTrack, false, false);
}

void NewAreaMap::Tick() {
  // UpdateFade yields the code given to CloseWithMusicFade. Both exits return right after handing
  // over, so a screen already queued for deletion is neither animated nor repainted.
  const ScreenExitCode code = App.UpdateFade();
  Map::Tick();
  if (code == ScreenExitCode::MainMenu) {
    Leave();
    App.NewAreaMapToMainMenu();
    return;
  }
  if (code == ScreenExitCode::StartGame) {
    Leave();
    App.NewAreaMapToBoard();
    return;
  }
  Animate();
  RequestRepaint();
}

void NewAreaMap::Render(Graphics& g) {
  DrawBackground(g, "", 255);
  DrawOwl(g, false);
  DrawScorePanel(g, 255);
}

void NewAreaMap::OnButtonDown(int) { PlayButtonClick(App); }

void NewAreaMap::OnButtonClicked(int id) {
  const auto button = static_cast<ButtonId>(id);
  if (button != ButtonId::MainMenu && button != ButtonId::Continue) return;
  // Both buttons are disabled before the fade starts, so a second click cannot replace the chosen
  // exit code.
  mMainMenu->SetDisabled(true);
  mContinue->SetDisabled(true);
  CloseWithMusicFade(button == ButtonId::MainMenu ? ScreenExitCode::MainMenu
                                                  : ScreenExitCode::StartGame);
  if (button == ButtonId::Continue) HideCursorWhileLeaving();
}

}  // namespace Moss
