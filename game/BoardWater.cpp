// The water's two rows and their clocks.
#include "game/BoardWater.h"

#include "app/assets/GameAssets.h"
#include "framework/Graphics.h"
#include "game/Board.h"

namespace Moss {
namespace {

// The water's 9 cels played forth and back over its 16 phases.
constexpr int kWaterPingPong[BoardWater::kPhases] = {0, 1, 2, 3, 4, 5, 6, 7,
                                                     8, 7, 6, 5, 4, 3, 2, 1};

}  // namespace

void BoardWater::UpdateHudClocks() {
  for (int c = 0; c < 4; ++c) {
    if (--mWaterClocks[c] > 0) continue;
    mWaterClocks[c] = kPeriods[c];
    switch (c) {
      case 0:
        for (int& cel : mFrontWaterCels) cel = (cel + 1) % kPhases;
        break;
      case 1: mFrontWaterShift = (mFrontWaterShift + 1) % kDrift; break;
      case 2:
        for (int& cel : mBackWaterCels) cel = (cel + 1) % kPhases;
        break;
      default: mBackWaterShift = (mBackWaterShift + 1) % kDrift; break;
    }
  }
}

void BoardWater::DrawWater(Graphics& g, bool front) const {
  const BoardImageSet& boardImages = mBoard.Assets().BoardImages;
  const Image* sheet = front ? boardImages.WaterFront : boardImages.WaterBack;
  if (sheet == nullptr) return;
  const int* cels = front ? mFrontWaterCels : mBackWaterCels;
  const int shift = front ? mFrontWaterShift : mBackWaterShift;
  for (int i = 0; i < kWaterTiles; ++i) {
    const int cel = kWaterPingPong[cels[i] & 15];
    // The front row's cels run across, the back row's down.
    g.BlitFrame(sheet, 64 * i + shift - 112, 568, front ? cel : 0, front ? 0 : cel);
  }
}

}  // namespace Moss
