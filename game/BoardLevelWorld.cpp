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
  mManager->Update(spots, n, mState == BoardState::Playing);
}

void Board::MoveWorld(float factor) {
  mManager->MoveFallingItems(factor);
  mManager->MoveIntroFlyer(factor);
}

void Board::StartLevelIntro() { mManager->StartLevelIntro(); }
bool Board::LevelIntroOver() const { return !mManager->IntroRunning(); }
void Board::EndLevelIntro() { mManager->EndLevelIntro(); }
void Board::WaterSplash(float x, int kind, bool withSound) {
  mManager->WaterSplash(x, kind, withSound);
}
void Board::ClearFallingItems() { mManager->ClearFallingItems(); }
void Board::DismissFairies() { mManager->DismissFairies(); }
void Board::ForceLevelComplete() { mManager->ForceLevelComplete(); }

}  // namespace Moss
