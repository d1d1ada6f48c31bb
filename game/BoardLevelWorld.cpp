// The board's steps that hand over to the level's world: its update and fractional move, the
// level intro, and the clearing the level's end and a lost life ask for.
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {

void Board::UpdateWorld() {
  for (Ball& ball : mBalls) {
    if (ball.FrogCooldown > 0) --ball.FrogCooldown;
  }
  BallSpot spots[kBalls];
  const int n = GetBallSpots(spots, kBalls);
  Manager->Update(spots, n, mState == BoardState::Playing);
}

void Board::MoveWorld(float factor) {
  Manager->MoveFallingItems(factor);
  Manager->MoveIntroFlyer(factor);
}

void Board::StartLevelIntro() { Manager->StartLevelIntro(); }
bool Board::LevelIntroOver() const { return !Manager->IntroRunning(); }
void Board::EndLevelIntro() { Manager->EndLevelIntro(); }
void Board::WaterSplash(float x, int kind, bool withSound) {
  Manager->WaterSplash(x, kind, withSound);
}
void Board::ClearFallingItems() { Manager->ClearFallingItems(); }
void Board::DismissFairies() { Manager->DismissFairies(); }
void Board::ForceLevelComplete() { Manager->ForceLevelComplete(); }

}  // namespace Moss
