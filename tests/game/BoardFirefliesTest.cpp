// The board's fireflies: the swarm and what it draws of the game's generator.
#include "game/BoardFireflies.h"

#include "game/Firefly.h"
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using Moss::BoardFireflies;

class BoardFirefliesTest : public BoardTest {};

// A recorded run replays only if the swarm takes the same numbers on every path: two for its
// brightness and picture, then the 65 of its curve, per firefly.
TEST_F(BoardFirefliesTest, TheSwarmDrawsSixtySevenNumbersPerFireflyAndKeepsItsBounds) {
  MakeBoard();
  Moss::SRand(11);
  BoardFireflies swarm(*board);
  swarm.Load();
  const int next = Moss::Rand();
  Moss::SRand(11);
  for (int i = 0; i < BoardFireflies::kFireflies * 67; ++i) Moss::Rand();
  EXPECT_EQ(Moss::Rand(), next);
  for (int i = 0; i < BoardFireflies::kFireflies; ++i) {
    ASSERT_NE(swarm.At(i), nullptr) << i;
    EXPECT_GE(swarm.At(i)->MaxAlpha(), 64) << i;
    EXPECT_LT(swarm.At(i)->MaxAlpha(), 64 + 180) << i;
  }
  const float before = swarm.At(0)->T();
  swarm.Update();
  EXPECT_GT(swarm.At(0)->T(), before);
}

}  // namespace
}  // namespace MossTest
