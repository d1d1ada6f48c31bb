// The board's input: clicks, Escape and the debug keys (the mouse's motion steers through
// BatSteering).
#include <algorithm>
#include <cstdlib>

#include "app/GameApp.h"
#include "app/frame/DebugOutput.h"
#include "framework/SoundInstance.h"
#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr int kEscape = 27;
constexpr int kEnter = 13;

}  // namespace

void Board::OnMouseDown(int /*x*/, int /*y*/, int /*clicks*/) {
  const int fade = App->GetFadeState();
  if (fade != 0 && fade != 8) return;
  if (mUnreadable.Found()) return;  // nothing to play: the board is on its way out

  switch (State) {
    case BoardState::Intro: EndLevelIntro(); return;
    case BoardState::Playing: {
      // The bonus level's tip waits for its banner to settle; a click before that is ignored.
      if (IsBonusLevel() && !App->Players.GetHintShown(4) && BannerStillArriving()) return;
      FadeBanners();
      if (IsBonusLevel() && LoopSound != nullptr && !LoopSound->IsPlaying()) {
        LoopSound->Start(true, false);
      }
      if (!App->BoardClicked) App->NoteBoardClick();
      break;
    }
    case BoardState::LevelComplete:
    case BoardState::AreaComplete: mEnding.EndStateClick(); return;
    case BoardState::GameComplete: mEnding.EndStateClick(); break;
    case BoardState::SignFalling:
    case BoardState::SignWaiting: GameOverSignClick(); return;
    default: break;
  }

  const bool released = mBats.LaunchHeldBalls();
  if (!released && mBats[0].MainMode == BatModes::kUp &&
      App->Players.CurrentProfile().ChainCharges > 0 && ChainBallRidesBat()) {
    LaunchChainBall();
  }
}

void Board::OnKeyChar(int c) {
  if (mPause.Paused() || mUnreadable.Found()) return;
  if (c == kEscape) {
    // A held Escape that just closed the menu must not open it again with its repeats.
    const WidgetManager* widgets = Widget::Manager();
    if (widgets != nullptr && widgets->IsKeyRepeating(VK_ESCAPE)) return;
    if (State < BoardState::GameComplete && App->GetFadeState() == 0) OpenInGameMenu();
    return;
  }
  if (IsReplayMode()) return;
  if (!DebugKeys) {
    // The enabling sequence: the last few keys typed must spell the word.
    CheatSequence.push_back(static_cast<char>(c));
    if (CheatSequence.size() > kCheatWord.size()) CheatSequence.erase(0, 1);
    if (CheatSequence == kCheatWord) {
      DebugKeys = true;
      CheatSequence.clear();
      DebugOutput("Cheat enabled\n");
    }
    return;
  }
  TakeDebugKey(c);
}

void Board::TakeDebugKey(int c) {
  PlayerRoster& players = App->Players;
  switch (c) {
    case 'c': players.AddKeyPiece(); return;
    case 'y': players.AddScrollPart(); return;
    case 'e':
      players.AddLives(1);
      ExtraLifeBurst();
      return;
    case 's': AddScore(100000); return;
    case 'q':
      App->RestoreMusicVolume();
      App->BeginShutdown();
      return;
    case 'r':
      // Once the game is complete its sequence runs on the last level: a step back would hang
      // it.
      if (State >= BoardState::GameComplete) return;
      ForceLevelComplete();
      RedrawOffscreen();
      players.SetLevel(players.CurrentProfile().Level - 1);
      TypingLevel = false;
      return;
    case 'l':
      TypingLevel = true;
      LevelDigits.clear();
      return;
    case 'p':
      ForceLevelComplete();
      RedrawOffscreen();
      return;
    default: break;
  }
  if (!TypingLevel) return;
  if (c >= '0' && c <= '9') {
    // Digits beyond what any level number needs are dropped, never parsed into an overflow.
    if (static_cast<int>(LevelDigits.size()) < kLevelDigitsMax)
      LevelDigits.push_back(static_cast<char>(c));
    return;
  }
  if (c == kEnter) {
    TypingLevel = false;
    if (LevelDigits.empty() || LevelDigits.size() > 4) return;
    JumpToLevel(std::atoi(LevelDigits.c_str()));
  }
}

bool Board::InPlay() const {
  return State == BoardState::Playing || State == BoardState::LevelBegun;
}

void Board::JumpToLevel(int levelFromOne) {
  // Only a level that exists, and only while one is being played: the level end takes over from
  // here, and any other state would be thrown off its road.
  if (levelFromOne < 1 || levelFromOne > App->Players.LevelCount() || !InPlay()) return;
  ForceLevelComplete();
  RedrawOffscreen();
  // The level end advances by one, so the next level is the typed one.
  App->Players.SetLevel(levelFromOne - 2);
}

}  // namespace Moss
