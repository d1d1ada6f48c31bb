#pragma once

namespace Moss {

class Board;

// The scroll gauge in the panel: eight pieces that burn into place, one pixel every 2 updates, as
// scroll parts are collected, and burn away above the parts held. In a bonus level the gauge is
// the clock: a piece burns one pixel per 16 updates and takes a part with it when it is gone;
// when the last one is gone the time is up. The lengths are the player's, saved with the profile.
class ScrollGauge {
 public:
  static constexpr int kPieces = 8;
  // The length each piece starts from and burns back to, and its full length.
  static constexpr int kMinima[kPieces] = {6, 4, 3, 2, 2, 0, 0, 0};
  static constexpr int kWidths[kPieces] = {48, 48, 46, 83, 79, 79, 55, 33};
  static constexpr int kGrowEvery = 2;
  static constexpr int kBonusBurnEvery = 16;

  explicit ScrollGauge(Board& board) : mBoard(board) {}

  void Update();

 private:
  void Grow();
  void Burn();
  // Two flames at the end of piece i: rising to the left as it grows, to the right as it burns.
  void Flames(int i, int length, bool burning);

  Board& mBoard;
  int mGrowTimer = kGrowEvery;
  int mBurnTimer = kBonusBurnEvery;
};

}  // namespace Moss
