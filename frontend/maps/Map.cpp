/*
 * Loads the map pictures, advances their animation once per update and paints them in layers for
 * the screens derived from Map. A derived Tick calls Map::Tick to advance mTicks before Animate,
 * because the light and reveal steps are timed by that counter. Its Render paints the background
 * first; DrawOwl then adds water pieces, owl, fairy and sparkles and queues the overlay pass for
 * the fireflies and the veil or curtain. Leaving takes two steps: CloseWithMusicFade starts the
 * fade with an exit code, and Leave detaches the screen once that code comes back in Tick.
 */
#include "frontend/maps/Map.h"

#include <string>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "app/players/NumberFormat.h"
#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "framework/Log.h"
#include "framework/MusicInterface.h"
#include "framework/Random.h"
#include "framework/WidgetManager.h"
#include "frontend/maps/MapDrawing.h"
#include "frontend/maps/MapTables.h"

namespace Moss {
namespace {

constexpr int kOverlayX = 182;
constexpr int kTitleX = 392, kTitleY = 32;
constexpr int kLightCels = 6;
constexpr int kVeilAlpha = 72;
constexpr float kFireflySpeed = 0.00005f;
constexpr int kFireflyHeightRange = 800;
constexpr int kPanelX = 672;
constexpr Color kPanelLabel(180, 160, 130);
constexpr Color kPanelValue(208, 196, 188);

}  // namespace

Map::Map(GameApp& app, bool coloured) : App(app) {
  mFairy.Reset(&app.Assets().FairyImages);
  // Every map shows the player's own game: a replay ends where a map begins.
  App.Players().SetReplayMode(false, 0);
  mMap.reset(LoadMapPicture("data/map"));
  mColour.reset(LoadMapPicture("data/mapc"));
  if (coloured) {
    ColourIn();
  } else {
    // With no map picture, a new image of the same 734 by 393 area stands in, so an uncoloured map
    // has a writing copy either way.
    DDImage* copy = mMap ? AppImages::DuplicateImageRegion(mMap.get(), kMapAreaX, kMapAreaY,
                                                           kMapAreaWidth, kMapAreaHeight)
                         : new DDImage(kMapAreaWidth, kMapAreaHeight);
    copy->FixAlphaKind(false, false);
    copy->SetLivesOnSurface(true);
    if (!App.IsAccelerated3D()) copy->BuildSurface();
    mWritingCopy.reset(copy);
  }
  mOverlay = LoadScreenPicture("data/mapoverlay");
  mOwl = LoadScreenPicture("data/mapowl");
  for (int n = 0; n < 2; ++n) {
    Image* light = LoadScreenPicture(n == 0 ? "data/mapowllight0" : "data/mapowllight1");
    if (light) light->SetCelGrid(kLightCels, 1);
    (n == 0 ? mOwlLight0 : mOwlLight1) = light;
  }
  for (int i = 0; i < kAreaCount; ++i) {
    mPieces[i] = LoadScreenPicture(("data/waterpiece" + std::to_string(i)).c_str());
  }
  mFireflyPictures[0] = LoadScreenPicture("data/firefly2");
  mFireflyPictures[1] = LoadScreenPicture("data/map_firefly1");
  for (Firefly& firefly : mFireflies) {
    const Image* picture = mFireflyPictures[Rand() % 2];
    const int maxAlpha = Rand() % 180 + 64;
    firefly.Init(picture, kFireflySpeed, maxAlpha, kFireflyHeightRange);
  }
  for (Particle& particle : mParticles) particle.Dead = true;
}

// Defaulted here, where DDImage.h is included, because the unique_ptr members need the complete
// type to delete their pictures.
Map::~Map() = default;

DDImage* Map::LoadMapPicture(const char* name) {
  DDImage* picture = App.LoadPicture(name);
  if (!picture) {
    LogLine(std::string("map: the picture ") + name + " is missing; the map is drawn without it");
    return nullptr;
  }
  picture->SetLivesOnSurface(true);
  if (!App.IsAccelerated3D()) picture->BuildSurface();
  return picture;
}

Image* Map::LoadScreenPicture(const char* name) {
  DDImage* picture = LoadMapPicture(name);
  // mPictures owns the picture; callers hold plain pointers that last as long as the map does.
  if (picture) mPictures.emplace_back(picture);
  return picture;
}

// Paints the colours into mMap itself, then frees both helper pictures, so pointers taken earlier
// from ColourPicture or WritingCopy must not be used afterwards. A second call finds mColour null
// and draws nothing.
void Map::ColourIn() {
  if (mMap && mColour) {
    Graphics g(*mMap);
    g.BlitAt(mColour.get(), kMapAreaX, kMapAreaY);
  }
  mColour.reset();
  mWritingCopy.reset();
}

const Image* Map::ColourPicture() const { return mColour.get(); }
const Image* Map::MapPicture() const { return mMap.get(); }

void Map::OnAttached(WidgetManager* manager) {
  Screen::OnAttached(manager);
  for (const std::unique_ptr<Widget>& control : mControls) manager->AttachChild(control.get());
}

void Map::OnDetached(WidgetManager* manager) {
  Screen::OnDetached(manager);
  for (const std::unique_ptr<Widget>& control : mControls) manager->DetachChild(control.get());
}

// Deletion is only queued, so a Tick that calls this can still use App to open the next screen
// before it returns.
void Map::Leave() {
  if (WidgetManager* manager = Manager()) manager->DetachChild(this);
  App.DeleteWidgetLater(this);
}

void Map::CloseWithMusicFade(ScreenExitCode code) {
  App.StartFadeOut(code, App.IsAccelerated3D(), 255);
  if (App.Sound().MusicPlayer())
    App.Sound().MusicPlayer()->FadeOutTrack(kMapMusicTrack, true, kMusicFadeStep);
}

void Map::HideCursorWhileLeaving() {
  mHidingCursor = true;
  App.Cursors().UseCursorKind(CursorKind::None);
}

// Waypoints are added to whatever the fairy already holds, and only the constructor resets her, so
// call this once per map and after the current area has been set.
void Map::StartAreaFairy() {
  mFairyStarted = true;
  mFairy.BindMap(*this);
  mRevealAlpha = 0;
  const AreaFairyRoute& route = AreaFairyRoutes[ClampArea(App.Players().GetCurrentArea())];
  mRevealDivisor = route.RevealDivisor;
  for (int i = 0; i < route.Count; ++i) {
    mFairy.AddWaypoint(route.Points[i].X, route.Points[i].Y, route.Points[i].Sparkle);
  }
}

void Map::AddParticle(const Particle& particle) {
  // Once all 200 slots have been used, the index wraps from 199 to 0 and the oldest sparkle is
  // overwritten, even if it is still alive.
  mParticles[mRingIndex] = particle;
  mRingIndex = (mRingIndex + 1) % kParticleCount;
}

void Map::Tick() {
  Screen::Tick();
  // The pointer leaving a disabled button for the map brings the arrow back; this update puts
  // it away again before the frame is drawn.
  if (mHidingCursor && App.Cursors().CurrentCursor() != CursorKind::None)
    App.Cursors().UseCursorKind(CursorKind::None);
  ++mTicks;
  for (Firefly& firefly : mFireflies) firefly.Update();
  for (Particle& particle : mParticles) {
    if (!particle.Dead) particle.Update();
  }
}

void Map::StepLightCel() {
  // One cel lasts ten updates, so the six take 60. A second call in the same update would skip a
  // cel.
  if (mTicks % 10 == 0) mLightCel = (mLightCel + 1) % kLightCels;
}

void Map::Animate() {
  StepLightCel();
  if (!mFairyStarted) return;
  mFairy.Update();
  // The newest piece gains 2 opacity only while the fairy sparkles and mTicks is a multiple of the
  // divisor. From 0 it takes 127 steps to reach 254, and one more is capped at 255: with divisor
  // 2, about 256 sparkling updates. StartAreaFairy must have set the divisor; the check for zero
  // guards the remainder.
  if (mFairy.Sparkling() && mRevealAlpha <= 254 && mRevealDivisor > 0 &&
      mTicks % mRevealDivisor == 0) {
    mRevealAlpha = std::min(mRevealAlpha + 2, 255);
  }
}

void Map::Render(Graphics& g) { DrawBackground(g, "", 255); }

// Without a map picture, or with one smaller than the screen, this must be false because the
// background would not cover everything.
bool Map::PaintsOpaque() const {
  return mMap && mMap->IsOpaque() && mMap->Width() >= Width() && mMap->Height() >= Height();
}

// The opacity applies to the title alone; the overlay is drawn last and so lies over the text.
void Map::DrawBackground(Graphics& g, std::string_view title, int alpha) {
  const std::string text = title.empty()
                               ? std::string("Drummelvale - ") + App.Players().GetAreaName(-1)
                               : std::string(title);
  if (mMap) mMapCopy.Draw(g, *mMap, 0, 0);
  if (const ImageFont* font = App.Assets().Fonts.MapFont) {
    g.UseFont(font);
    g.UsePenColor(Color(255, 255, 255, alpha));
    PrintAligned(g, text, kTitleX, kTitleY, -1, kJustifyCentre);
    g.UsePenColor(Color::White());
  }
  if (mOverlay) g.BlitAt(mOverlay, kOverlayX, 0);
}

void Map::DrawParticles(Graphics& g) {
  for (const Particle& particle : mParticles) particle.Draw(g);
}

void Map::DrawAreaPieces(Graphics& g, bool includeLast) {
  const int area = ClampArea(App.Players().GetCurrentArea());
  auto draw = [&](int piece, bool revealing) {
    const Image* picture = mPieces[piece];
    if (!picture) return;
    if (revealing) UseOpacity(g, mRevealAlpha);
    g.BlitAt(picture, AreaPiecePositions[piece].X, AreaPiecePositions[piece].Y);
    if (revealing) EndOpacity(g);
  };
  // Area 3 draws pieces 0 to 2 in full, then piece 3 at the reveal opacity if the fairy was
  // started, otherwise in full. In area 7 the loop draws 0 to 6, and piece 7 appears only with
  // includeLast.
  for (int piece = 0; piece < area && piece <= 6; ++piece) draw(piece, false);
  if (area <= 6 || includeLast) draw(area, mFairyStarted);
}

void Map::DrawOwlAt(Graphics& g, int x, int y, int alpha) {
  UseOpacity(g, alpha);
  g.UseBlendMode(kBlendAdditive);
  if (mOwlLight0) g.BlitFrame(mOwlLight0, x - 32, y - 32, mLightCel, 0);
  g.UseBlendMode(kBlendNormal);
  if (mOwl) g.BlitAt(mOwl, x - 18, y - 11);
  g.UseBlendMode(kBlendAdditive);
  if (mOwlLight1) g.BlitFrame(mOwlLight1, x - 24, y - 24, mLightCel, 0);
  g.UseBlendMode(kBlendNormal);
  EndOpacity(g);
}

void Map::DrawOwl(Graphics& g, bool atCastle) {
  DrawAreaPieces(g, true);
  // The castle place is used as stored, while a level's place is lowered by 9: level 0 at (60,
  // 423) gives (60, 432), which puts the owl picture's corner at (42, 421).
  const MapPlace place =
      atCastle ? kCastlePlace : LevelMapPlace(App.Players().CurrentProfile().Level);
  DrawOwlAt(g, place.X, atCastle ? place.Y : place.Y + kOwlDrop, 255);
  if (mFairyStarted) mFairy.Draw(g);
  DrawParticles(g);
  QueueOverlay(kOverlayPriority);
}

void Map::DrawScorePanel(Graphics& g, int alpha) {
  const ImageFont* font = App.Assets().Fonts.ButtonFont;
  if (!font) return;
  g.UseFont(font);
  // Levels count from 0 in the profile, so a stored 0 is shown as 1.
  const struct {
    const char* Label;
    std::string Value;
    int LabelY, ValueY;
  } rows[] = {
      {"Score", FormatGroupedNumber(static_cast<int>(App.Players().GetScore()), ','), 374, 394},
      {"Level", std::to_string(App.Players().CurrentProfile().Level + 1), 419, 439},
      {"Lives", std::to_string(App.Players().GetLives()), 464, 484},
  };
  for (const auto& row : rows) {
    g.UsePenColor(WithAlpha(kPanelLabel, alpha));
    PrintAligned(g, row.Label, kPanelX, row.LabelY, -1, kJustifyCentre);
    g.UsePenColor(WithAlpha(kPanelValue, alpha));
    PrintAligned(g, row.Value, kPanelX, row.ValueY, -1, kJustifyCentre);
  }
  g.UsePenColor(Color::White());
}

void Map::RenderOverlay(Graphics& g, int) {
  g.UseBlendMode(kBlendAdditive);
  g.TintImagesWithPen(true);
  for (const Firefly& firefly : mFireflies) firefly.Draw(g);
  g.UseBlendMode(kBlendNormal);
  g.TintImagesWithPen(false);
  if (mDimmed) {
    g.UsePenColor(Color(0, 0, 0, kVeilAlpha));
    g.PaintBox(0, 0, Width(), Height());
    g.UsePenColor(Color::White());
  } else {
    App.DrawFade(g);
  }
}

}  // namespace Moss
