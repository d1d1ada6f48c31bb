// The board's debug keys.
#include "game/BoardDebugKeys.h"

#include <cstdlib>

#include "app/GameApp.h"
#include "app/frame/DebugOutput.h"
#include "game/Board.h"

namespace Moss {
namespace {

constexpr int kEnter = 13;

}  // namespace

void BoardDebugKeys::OnKeyChar(int c) {
  if (!mDebugKeys) {
    // The enabling sequence: the last few keys typed must spell the word.
    mCheatSequence.push_back(static_cast<char>(c));
    if (mCheatSequence.size() > kCheatWord.size()) mCheatSequence.erase(0, 1);
    if (mCheatSequence == kCheatWord) {
      mDebugKeys = true;
      mCheatSequence.clear();
      DebugOutput("Cheat enabled\n");
    }
    return;
  }
  TakeDebugKey(c);
}

void BoardDebugKeys::TakeDebugKey(int c) {
  PlayerRoster& players = mBoard.App().Players();
  switch (c) {
    case 'c': players.AddKeyPiece(); return;
    case 'y': players.AddScrollPart(); return;
    case 'e':
      players.AddLives(1);
      mBoard.ExtraLifeBurst();
      return;
    case 's': mBoard.AddScore(100000); return;
    case 'q':
      mBoard.App().RestoreMusicVolume();
      mBoard.App().BeginShutdown();
      return;
    case 'r':
      // Once the game is complete its sequence runs on the last level: a step back would hang
      // it.
      if (mBoard.State() >= BoardState::GameComplete) return;
      mBoard.ForceLevelComplete();
      mBoard.RedrawOffscreen();
      players.SetLevel(players.CurrentProfile().Level - 1);
      mTypingLevel = false;
      return;
    case 'l':
      mTypingLevel = true;
      mLevelDigits.clear();
      return;
    case 'p':
      mBoard.ForceLevelComplete();
      mBoard.RedrawOffscreen();
      return;
    default: break;
  }
  if (!mTypingLevel) return;
  if (c >= '0' && c <= '9') {
    // Digits beyond what any level number needs are dropped, never parsed into an overflow.
    if (static_cast<int>(mLevelDigits.size()) < kLevelDigitsMax)
      mLevelDigits.push_back(static_cast<char>(c));
    return;
  }
  if (c == kEnter) {
    mTypingLevel = false;
    if (mLevelDigits.empty() || mLevelDigits.size() > 4) return;
    JumpToLevel(std::atoi(mLevelDigits.c_str()));
  }
}

void BoardDebugKeys::JumpToLevel(int levelFromOne) {
  // Only a level that exists, and only while one is being played: the level end takes over from
  // here, and any other state would be thrown off its road.
  if (levelFromOne < 1 || levelFromOne > mBoard.App().Players().LevelCount() || !mBoard.InPlay())
    return;
  mBoard.ForceLevelComplete();
  mBoard.RedrawOffscreen();
  // The level end advances by one, so the next level is the typed one.
  mBoard.App().Players().SetLevel(levelFromOne - 2);
}

}  // namespace Moss
