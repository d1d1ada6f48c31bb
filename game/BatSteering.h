#pragma once

namespace Moss {

class Board;

// The mouse's hold on the main bat. While the board steers, the pointer is held in relative mode
// at the window's middle and each update moves the bat by the pointer's motion since the last
// one (at most the bat's width, and within the field); a move faster than 30 pixels makes the
// next top hit within 30 updates a kick. While the board is paused the pointer is let go.
class BatSteering {
 public:
  static constexpr int kMaxStep = 128;  // the main bat's width: the most it moves in one update
  static constexpr int kBatMinX = 32, kBatMaxX = 640;
  static constexpr int kKickMove = 30;
  // Where the pointer is held while the board steers.
  static constexpr int kCursorHomeX = 400, kCursorHomeY = 300;

  explicit BatSteering(Board& board) : mBoard(board) {}

  // The mouse step of the update: the bat follows the pointer, then the bats' update runs.
  void SteerWithMouse();
  void HoldCursor(bool hold);
  // The pointer as the message path reports it, in board coordinates.
  void OnMouseMove(int x, int y) { mCursorX = x, mCursorY = y; }
  // The main bat's centre jumps to x, as at a board's start.
  void PlaceMainBat(int x) { mMainBatX = x; }
  // A new level begins with no kick pending.
  void EndKick() { mKickTimer = 0; }

  int MainBatX() const { return mMainBatX; }
  // Updates left of a kick: set by a fast mouse move.
  int KickTimer() const { return mKickTimer; }
  int CursorX() const { return mCursorX; }
  int CursorY() const { return mCursorY; }
  bool CursorHeld() const { return mCursorHeld; }

 private:
  void CentreCursor();

  Board& mBoard;
  int mMainBatX = 400;
  int mKickTimer = 0;
  int mCursorX = kCursorHomeX, mCursorY = kCursorHomeY;
  bool mCursorHeld = false;
};

}  // namespace Moss
