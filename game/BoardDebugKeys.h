#pragma once
#include <string>
#include <string_view>

namespace Moss {

class Board;

// The board's debug keys, switched on by typing "zntk!" in a row: a key piece, a scroll part, a
// life, 100000 points, quitting, the level again, the next level, and "l" with a level number and
// Enter to jump there. A jump takes only a level that exists, and only while one is being played.
class BoardDebugKeys {
 public:
  static constexpr std::string_view kCheatWord = "zntk!";
  static constexpr int kLevelDigitsMax = 15;

  explicit BoardDebugKeys(Board& board) : mBoard(board) {}

  // A typed character the board did not take itself.
  void OnKeyChar(int c);
  bool On() const { return mDebugKeys; }
  bool TypingLevel() const { return mTypingLevel; }

 private:
  void TakeDebugKey(int c);
  void JumpToLevel(int levelFromOne);

  Board& mBoard;
  bool mDebugKeys = false;
  // The enabling sequence typed so far, and the level number being typed.
  std::string mCheatSequence;
  std::string mLevelDigits;
  bool mTypingLevel = false;
};

}  // namespace Moss
