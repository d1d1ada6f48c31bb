#pragma once
#include "framework/ButtonWidget.h"
#include "frontend/maps/Map.h"

namespace Moss {

// Shown once the last level is won: "Game Completed", the owl at the castle under a glow that
// rises and then swings, a ring of sparkles about the castle, the score panel, and Continue to the
// hiscores. The game-complete jingle of the board plays on; this map starts no music.
class GameCompletedMap : public Map, public ButtonListener {
 public:
  static constexpr int kContinueId = 3;

  explicit GameCompletedMap(GameApp& app);

  void OnAttached(WidgetManager* manager) override;
  void Tick() override;
  void Render(Graphics& g) override;
  void OnButtonDown(int id) override;
  void OnButtonClicked(int id) override;

  ButtonWidget& ContinueButton() { return *mContinue; }
  int GlowAlpha() const { return mGlowAlpha; }

 private:
  void StepGlow();
  void AddCastleSparkle();

  ButtonWidget* mContinue = nullptr;
  const Image* mGlow = nullptr;
  int mGlowAlpha = 0;
  int mGlowStep = 1;
};

}  // namespace Moss
