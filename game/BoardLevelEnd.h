#pragma once

namespace Moss {

class Board;
struct Ball;

// The end of a level and the roads out of the board. The five endings (out of time, a bonus
// level cleared, the game, a level, an area complete) with their banners, jingles and ball bonus;
// the click that closes a finished level; the next level on the same board; the roads out through
// the curtain, after which the board is detached, queued for deletion and acts no more; leaving
// through the in-game menu, after which the board stands frozen under the closing curtain; and
// saving the player's progress, which a board on its way out never does twice.
class BoardLevelEnd {
 public:
  explicit BoardLevelEnd(Board& board) : mBoard(board) {}

  // ---- Endings ----
  void EndLevel();
  // The last life is gone or one was taken; state 4 and bonus levels cost none.
  void LoseLife();
  // Removes every ball in play; with the bonus each pays 3000, 2000 or 1000 by its power.
  void CashInBalls(bool withBonus);
  // The ball bonus a ball is worth at the level's end.
  static int BallBonus(const Ball& ball);
  // The click in a finished level.
  void EndStateClick();
  // The click in a finished level has started the banners' fade.
  bool EndClickTaken() const { return mEndClickTaken; }

  // ---- The next level ----
  // The next level (or the bonus level the scroll parts earned) in the profile.
  void AdvanceProfile();
  void StartNextLevel();

  // ---- The roads out ----
  // Takes the road the curtain's result names, once it has closed.
  void HandleFadeResult();
  // A road out: detached from the widget manager and queued for deletion before the screen change.
  void DetachForScreenChange();
  // The in-game menu's way out to the main menu.
  void LeaveBoard();
  void LeaveReplay();
  // A road out has run: the board is detached and queued for deletion, and acts no more.
  bool LeftBoard() const { return mLeftBoard; }
  // The board has been left through the menu and stands still under the closing curtain.
  bool Frozen() const { return mFrozen; }

  // Stores the unfinished level (or the advance past a finished one) and writes "saved.bin".
  void SaveProgress();

 private:
  Board& mBoard;
  bool mEndClickTaken = false;
  bool mLeftBoard = false;
  bool mFrozen = false;
};

}  // namespace Moss
