#pragma once
#include "app/screens/Screen.h"

namespace Moss {

class GameApp;
class Image;

// The loading screen: background, logo and a bar that grows with the loading thread's steps, and
// the version once the gold font exists. Drawn on the main thread while the loading thread works.
class Loader : public Screen {
 public:
  explicit Loader(GameApp& app);
  ~Loader() override;

  // Loads the three pictures; a missing one is simply not drawn.
  void LoadImages();
  void Render(Graphics& g) override;

  // The width of the bar picture shown for the current progress.
  int BarWidthShown() const;

 private:
  GameApp& mApp;
  Image* mLogo = nullptr;
  Image* mBar = nullptr;
  Image* mBackground = nullptr;
};

}  // namespace Moss
