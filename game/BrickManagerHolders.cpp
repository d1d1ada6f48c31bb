// The holders' turn in the level's update and drawing.
#include <algorithm>

#include "game/BrickManager.h"

namespace Moss {
namespace {}

void BrickManager::UpdateHolders(const BallSpot* balls, int ballCount) {
  BatSpot bats[kMaxBats];
  const int batCount = mHost->GetBatSpots(bats, kMaxBats);
  // While the intro runs only the holders it has already shown take part.
  const int count = mIntroRunning ? std::min(mHoldersShown, kMaxHolders) : kMaxHolders;
  for (int i = 0; i < count; ++i) {
    BonusHolder& holder = mHolders[i];
    if (!holder.InUse()) continue;
    const auto [event, ball] = holder.Update(balls, ballCount, bats, batCount);
    // While the intro runs a fire sets nothing alight.
    if (event != BallEvent::None && !mIntroRunning) mHost->OnBallEvent(event, ball);
  }
}

void BrickManager::DrawHolders(Graphics& g, int count) const {
  for (int i = 0; i < count && i < kMaxHolders; ++i) {
    if (mHolders[i].InUse()) mHolders[i].Draw(g);
  }
}

}  // namespace Moss
