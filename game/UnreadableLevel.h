#pragma once
#include <functional>
#include <utility>

namespace Moss {

class Board;

// A level whose file is missing or damaged reads as an empty level that could never end. The
// board plays none of it: on its first update it tells the player (a warning over the paused
// board), and once the warning is answered it leaves, to the continue map from a replayed level,
// else to the main menu. The saved game is left as it was stored: the board saves nothing more.
class UnreadableLevel {
 public:
  explicit UnreadableLevel(Board& board) : mBoard(board) {}

  // After the level file was read: whether it could be.
  void Check(bool loaded);
  // The level could not be read: the board neither plays nor saves it.
  bool Found() const { return mStep != Step::None; }
  // Every update the board is not paused while the level is unreadable.
  void Update();

  // Shows the warning over the paused board; its answer resumes the board. Without one the board
  // leaves at once.
  void SetWarningOpener(std::function<void(Board&)> opener) { WarningOpener = std::move(opener); }

 private:
  enum class Step { None, Found, Told, Leaving };

  void Leave();

  Board& mBoard;
  Step mStep = Step::None;
  std::function<void(Board&)> WarningOpener;
};

}  // namespace Moss
