#pragma once

namespace Moss {

// The ball modes a bonus switches on; -1 and 0 both mean none (-1 after a level's set-up, 0 at
// construction and after a lost life).
enum class BallMode : int {
  Cleared = -1,
  None = 0,
  Wacky = 1,
  Magnetic = 2,
  Explosives = 3,
};

// What a ball's power means.
namespace BallPower {
constexpr int kPlain = 1;
constexpr int kStrong = 10;
constexpr int kFireHolder = 50;
constexpr int kFire = 100;
constexpr int kWeak = -10;
}  // namespace BallPower

// One of the board's three balls. Positions are window pixels; speeds are pixels per update.
struct Ball {
  static constexpr int kMaxCharges = 6;

  float X = 0, Y = 0;
  float PrevX = 0, PrevY = 0;  // centre before the last fractional move
  float DirX = 0, DirY = -1;   // unit direction of flight; negative y is up
  float Speed = 0;
  float TargetSpeed = 0;  // Speed eases toward it by 0.02 per update
  float Radius = 8;
  int Power = BallPower::kPlain;  // damage per brick hit
  bool Active = false;            // in play
  int FrogCooldown = 0;
  bool Moving = true;  // false while a frog holds it
  int OnBat = 0;       // 0 free; b + 1 while held on bat b
  int PowerHits = 0;   // brick hits left before Power returns to 1
  int MagnetGlow = 0;
  int Charges = 0;  // explosive charges orbiting the ball
  int ChargeAngles[kMaxCharges] = {};
  int ChargeFrames[kMaxCharges] = {};
  int StuckCount = 0;
  int WeakFrame = 0;
  int HardHits = 0;  // single hits on hard bricks in a row
  int KickGlow = 0;
  float SteerX = 1, SteerY = 0;  // the heading the ball turns toward
  float SteerWeight = 0;
  float Spin = 0;  // rotation cel of the ball picture, 0 up to 16

  bool IsFree() const { return OnBat == 0; }
  bool Flies() const { return Active && Moving && OnBat == 0; }
};

}  // namespace Moss
