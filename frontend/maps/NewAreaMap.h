#pragma once
#include "framework/ButtonWidget.h"
#include "frontend/maps/Map.h"

namespace Moss {

// Shown when the last level of an area is done: the fairy flies the new area's route and its water
// piece fades in, the owl stands at the new level beside the score panel. Continue plays on.
class NewAreaMap : public Map, public ButtonListener {
 public:
  enum class ButtonId : int { MainMenu = 1, Continue = 2 };

  explicit NewAreaMap(GameApp& app);

  void OnAttached(WidgetManager* manager) override;
  void Tick() override;
  void Render(Graphics& g) override;
  void OnButtonDown(int id) override;
  void OnButtonClicked(int id) override;

  ButtonWidget& Button(ButtonId id) { return id == ButtonId::MainMenu ? *mMainMenu : *mContinue; }

 private:
  ButtonWidget* mMainMenu = nullptr;
  ButtonWidget* mContinue = nullptr;
};

}  // namespace Moss
