#pragma once
#include <array>

#include "game/FlightPath.h"
#include "game/Particle.h"

namespace Moss {

class Board;
class Graphics;

// What the chain ball is doing. 3 is never used.
enum class ChainState : int {
  None = 0,        // not out: the five key pieces are still being collected
  FlyingIn = 1,    // from the panel to the field
  FlyingBack = 2,  // home to the panel, its charges used up
  Waiting = 4,     // hanging after its last burst before it flies home
  Riding = 5,      // bobbing above the main bat, ready to launch
  Climbing = 6,
  Falling = 7,
  Dropping = 8,  // onto the main bat after the fly-in
};

// The heavy flaming ball on a chain that five key pieces assemble in the panel. Once assembled it
// flies to the main bat and rides it; each launch climbs to the first brick, bursts and smashes
// its way back down. With its charges spent it flies home and the pieces are cleared.
//
// The board owns it and calls it in its update and draw; it lives as long as the board, so it
// rides on through level ends and lost lives.
class ChainBall {
 public:
  static constexpr int kKeyPieces = 5;

  // One key piece in the panel: its place, its outward direction, and how far out it sits.
  struct KeyPiece {
    float X = 0, Y = 0;
    float DirX = 0, DirY = 0;
    float Scale = kIdleScale;
    bool Assembled = false;
    int Glow = 0;
    int GlowStep = 0;
    int Flash = 0;
  };
  static constexpr float kIdleScale = 2;

  explicit ChainBall(Board& board);

  // One update: the key pieces, the assembly, the ball by its state, its trail and its light.
  void Update();
  // A click that released no ball fires the riding chain ball and uses one charge.
  void Launch();
  bool RidesBat() const { return mState == ChainState::Riding; }
  // A key piece was caught on this board: the pieces chime as they grow into place.
  void NoteKeyCaught() { mKeyCaught = true; }
  // A player whose chain ball is spent (all pieces, no charge) gets the pieces back to collect
  // again; without this a board left while the ball waits or flies home would store a chain
  // ball that can never be used.
  void ForgetSpentKeys();

  // The ball over the field, only while it is out.
  void Draw(Graphics& g) const;
  // The panel's slot: the resting ball while it is not out, and the five key pieces.
  void DrawPanel(Graphics& g) const;
  // What DrawPanel shows, compared to tell when the panel must be drawn again: the docked
  // ball, and each key piece's place, whether it is idle, and its glow and flash when not.
  struct PanelPiece {
    int X = 0, Y = 0;
    bool Idle = true;
    int Glow = 0, Flash = 0;
    bool operator==(const PanelPiece&) const = default;
  };
  struct PanelLook {
    bool Docked = false;
    std::array<PanelPiece, kKeyPieces> Pieces{};
    bool operator==(const PanelLook&) const = default;
  };
  PanelLook PanelShown() const;

  ChainState State() const { return mState; }
  float X() const { return mX; }
  float Y() const { return mY; }
  int LightFrame() const { return mLightFrame; }
  const KeyPiece& Piece(int i) const { return mPieces[i]; }
  bool KeyCaught() const { return mKeyCaught; }

 private:
  void UpdatePieces(int held);
  void UpdateBall();
  void StartFlight(float toX, float toY);
  // Advances the flight; true once it has arrived.
  bool Fly();
  void Climb();
  void Fall();
  // A flame of the ball's fire at a random spot around it, its offsets drawn in the given order.
  Particle Flame(bool yDrawnFirst) const;
  void AddTrailFlame();
  void AddRidingFlame();
  int Charges() const;

  Board& mBoard;
  ChainState mState = ChainState::None;
  float mX = 0, mY = 0;
  FlightPath mPath;  // a value: nothing to free when the board goes away mid-flight
  float mT = 0;
  int mTimer = 0;
  int mBob = 0;
  int mFacing = 0;
  int mLightFrame = 0;
  int mLightTimer = 5;
  bool mKeyCaught = false;
  KeyPiece mPieces[kKeyPieces];
};

}  // namespace Moss
