#pragma once

namespace Moss {

class Board;
class Graphics;

// The water along the field's bottom: a back row drawn under the balls and a front row over them,
// twelve tiles each. Four clocks move them: each row's tiles step through their 16 phases (the 9
// cels forth and back) and each row drifts right by a pixel, wrapping at 128.
class BoardWater {
 public:
  static constexpr int kWaterTiles = 12;
  static constexpr int kPhases = 16;
  static constexpr int kDrift = 128;
  // The updates per step of the front row's cels, its drift, the back row's cels and its drift.
  static constexpr int kPeriods[4] = {10, 12, 16, 12};

  explicit BoardWater(Board& board) : mBoard(board) {}

  // One update of the four clocks.
  void UpdateHudClocks();
  void DrawWater(Graphics& g, bool front) const;

  // A row's phase of tile i (0..15) and its drift (0..127).
  int Cel(bool front, int i) const { return front ? mFrontWaterCels[i] : mBackWaterCels[i]; }
  int Shift(bool front) const { return front ? mFrontWaterShift : mBackWaterShift; }

 private:
  Board& mBoard;
  int mFrontWaterCels[kWaterTiles] = {15, 0, 15, 0, 15, 0, 15, 0, 15, 0, 15, 0};
  int mFrontWaterShift = 0;
  int mBackWaterCels[kWaterTiles] = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
  int mBackWaterShift = 0;
  int mWaterClocks[4] = {kPeriods[0], kPeriods[1], kPeriods[2], kPeriods[3]};
};

}  // namespace Moss
