#pragma once
#include <functional>

#include "app/screens/Screen.h"

namespace Moss {

class GameApp;

// Stands in for a screen the game does not have yet: at its first update it leaves by the road
// given, as a screen leaves, so every road of the game can still be travelled to its end.
class PassThroughScreen : public Screen {
 public:
  using Road = std::function<void(GameApp&)>;
  PassThroughScreen(GameApp& app, Road road) : mApp(app), mRoad(std::move(road)) {}

  void Tick() override;

 private:
  GameApp& mApp;
  Road mRoad;
  bool mLeft = false;
};

}  // namespace Moss
