// The application's last act for a board: a live board stores its unfinished level when the
// application goes away; a board that has already left through the curtain is not asked again.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameApp.h"
#include "tests/app/ScreenStandIns.h"

namespace MossTest {
namespace {

TEST(BoardSaveAtExitTest, OnlyALiveBoardIsAskedToSave) {
  struct Case {
    const char* name;
    bool leaves;
    int saves;
  } cases[] = {{"a board still playing saves once", false, 1},
               {"a board gone through the curtain saves no more", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    {
      Moss::GameApp app;
      app.UseScreenFactory(std::make_unique<StandInScreens>());
      auto board = std::make_unique<StandInScreen>("Board", log);
      Moss::Widget* shown = board.get();
      app.AdoptScreen(Moss::ScreenKind::Board, std::move(board));
      if (c.leaves) {
        app.DeleteWidgetLater(shown);  // the board had queued itself
        app.BoardToMainMenu();
      }
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "save Board"), c.saves);
  }
}

// Not only a board: the hiscore screen on show keeps what its road out would have kept (it
// continues a lost game). The other screens have nothing to keep and are not asked.
TEST(BoardSaveAtExitTest, TheHiscoreScreenOnShowIsAskedToSaveToo) {
  struct Case {
    Moss::ScreenKind kind;
    int saves;
  } cases[] = {{Moss::ScreenKind::Hiscore, 1}, {Moss::ScreenKind::MainMenu, 0}};
  for (const Case& c : cases) {
    std::vector<std::string> log;
    {
      Moss::GameApp app;
      app.AdoptScreen(c.kind, std::make_unique<StandInScreen>("Screen", log));
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "save Screen"), c.saves);
  }
}

}  // namespace
}  // namespace MossTest
