#pragma once

namespace Moss {

// The item number shared by bricks, bonus holders, falling bonuses and the board's bonus effects.
// Kinds marked "holder" are holder kinds that do nothing when caught as a falling bonus.
enum class BonusKind : int {
  None = -1,         // no bonus; an empty slot
  PointsSmall = 0,   // 50 / 100 / 200 points by difficulty
  PointsMedium = 1,  // 100 / 200 / 300
  PointsLarge = 2,   // 200 / 400 / 500
  Coin = 3,
  FireBottle = 4,  // holder: a bottle that bursts into flames
  ExtraLife = 5,
  ScrollPart = 6,
  ChainBallKey = 7,
  ExtraBatLeft = 8,
  ExtraBatRight = 9,
  TwoExtraBats = 10,
  ThreeBalls = 11,
  StrongBalls = 12,
  FireBalls = 13,
  DevilDrop = 14,
  Fire = 15,          // holder
  Mushroom = 16,      // holder
  BombMushroom = 17,  // holder
  Sticky = 18,
  TrappedFairy = 19,  // holder
  Fast = 20,
  Slow = 21,
  WackyBalls = 22,
  Magnetic = 23,
  Explosives = 24,
  Last = 27,  // 25 to 27 do nothing
};

// What something of the level did to a ball, sent to the board: the kind of the holder that did it.
enum class BallEvent : int {
  None = -1,
  SetOnFire = 15,  // a fire holder burnt it
};

}  // namespace Moss
