// The board's debug keys: the enabling word, what each key does, and the level jump.
#include <string>

#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using enum Moss::BoardState;

// Types characters one by one into the board's key handler and reads the effect from the profile
// and the board's state. The keys do nothing until "zntk!" has been typed in full, so the tests
// type that first. Keys that end a level go through the normal level end, which is why the stored
// level number is one short of the level to be played.
class BoardDebugKeysTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeBoard();
  }
  void Type(const std::string& keys) {
    for (char c : keys) board->OnKeyChar(static_cast<unsigned char>(c));
  }
};

TEST_F(BoardDebugKeysTest, TheDebugLevelJumpTakesOnlyALevelThatExistsDuringPlay) {
  app->Players().SetLevelCount(3);
  Type("zntk");
  EXPECT_FALSE(board->DebugKeys().On());
  Type("!");
  ASSERT_TRUE(board->DebugKeys().On());

  struct Case {
    const char* typed;
    Moss::BoardState state;
    int levelAfter;  // the level set before the level end advances it
  } cases[] = {
      {"2", Playing, 0}, {"3", LevelBegun, 1},    {"1", Playing, -1},
      {"0", Playing, 5}, {"4", Playing, 5},       {"99999999999999999999999", Playing, 5},
      {"2", Intro, 5},   {"2", LevelComplete, 5}, {"", Playing, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Profile().Level = 5;
    board->SetState(c.state);
    // The typed number counts from 1 and the stored level from 0, and the level end still adds
    // one: "3" stores 1, which advances to 2, the third level. Refused input leaves the 5, a value
    // no accepted row can produce.
    Type(std::string("l") + c.typed + "\r");
    EXPECT_EQ(Profile().Level, c.levelAfter);
    EXPECT_FALSE(board->DebugKeys().TypingLevel());
  }
}

TEST_F(BoardDebugKeysTest, TheDebugKeysChangeTheGame) {
  Type("s");
  EXPECT_EQ(Profile().Score, 0) << "off until the sequence is typed";
  Type("zntk!");
  const int lives = Profile().Lives;
  Type("secy");
  EXPECT_EQ(Profile().Score, 100000);
  EXPECT_EQ(Profile().Lives, lives + 1);
  EXPECT_EQ(Profile().KeyPieces, 1);
  EXPECT_EQ(Profile().ScrollParts, 1);
  Profile().Level = 2;
  Type("r");
  EXPECT_EQ(Profile().Level, 1) << "the level end plays the same level again";
}

// The level-end key ends a bonus level too, whose holders would otherwise keep it waiting.
TEST_F(BoardDebugKeysTest, TheLevelEndKeyEndsABonusLevelWithHoldersLeft) {
  // Level() always ends with an empty second list, so this text is written out to give the level
  // one holder.
  WriteDataFile(Folder(), Moss::LevelFileName("", 0, true),
                "1\n" + BrickAt(kPlain, 300, 100) + "1\n0 0 284 44\n");
  Profile().BonusLevel = 1;
  Profile().BonusLevelCounter = 0;
  // The board was made before this file and flag existed, so the level has to be set up again.
  board->SetupLevel(false);
  ASSERT_EQ(board->World().HoldersLeft(), 1);
  StartPlaying();
  Type("zntk!p");
  EXPECT_EQ(board->State(), LevelComplete);
}

TEST_F(BoardDebugKeysTest, InAReplayOnlyEscapeWorks) {
  // Replay mode starts after the board is made, so the handler must look at it when a key arrives.
  app->Players().SetReplayMode(true, 0);
  Type("zntk!");
  EXPECT_FALSE(board->DebugKeys().On());
}

}  // namespace
}  // namespace MossTest
