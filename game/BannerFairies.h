#pragma once
#include "game/BannerBox.h"
#include "game/FairyFlier.h"

namespace Moss {

class BrickManager;
class Graphics;
struct FairyImageSet;

// The fairies that circle the banners at an area's or the game's end: every 300 updates the
// next of 16 comes in from an edge, sparkles along two sides of the banners' box and leaves.
class BannerFairies {
 public:
  static constexpr int kFliers = 16;

  // A new ending: every fairy gone, the first one 100 updates away.
  void Restart();
  // One update: with launch set the countdown runs and may send the next fairy off; the fairies
  // already out fly on either way.
  void Update(bool launch, const BannerBox& box, BrickManager* manager);
  void Draw(Graphics& g, const FairyImageSet& images) const;

  FairyFlier BannerFliers[kFliers];
  int NextBannerFairy = 0;
  int BannerFairyCountdown = 0;

 private:
  void Launch(FairyFlier& flier, const BannerBox& box, BrickManager* manager);
};

}  // namespace Moss
