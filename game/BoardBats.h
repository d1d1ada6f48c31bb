#pragma once
#include "game/Bat.h"
#include "game/BrickType.h"

namespace Moss {

class Board;
class Graphics;

// The wobble cels of a bat after a top hit at a lean w of -3..3.
struct WobbleSequence {
  int Length;
  int Cels[Bat::kMaxWobble];
};
const WobbleSequence& WobbleFor(int lean);

// The board's three bats: the main one the mouse steers and the two extra ones trailing on its
// sides. They rise out of the water and sink back, bring a new ball after the last one is lost,
// take the falling balls (a launch, a kick, the knock-down and wobble, a sticky spot's hold, the
// sound; side hits push a ball away), carry the sticky smoke and the sparkles of a caught bonus,
// and flash red after a bad one.
class BoardBats {
 public:
  static constexpr int kBats = 3;
  static constexpr int kStickySpots = 8;

  explicit BoardBats(Board& board) : mBoard(board) {}
  BoardBats(const BoardBats&) = delete;  // each bat's shape points into its own table
  BoardBats& operator=(const BoardBats&) = delete;

  Bat& operator[](int b) { return mBats[b]; }
  const Bat& operator[](int b) const { return mBats[b]; }
  Bat* begin() { return mBats; }
  Bat* end() { return mBats + kBats; }
  const Bat* begin() const { return mBats; }
  const Bat* end() const { return mBats + kBats; }

  // The board's first set-up: the main bat down in the water, the extra ones away.
  void InitBats();
  // One update: follow the steered main bat, rise or sink, and take the balls that reach a bat.
  void UpdateBats();
  void UpdateStickySmoke();
  // Sparkles over the water at x: red for a bad bonus, green for a good one.
  void BatSparkles(bool bad, int x);
  // The click's launch step: every held ball clear of the side walls is released.
  bool LaunchHeldBalls();
  void DrawBats(Graphics& g) const;

  // Bat b's sticky spots.
  using StickyRow = StickySpot[kStickySpots];
  StickyRow& StickySlots(int b) { return mStickySlots[b]; }
  const StickyRow& StickySlots(int b) const { return mStickySlots[b]; }
  // The bats' tint, fading back to white: red, green, blue.
  void Flash(int r, int g, int b) { mBatTint[0] = r, mBatTint[1] = g, mBatTint[2] = b; }
  int Tint(int channel) const { return mBatTint[channel]; }
  bool Tinted() const { return mBatTint[0] < 255 || mBatTint[1] < 255 || mBatTint[2] < 255; }
  // How far bat b moved in the last update.
  float DeltaX(int b) const { return mBatDeltaX[b]; }

 private:
  void TopHit(int b, int k, float oldY);
  void SideContact(int b, int k, float oldX, float oldY);

  Board& mBoard;
  Bat mBats[kBats];
  BrickType mBatShapes[kBats];
  StickySpot mStickySlots[kBats][kStickySpots];
  float mBatDeltaX[kBats] = {};
  int mBatTint[3] = {255, 255, 255};
};

}  // namespace Moss
