#pragma once

namespace Moss {

class Board;

// The game-over road: 200 updates after the last life is lost the board's picture freezes under a
// veil and a sign falls from above the screen on two chains, lands five times with smaller and
// smaller rebounds and rests, glowing, until a click sends it up under the closing curtain; then
// the board leaves for the hiscore screen. It drives the board's states 12 to 15.
class GameOverSign {
 public:
  static constexpr int kDelay = 200;
  static constexpr float kStartY = -143;
  static constexpr float kRestY = 210;
  static constexpr int kLandings = 5;
  static constexpr int kFullVeil = 128;

  explicit GameOverSign(Board& board) : mBoard(board) {}

  // The last life is gone: the board waits for the sign.
  void Arm();
  // Every update from state 12 on.
  void Update();
  // Every fractional update from state 13 on.
  void Move(float factor);
  // A click while the sign falls or rests.
  void Click();

  float Y() const { return mY; }
  float Velocity() const { return mVelocity; }
  int Bounces() const { return mBounces; }
  int Glow() const { return mGlow; }
  int Veil() const { return mVeil; }
  float Swing() const { return mSwing; }
  int Delay() const { return mDelay; }

 private:
  void StartFalling();
  void StartMusic();
  void Leave();

  Board& mBoard;
  int mGlow = 0;
  int mGlowStep = 0;
  float mY = 0;
  float mVelocity = 0;  // pixels per update
  int mBounces = 0;
  int mVeil = 0;     // alpha of the dark veil
  float mSwing = 0;  // degrees
  int mDelay = 0;
};

}  // namespace Moss
