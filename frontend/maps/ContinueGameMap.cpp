/*
 * Runs the map between games, with two views in one screen: the normal one with the score panel,
 * and a select view where a finished level is picked for replay. Buttons and mouse clicks don't
 * change screens themselves; they call StartLeaving, which closes the curtain with an exit code.
 * Tick gets that code back from UpdateFade and only then leaves and opens the next screen.
 * mSelectView decides which view is drawn and which way the texts fade, while mLeaving shuts out
 * further input once a road is chosen.
 */
#include "frontend/maps/ContinueGameMap.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "app/frame/DebugOutput.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/ImageFont.h"
#include "frontend/dialogs/Confirmations.h"
#include "frontend/dialogs/DialogPieces.h"
#include "frontend/maps/MapDrawing.h"
#include "frontend/maps/MapTables.h"

namespace Moss {
namespace {

using Id = ContinueGameMap::ButtonId;

constexpr int kButtonY = 528;
// A full fade from 255 to 0 takes 64 ticks: 63 steps reach 3, and the last is held at 0.
constexpr int kCrossFadeStep = 4;
constexpr int kButtonFadeStep = 4;
constexpr int kSelectTextX = 675;
constexpr Color kTextLabel(180, 160, 130);
constexpr Color kTextValue(208, 196, 188);

struct ButtonRow {
  Id Which;
  const char* Label;
  int X;
};
// In the order they are made.
constexpr ButtonRow kButtonRows[] = {
    {Id::MainMenu, "Main Menu", 32}, {Id::ReplayLevel, "Replay Level", 220},
    {Id::NewGame, "New Game", 432},  {Id::Continue, "Continue", 620},
    {Id::Back, "Back", 620},
};

// The buttons a road out of the map disables.
constexpr Id kLeavingDisables[] = {Id::MainMenu, Id::Continue, Id::NewGame, Id::ReplayLevel};

// Enables the button at once, so it can be clicked while it is still fading in.
void Show(ButtonWidget& button, int fromOpacity) {
  button.SetDisabled(false);
  button.SetVisible(true);
  button.SetOpacity(fromOpacity);
  button.FadeTo(255, kButtonFadeStep);
}

// Disabled from the start of the fade, so a button on its way out takes no click. That matters for
// Continue and Back, which share one place.
void FadeAway(ButtonWidget& button, int fromOpacity) {
  button.SetDisabled(true);
  button.SetOpacity(fromOpacity);
  button.FadeTo(0, kButtonFadeStep);
}

}  // namespace

ContinueGameMap::ContinueGameMap(GameApp& app) : Map(app, true) {
  App.RestoreMusicVolume();
  mDot = LoadScreenPicture("data/dot");
  StartAreaFairy();
  for (const ButtonRow& row : kButtonRows) {
    ButtonWidget& button = AddControl(
        MakeTextButton(App, static_cast<int>(row.Which), row.Label, *this, ButtonPictures::Plain));
    button.Place(row.X, kButtonY, button.Width(), button.Height());
    // The ids count from 1 and the array from 0, hence the - 1.
    mButtons[static_cast<int>(row.Which) - 1] = &button;
  }
  // At level 0 no level is finished, so there is nothing to replay and the select view cannot be
  // entered.
  if (CurrentLevel() == 0) {
    Button(Id::ReplayLevel).SetVisible(false);
    Button(Id::ReplayLevel).SetDisabled(true);
  }
  Button(Id::Back).SetVisible(false);
  Button(Id::Back).SetDisabled(true);
}

// Doubles as the number of finished levels: at 5, levels 0 to 4 have dots and can be picked. The
// clamp keeps a stored level outside the map from driving the loops past its places.
int ContinueGameMap::CurrentLevel() const {
  return std::clamp(App.Players().CurrentProfile().Level, 0, kMapLevelCount);
}

void ContinueGameMap::OnAttached(WidgetManager* manager) {
  Map::OnAttached(manager);
  App.StartFadeIn(ScreenExitCode::None, App.IsAccelerated3D(), 255);
  App.PlayMusic(kMapMusicTrack, false, false);
}

bool ContinueGameMap::CurtainAtRest() const {
  const int state = App.GetFadeState();
  return state == kFadeIdle || state == kFadeCoveredReporting;
}

void ContinueGameMap::StartLeaving(ScreenExitCode code, bool fadeMusic, bool hideCursor) {
  // All five, Back too: a Back pressed under the closing curtain would leave the select view with
  // the replay already on its way.
  for (Id id : kLeavingDisables) Button(id).SetDisabled(true);
  Button(Id::Back).SetDisabled(true);
  // From here on clicks and mouse picks are ignored, so the exit code and the level chosen for a
  // replay can't change under the closing curtain.
  mLeaving = true;
  if (fadeMusic) {
    CloseWithMusicFade(code);
  } else {
    App.StartFadeOut(code, App.IsAccelerated3D(), 255);
  }
  if (hideCursor) HideCursorWhileLeaving();
}

// The two texts never fade at the same time: the outgoing one must reach 0 before the other begins
// to rise. Turning back halfway works as well: with the panel at 100 and the select texts still at
// 0, Back makes the panel rise to 104 on the next tick.
void ContinueGameMap::CrossFade() {
  int& falling = mSelectView ? mPanelAlpha : mSelectAlpha;
  int& rising = mSelectView ? mSelectAlpha : mPanelAlpha;
  if (falling > 0) {
    falling = std::max(falling - kCrossFadeStep, 0);
  } else {
    rising = std::min(rising + kCrossFadeStep, 255);
  }
}

void ContinueGameMap::Tick() {
  // Kept on purpose: without 3-D the screen stands still under the new-game question.
  if (Dimmed() && !App.IsAccelerated3D()) return;
  CrossFade();
  // Fetched before Map::Tick but acted on after it. Each road out returns at once, so a screen
  // that has left neither animates nor asks for a repaint.
  const ScreenExitCode code = App.UpdateFade();
  Map::Tick();
  switch (code) {
    case ScreenExitCode::MainMenu:
      Leave();
      App.ContinueMapToMainMenu();
      return;
    case ScreenExitCode::NewGame:
      Leave();
      // The profile is reset only now, behind the closed curtain, so the old game's map and score
      // don't change while they are still in view.
      App.Players().ResetCurrentProfile(false);
      App.ContinueMapToNewGameMap();
      return;
    case ScreenExitCode::Continue:
      Leave();
      App.ContinueMapToBoard();
      return;
    case ScreenExitCode::Replay:
      Leave();
      // The replay has to be set before the board opens. mSelected is read after Leave, so Leave
      // must not destroy the screen on the spot.
      App.Players().SetReplayMode(true, mSelected);
      App.ContinueMapToBoard();
      return;
    default: break;
  }
  Animate();
  RequestRepaint();
}

void ContinueGameMap::Render(Graphics& g) {
  if (mSelectView) {
    DrawBackground(g, std::string("Drummelvale - ") + App.Players().GetAreaName(mSelected), 255);
    DrawLevelDots(g);
  } else {
    DrawBackground(g, "", 255);
    DrawOwl(g, false);
  }
  // Both texts go by their own alpha and not by the view, so the outgoing one can fade away over
  // the new view's background.
  if (mPanelAlpha > 0) DrawScorePanel(g, mPanelAlpha);
  if (mSelectAlpha > 0) DrawSelectTexts(g);
  // Kept on purpose: in the normal view the owl has queued the overlay already, so the fireflies
  // shine double and the veil lies twice.
  QueueOverlay(kOverlayPriority);
}

void ContinueGameMap::DrawSelectTexts(Graphics& g) {
  const ImageFont* font = App.Assets().Fonts.ButtonFont;
  if (!font) return;
  g.UseFont(font);
  const struct {
    std::string Text;
    int Y;
    Color Colour;
  } lines[] = {
      {"Level", 382, kTextLabel},
      {std::to_string(mSelected + 1), 402, kTextValue},
      {"Click on the", 432, kTextLabel},
      {"map to select", 450, kTextLabel},
      {"a level to play!", 468, kTextLabel},
  };
  for (const auto& line : lines) {
    g.UsePenColor(WithAlpha(line.Colour, mSelectAlpha));
    PrintAligned(g, line.Text, kSelectTextX, line.Y, -1, kJustifyCentre);
  }
  g.UsePenColor(Color::White());
}

void ContinueGameMap::DrawLevelDots(Graphics& g) {
  DrawAreaPieces(g, false);
  if (mDot) {
    const int finished = CurrentLevel();
    for (int level = 0; level < finished; ++level) {
      const MapPlace place = LevelMapPlace(level);
      // Centres the dot on its place, moved down by kOwlDrop. The mouse tests add the same drop,
      // so the two must change together.
      g.BlitAt(mDot, place.X - mDot->Width() / 2, place.Y + kOwlDrop - mDot->Height() / 2);
    }
  }
  const MapPlace owl = LevelMapPlace(mSelected);
  DrawOwlAt(g, owl.X, owl.Y + kOwlDrop, 255);
  if (FairyStarted()) Fairy().Draw(g);
}

void ContinueGameMap::OnMouseMove(int x, int y) {
  Map::OnMouseMove(x, y);
  if (!mSelectView || mLeaving || !CurtainAtRest()) return;
  mPointerX = x;
  mPointerY = y;
  int best = -1, bestDistance = 0;
  const int finished = CurrentLevel();
  for (int level = 0; level < finished; ++level) {
    const MapPlace place = LevelMapPlace(level);
    const int dx = std::abs(x - place.X), dy = std::abs(y - (place.Y + kOwlDrop));
    // A dot is in reach within a square around it; among those in reach the smallest dx + dy wins.
    // Offsets (3, 4) and (5, 2) both make 7, so that is a tie.
    if (dx > kDotPickRange || dy > kDotPickRange) continue;
    // Strictly nearer only: of two dots equally near, the lower level keeps the pick.
    if (best < 0 || dx + dy < bestDistance) {
      best = level;
      bestDistance = dx + dy;
    }
  }
  // With no dot in reach the last pick stays, so the owl doesn't jump away when the pointer
  // wanders off.
  if (best >= 0 && best != mSelected) {
    mSelected = best;
    RequestRepaint();
  }
}

void ContinueGameMap::OnMouseDown(int x, int y, int clicks) {
  Map::OnMouseDown(x, y, clicks);
  if (!mSelectView || mLeaving || !CurtainAtRest()) return;
  const MapPlace dot = LevelMapPlace(mSelected);
  // Measured from the position OnMouseMove last stored, against the picked dot only. A distance of
  // exactly kDotClickRange still counts as a hit.
  if (std::abs(mPointerX - dot.X) > kDotClickRange ||
      std::abs(mPointerY - (dot.Y + kOwlDrop)) > kDotClickRange)
    return;
  StartLeaving(ScreenExitCode::Replay, true, true);
}

void ContinueGameMap::OnButtonDown(int) { PlayButtonClick(App); }

void ContinueGameMap::EnterSelectView() {
  mSelectView = true;
  // Starts on the latest finished level: at level 5 that is index 4, shown as 5.
  mSelected = std::max(CurrentLevel() - 1, 0);
  // Main Menu is not in the list and stays usable in both views.
  for (Id id : {Id::Continue, Id::NewGame, Id::ReplayLevel}) FadeAway(Button(id), 255);
  Show(Button(Id::Back), 0);
}

void ContinueGameMap::LeaveSelectView() {
  DebugOutput("Back\n");
  mSelectView = false;
  // New Game fades in from whatever opacity it has reached, while the others start again from 0.
  Show(Button(Id::NewGame), Button(Id::NewGame).Opacity());
  Show(Button(Id::ReplayLevel), 0);
  FadeAway(Button(Id::Back), 255);
  Show(Button(Id::Continue), 0);
}

void ContinueGameMap::OnButtonClicked(int id) {
  if (mLeaving) return;
  switch (static_cast<Id>(id)) {
    case Id::MainMenu: StartLeaving(ScreenExitCode::MainMenu, true, false); break;
    case Id::NewGame:
      Dim();
      OpenDialogOf<NewGameDialog>(App);
      break;
    case Id::Continue: StartLeaving(ScreenExitCode::Continue, true, true); break;
    case Id::ReplayLevel: EnterSelectView(); break;
    case Id::Back: LeaveSelectView(); break;
  }
  RequestRepaint();
}

void ContinueGameMap::AfterNewGameQuestion(bool yes) {
  // Lifted for a No and a Yes alike, and before leaving: without 3-D a dimmed Tick returns early,
  // and the curtain would never move.
  Undim();
  // The map music goes on into the new-game map.
  if (yes && !mLeaving) StartLeaving(ScreenExitCode::NewGame, false, false);
}

}  // namespace Moss
