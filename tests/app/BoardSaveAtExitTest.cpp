// The application's last act for a board: a live board stores its unfinished level when the
// application goes away; a board that has already left through the curtain is not asked again.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "tests/app/ScreenStandIns.h"

namespace MossTest {
namespace {

class CountingScreens : public StandInScreens {
 public:
  explicit CountingScreens(int& saves) : saves(saves) {}
  void SaveBoardProgress(Moss::Widget*) override { ++saves; }
  int& saves;
};

TEST(BoardSaveAtExitTest, OnlyALiveBoardIsAskedToSave) {
  std::vector<std::string> log;
  struct Case {
    const char* name;
    bool leaves;
    int saves;
  } cases[] = {{"a board still playing saves once", false, 1},
               {"a board gone through the curtain saves no more", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int saves = 0;
    Moss::Widget* board = new StandInScreen("Board", log);
    {
      Moss::GameApp app;
      app.UseScreenFactory(std::make_unique<CountingScreens>(saves));
      app.BoardScreen = board;
      if (c.leaves) app.BoardToMainMenu();  // the board had detached and queued itself
    }
    EXPECT_EQ(saves, c.saves);
    if (c.leaves) delete board;  // the deletion queue would have taken it
  }
}

}  // namespace
}  // namespace MossTest
