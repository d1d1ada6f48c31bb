#pragma once
#include "frontend/dialogs/GameDialog.h"

namespace Moss {

class Board;

// The menu Escape opens over the paused board: back to the game, out of the level, and the
// options, help and credits dialogs. Every choice closes the menu first; the dialogs it opens
// resume the board themselves when they close, so the player comes back to the game, not here.
class IGMenuDialog : public GameDialog {
 public:
  enum class Choice : int { Resume = 0, Leave = 1, Options = 2, Help = 3, Credits = 4 };
  static constexpr DialogOpening kOpening{{168, 104, 354, 426}, kOverBoardPriority, true};

  // Opens it over the board, which has paused itself.
  static Dialog* Open(GameApp& app, Board& board);

  // replaying: the level is a replay, so leaving is "Exit Level" rather than a save.
  IGMenuDialog(GameApp& app, Board& board, bool replaying);
  ~IGMenuDialog() override;

  void Render(Graphics& g) override;
  void Place(int x, int y, int width, int height) override;
  void OnButtonClicked(int id) override;

 protected:
  void OnKeyTyped(int character) override;

 private:
  Board& mBoard;
  ButtonWidget* mButtons[5];
};

}  // namespace Moss
