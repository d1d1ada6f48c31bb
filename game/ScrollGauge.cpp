#include "game/ScrollGauge.h"

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "framework/Random.h"
#include "framework/SoundInstance.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "game/Particle.h"

namespace Moss {
namespace {

// Where the pieces end: bars 0 to 6 run right from x 688, one row of 12 pixels each; bar 7 runs
// down from y 447 between x 737 and 770.
constexpr int kBarX = 688, kBarY = 449, kBarRow = 12;
constexpr int kPostX = 737, kPostWidth = 34, kPostY = 447;

}  // namespace

void ScrollGauge::Flames(int i, int length, bool burning) {
  const GameAssets& assets = mBoard.Assets();
  const float side = burning ? -1.0f : 1.0f;
  Particle small;
  small.SetImage(assets.BoardImages.SmallFlame);
  small.SetAnimMode(Particle::kPlayOnce);
  float x = 0, y = 0;
  if (i < kPieces - 1) {
    x = static_cast<float>(kBarX + length + Rand() % 8);
    y = static_cast<float>(kBarY + kBarRow * i + Rand() % 8);
    small.SetVelocity(0.25f * side, -0.5f);
    small.SetTargetVelocity(-0.25f * side, -1);
  } else {
    x = static_cast<float>(kPostX + Rand() % kPostWidth);
    y = static_cast<float>(kPostY + length + Rand() % 8);
    small.SetVelocity(1 * side, -0.5f);
    small.SetTargetVelocity(-0.5f * side, -1);
  }
  small.SetCentre(x, y);
  small.SetBlendRate(0.075f);
  mBoard.World().AddParticle(small);

  Particle flame;
  flame.SetImage(assets.BonusImages.Flame);
  flame.SetAnimMode(Particle::kPlayOnce);
  flame.SetAdditive(true);
  flame.SetTint(32, 32, 32);
  if (i < kPieces - 1) {
    x = static_cast<float>(kBarX + length + Rand() % 4);
    y = static_cast<float>(kBarY + 2 + kBarRow * i + Rand() % 4);
  }
  flame.SetCentre(x, y);  // the post's flame burns where its small flame does
  mBoard.World().AddParticle(flame);
}

void ScrollGauge::Update() {
  Grow();
  Burn();
}

void ScrollGauge::Grow() {
  if (--mGrowTimer > 0) return;
  mGrowTimer = kGrowEvery;
  Profile& profile = mBoard.App().Players().CurrentProfile();
  for (int i = 0; i < kPieces && i < profile.ScrollParts; ++i) {
    int& length = profile.ScrollGauge[i];
    if (length >= kWidths[i]) continue;
    Flames(i, length, false);
    ++length;
    return;  // one piece at a time
  }
}

void ScrollGauge::Burn() {
  const bool bonus = mBoard.IsBonusLevel();
  const BoardState state = mBoard.State();
  if (bonus) {
    if (state == BoardState::Intro) return;
    const bool ended = state == BoardState::LevelComplete;
    // The clock waits for the level-start banner to fly out.
    if (!ended && mBoard.Banners().MainBelow(BannerState::FlyingOut)) return;
    if (!ended) {
      if (--mBurnTimer > 0) return;
      mBurnTimer = kBonusBurnEvery;
    }
  }
  PlayerRoster& players = mBoard.App().Players();
  Profile& profile = players.CurrentProfile();
  const int parts = profile.ScrollParts;
  for (int i = kPieces - 1; i >= 0 && i >= parts; --i) {
    int& length = profile.ScrollGauge[i];
    if (length <= kMinima[i]) continue;
    Flames(i, length, true);
    if (bonus && mBoard.IsResumeFreezeRunning()) return;  // the clock stands while the balls do
    --length;
    if (!bonus || length > kMinima[i]) return;
    length = kMinima[i];
    if (parts == 0 && state == BoardState::Playing) {
      mBoard.EndLevel();  // out of time
      if (mBoard.LoopSound() != nullptr && mBoard.LoopSound()->IsPlaying())
        mBoard.LoopSound()->Halt();
    } else {
      players.RemoveScrollPart();  // the next piece starts burning
    }
    return;
  }
}

// ---- The board's step ----

void Board::UpdateScrollGauge() { mGauge.Update(); }

}  // namespace Moss
