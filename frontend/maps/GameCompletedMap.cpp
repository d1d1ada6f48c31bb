/*
 * Runs the closing map of a won game, with the owl at the castle and Continue as its one button.
 * Each update moves the glow and adds one sparkle to the particles that the base map updates and
 * draws. Continue only starts the fade-out; Tick opens the hiscores when the exit code comes back.
 */
#include "frontend/maps/GameCompletedMap.h"

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/Random.h"
#include "frontend/dialogs/DialogPieces.h"
#include "frontend/maps/MapTables.h"

namespace Moss {
namespace {
constexpr int kButtonY = 528;
constexpr int kGlowSwingStep = 2;
constexpr float kSparkleRadius = 16;
}  // namespace

GameCompletedMap::GameCompletedMap(GameApp& app) : Map(app, true) {
  mGlow = LoadScreenPicture("data/mapowlglow");
  mContinue =
      &AddControl(MakeTextButton(App, kContinueId, "Continue", *this, ButtonPictures::Plain));
  mContinue->Place(400 - mContinue->Width() / 2, kButtonY, mContinue->Width(), mContinue->Height());
}

void GameCompletedMap::OnAttached(WidgetManager* manager) {
  Map::OnAttached(manager);
  App.StartFadeIn(ScreenExitCode::None, App.IsAccelerated3D(), 255);
}

// The first rise goes by 1 and takes 255 updates to reach 255. The next update overshoots, is set
// back and turns the step to -2, so each later swing takes about half as long.
void GameCompletedMap::StepGlow() {
  mGlowAlpha += mGlowStep;
  if (mGlowAlpha > 255) {
    mGlowAlpha = 255;
    mGlowStep = -kGlowSwingStep;
  } else if (mGlowAlpha < 0) {
    mGlowAlpha = 0;
    mGlowStep = kGlowSwingStep;
  }
}

void GameCompletedMap::AddCastleSparkle() {
  const AngleTables& angles = GameAssets::Angles;
  const int a = Rand() % 360;
  // At a = 300 the sum is 390, which wraps to 30.
  const int side = (a + 90) % 360;  // a quarter turn on, wrapped into the table
  Particle p;
  p.SetImage(App.Assets().FairyImages.Particle);
  p.SetAnimMode(Particle::kFadeOnly);
  p.SetAdditive(true);
  p.SetCentre(kCastlePlace.X + kSparkleRadius * angles.Cos[a],
              kCastlePlace.Y + kSparkleRadius * angles.Sin[a]);
  // The target points straight away from the castle and the starting velocity runs along the
  // circle, so a sparkle sets off sideways and bends outwards.
  p.SetTargetVelocity(angles.Cos[a], angles.Sin[a]);
  p.SetVelocity(angles.Cos[side], angles.Sin[side]);
  p.SetBlendRate(0.005f);
  p.SetFadeStep(0.0075f);
  p.SetFrame(Rand() % 3);
  AddParticle(p);
}

void GameCompletedMap::Tick() {
  const ScreenExitCode code = App.UpdateFade();
  Map::Tick();
  StepGlow();
  AddCastleSparkle();
  if (code == ScreenExitCode::Continue) {
    Leave();
    App.GameCompletedMapToHiscore();
    return;
  }
  Animate();
  RequestRepaint();
}

void GameCompletedMap::Render(Graphics& g) {
  DrawBackground(g, "Game Completed", 255);
  DrawOwl(g, true);
  if (mGlow) {
    g.UseBlendMode(kBlendAdditive);
    g.TintImagesWithPen(true);
    // The grey pen sets how much light the glow adds, from nothing at 0 to the whole picture at
    // 255.
    g.UsePenColor(Color(mGlowAlpha, mGlowAlpha, mGlowAlpha));
    g.BlitAt(mGlow, kCastlePlace.X - mGlow->Width() / 2, kCastlePlace.Y - mGlow->Height() / 2);
    g.TintImagesWithPen(false);
    g.UseBlendMode(kBlendNormal);
    g.UsePenColor(Color::White());
  }
  DrawScorePanel(g, 255);
  // Kept on purpose: queued a second time, so the fireflies and the curtain are drawn twice.
  QueueOverlay(kOverlayPriority);
}

void GameCompletedMap::OnButtonDown(int) { PlayButtonClick(App); }

void GameCompletedMap::OnButtonClicked(int id) {
  if (id != kContinueId) return;
  // A second click would start the fade-out again.
  mContinue->SetDisabled(true);
  // The jingle plays on into the hiscores.
  App.StartFadeOut(ScreenExitCode::Continue, App.IsAccelerated3D(), 255);
}

}  // namespace Moss
