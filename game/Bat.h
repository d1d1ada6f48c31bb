#pragma once
#include "game/Brick.h"

namespace Moss {

// One of the board's three bats: 0 the main bat the mouse steers, 1 and 2 the extra bats on its
// left and right.
struct Bat {
  static constexpr int kMaxWobble = 21;
  static constexpr int kRestCel = 6;  // of the 13 bat cels

  float X = 0;  // centre
  float Y = 0;  // top
  float Width = 128;
  float Height = 32;
  float Half = 64;
  float Span = 130;
  Brick Shape;  // the collision brick others of the level test against, kept at (X, Y)
  bool Active = false;
  int Mode = 0;      // extra bats: 0 up or rising, 5 sinking away
  int Held[3] = {};  // per ball: 0 not held, 1 held, 2 held at a level start
  float HeldOffset[3] = {};
  int Bob = 0;
  int MainMode = 5;  // main bat: 2 sinking, 5 up
  int WobbleFrames[kMaxWobble] = {};
  int WobbleLength = 0;
  int WobbleIndex = 0;
  int WobbleTimer = 3;

  void ClearWobble() { WobbleLength = 0, WobbleIndex = 0; }
  int HeldCount() const { return (Held[0] != 0) + (Held[1] != 0) + (Held[2] != 0); }
};

namespace BatModes {
constexpr int kSinking = 2;  // the main bat's MainMode while it goes under
constexpr int kUp = 5;       // the main bat's MainMode in play; an extra bat's Mode sinking away
constexpr int kRising = 0;   // an extra bat's Mode while up or rising
constexpr int kSinkingAway = 5;  // an extra bat's Mode once it goes under for good
}  // namespace BatModes

// A spot where a sticky bonus landed on a bat: it holds the next ball that lands near it once.
struct StickySpot {
  float Offset = 0;  // x offset from the bat's centre
  int SmokeTimer = 0;
  bool Used = false;
};

}  // namespace Moss
