// The water's clocks: each row's cels and drift step at their own rates and wrap.
#include "game/BoardWater.h"

#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using Moss::BoardWater;

class BoardWaterTest : public BoardTest {};

TEST_F(BoardWaterTest, EachClockStepsItsRowAtItsOwnRateAndWraps) {
  MakeBoard();
  struct Case {
    int updates;
    int frontCel0, frontCel1, frontShift, backCel0, backShift;
  } cases[] = {
      {0, 15, 0, 0, 6, 0}, {9, 15, 0, 0, 6, 0},     {10, 0, 1, 0, 6, 0},   {12, 0, 1, 1, 6, 1},
      {16, 0, 1, 1, 7, 1}, {160, 15, 0, 13, 0, 13}, {1536, 8, 9, 0, 6, 0},
  };
  for (const Case& c : cases) {
    BoardWater water(*board);
    for (int i = 0; i < c.updates; ++i) water.UpdateHudClocks();
    EXPECT_EQ(water.Cel(true, 0), c.frontCel0) << c.updates;
    EXPECT_EQ(water.Cel(true, 1), c.frontCel1) << c.updates;
    EXPECT_EQ(water.Shift(true), c.frontShift) << c.updates;
    EXPECT_EQ(water.Cel(false, 0), c.backCel0) << c.updates;
    EXPECT_EQ(water.Shift(false), c.backShift) << c.updates;
  }
}

// The board moves its water once per update, not in its fractional steps.
TEST_F(BoardWaterTest, TheBoardStepsItsWaterOncePerUpdate) {
  MakeBoard();
  Step(10);
  EXPECT_EQ(board->Water().Cel(true, 0), 0);
  EXPECT_EQ(board->Water().Cel(true, 1), 1);
}

}  // namespace
}  // namespace MossTest
