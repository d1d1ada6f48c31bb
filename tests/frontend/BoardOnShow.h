#pragma once
// The dialog fixture with a real board on show, made as the game makes it (with the front end's
// openers for the in-game menu and the help tips), over a one-brick level.
#include <memory>
#include <string>

#include "frontend/GameScreens.h"
#include "game/Board.h"
#include "game/LevelFile.h"
#include "tests/frontend/DialogFixture.h"
#include "tests/game/BrickFixtures.h"

namespace MossTest {

class BoardOnShowTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    const std::string folder = "frontend_board";
    Moss::Board::SetDataPrefix(
        WriteDataFile(folder, "bricks.tps", "1\n0 0 100 1 0 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n"));
    WriteDataFile(folder, Moss::LevelFileName("", 0, false), "1\n0 1 300 100 0 -1 0 -1 0 0\n0\n");
    game.Players().SetDataFolder(Moss::Board::DataPrefix());
    game.Players().SetLevelCount(1);
    game.Players().CurrentProfile().Name[0] = 'P';
  }

  // A new board on show, its opening curtain already gone.
  Moss::Board& ShowBoard() {
    Moss::GameScreens screens(game);
    std::unique_ptr<Moss::Screen> made = screens.CreateBoard();
    board = static_cast<Moss::Board*>(made.get());
    board->Place(0, 0, 800, 600);
    game.AdoptScreen(Moss::ScreenKind::Board, std::move(made));
    Widgets().AttachChild(board);
    Widgets().GiveFocus(board);
    for (int i = 0; i < 1000 && game.GetFadeState() != 0; ++i) game.UpdateFade();
    game.log.clear();
    return *board;
  }

  Moss::Board* board = nullptr;
};

}  // namespace MossTest
