#include "frontend/GameScreens.h"

#include "app/GameApp.h"
#include "game/Board.h"

namespace Moss {
namespace {

// Every board pointer the application hands back is one CreateBoard made.
Board* AsBoard(Widget* screen) { return static_cast<Board*>(screen); }

}  // namespace

Widget* GameScreens::CreateBoard() { return new Board(mApp); }

void GameScreens::SetBoardPaused(Widget* board, bool pause) {
  if (board) AsBoard(board)->SetPaused(pause);
}

void GameScreens::RefreshBoardImages(Widget* board) {
  if (board) AsBoard(board)->RefreshImages();
}

void GameScreens::SaveBoardProgress(Widget* board) {
  if (board) AsBoard(board)->SaveProgress();
}

}  // namespace Moss
