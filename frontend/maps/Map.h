#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/screens/FadeTransition.h"
#include "app/screens/Screen.h"
#include "framework/MemoryImage.h"
#include "frontend/maps/MapFairy.h"
#include "game/Firefly.h"
#include "game/Particle.h"

namespace Moss {

class DDImage;
class GameApp;
class Graphics;
class Image;

// The base of the four world-map screens: the painted map of Drummelvale with its title, the water
// pieces of the areas reached, the owl at the current level with its blinking lights, sparkles,
// fireflies, the map fairy and the veil while a question is open. A screen makes its controls with
// AddControl; the map attaches them beside itself and takes them away again.
class Map : public Screen {
 public:
  static constexpr int kParticleCount = 200;
  static constexpr int kFireflyCount = 24;
  static constexpr int kMapMusicTrack = 1;
  static constexpr double kMusicFadeStep = 0.013;
  // The fireflies and the veil or the curtain go above the screen's controls.
  static constexpr int kOverlayPriority = 4;

  // coloured: the map as the player knows it; otherwise the ink sketch the story is written on,
  // with the colours kept for later (ColourIn).
  Map(GameApp& app, bool coloured);
  ~Map() override;

  void Tick() override;
  void Render(Graphics& g) override;
  // Every map's Render starts with the map picture over the whole screen.
  bool PaintsOpaque() const override;
  void RenderOverlay(Graphics& g, int priority) override;
  void OnAttached(WidgetManager* manager) override;
  void OnDetached(WidgetManager* manager) override;

  void AddParticle(const Particle& particle);
  void StartAreaFairy();
  void Dim() { mDimmed = true; }
  void Undim() override { mDimmed = false; }
  bool Dimmed() const { return mDimmed; }

  GameApp& App;

  // For tests and the screens.
  const MapFairy& Fairy() const { return mFairy; }
  bool FairyStarted() const { return mFairyStarted; }
  int RevealAlpha() const { return mRevealAlpha; }
  int TickCount() const { return mTicks; }
  int LightCel() const { return mLightCel; }
  const std::array<Particle, kParticleCount>& Particles() const { return mParticles; }

 protected:
  virtual void DrawBackground(Graphics& g, std::string_view title, int alpha);
  void DrawParticles(Graphics& g);
  void DrawAreaPieces(Graphics& g, bool includeLast);
  void DrawOwl(Graphics& g, bool atCastle);
  // The owl and its lights at a place as stored (the level-select view's placing), with an opacity.
  void DrawOwlAt(Graphics& g, int x, int y, int alpha);
  // "Score", "Level", "Lives" and their values centred about x 672.
  void DrawScorePanel(Graphics& g, int alpha);
  void Animate();
  void StepLightCel();

  // The colours drawn onto the map for good (the new-game map once the story is told).
  void ColourIn();
  const Image* ColourPicture() const;
  const Image* MapPicture() const;
  // The uncoloured map's area, on which the story is written; null on a coloured map.
  DDImage* WritingCopy() { return mWritingCopy.get(); }
  // A picture of the screen's own, kept and freed with the map; null (and a log line) when missing.
  Image* LoadScreenPicture(const char* name);

  // The screen owns its controls; they are attached beside it in the order they were added.
  template <class Control>
  Control& AddControl(std::unique_ptr<Control> control) {
    Control& added = *control;
    mControls.push_back(std::move(control));
    return added;
  }
  // Starts the closing curtain with the code and lets the map music fade out.
  void CloseWithMusicFade(ScreenExitCode code);
  // No cursor until the screen is gone, wherever the pointer goes: the buttons under it are
  // disabled now, and the pointer falling through them onto the map must not bring the arrow
  // back into a drawn frame.
  void HideCursorWhileLeaving();
  // The curtain has closed: the screen and its controls leave the widget manager and the screen is
  // queued for deletion. The caller then takes its road.
  void Leave();

 private:
  DDImage* LoadMapPicture(const char* name);

  std::unique_ptr<DDImage> mMap;
  // The map picture is put back each frame only where something was drawn over it.
  MirrorCopy mMapCopy;
  std::unique_ptr<DDImage> mColour;
  std::unique_ptr<DDImage> mWritingCopy;
  std::vector<std::unique_ptr<Image>> mPictures;  // everything else the map or the screen loaded
  const Image* mOverlay = nullptr;
  std::array<const Image*, 8> mPieces{};
  const Image* mOwl = nullptr;
  const Image* mOwlLight0 = nullptr;
  const Image* mOwlLight1 = nullptr;
  const Image* mFireflyPictures[2] = {};
  int mLightCel = 0;
  int mTicks = 0;
  MapFairy mFairy;
  bool mFairyStarted = false;
  bool mHidingCursor = false;  // HideCursorWhileLeaving
  int mRevealAlpha = 0;
  int mRevealDivisor = 0;
  bool mDimmed = false;
  std::array<Particle, kParticleCount> mParticles{};
  int mRingIndex = 0;
  std::array<Firefly, kFireflyCount> mFireflies{};
  std::vector<std::unique_ptr<Widget>> mControls;
};

}  // namespace Moss
