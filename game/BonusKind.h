#pragma once

namespace Moss {

// The item number shared by bricks, bonus holders, falling bonuses and the board's bonus effects.
// Kinds marked "holder" are holder kinds that do nothing when caught as a falling bonus.
using BonusKind = int;
namespace BonusKinds {
constexpr BonusKind kPointsSmall = 0;   // 50 / 100 / 200 points by difficulty
constexpr BonusKind kPointsMedium = 1;  // 100 / 200 / 300
constexpr BonusKind kPointsLarge = 2;   // 200 / 400 / 500
constexpr BonusKind kCoin = 3;
constexpr BonusKind kFireBottle = 4;    // holder: a bottle that bursts into flames
constexpr BonusKind kExtraLife = 5;
constexpr BonusKind kScrollPart = 6;
constexpr BonusKind kChainBallKey = 7;
constexpr BonusKind kExtraBatLeft = 8;
constexpr BonusKind kExtraBatRight = 9;
constexpr BonusKind kTwoExtraBats = 10;
constexpr BonusKind kThreeBalls = 11;
constexpr BonusKind kStrongBalls = 12;
constexpr BonusKind kFireBalls = 13;
constexpr BonusKind kDevilDrop = 14;
constexpr BonusKind kFire = 15;          // holder; also the ball event of a fire holder's burn
constexpr BonusKind kMushroom = 16;      // holder
constexpr BonusKind kBombMushroom = 17;  // holder
constexpr BonusKind kSticky = 18;
constexpr BonusKind kTrappedFairy = 19;  // holder
constexpr BonusKind kFast = 20;
constexpr BonusKind kSlow = 21;
constexpr BonusKind kWackyBalls = 22;
constexpr BonusKind kMagnetic = 23;
constexpr BonusKind kExplosives = 24;
constexpr BonusKind kLast = 27;          // 25 to 27 do nothing
}  // namespace BonusKinds

}  // namespace Moss
