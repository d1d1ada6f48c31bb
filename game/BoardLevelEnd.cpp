// The end of a level: the five endings with their banners, jingles and ball bonus, the click that
// closes a finished level, the next level on the same board, the roads out through the fade,
// leaving through the in-game menu, and saving the player's progress.
#include "app/GameApp.h"
#include "app/players/Levels.h"
#include "framework/Log.h"
#include "framework/MusicInterface.h"
#include "framework/Random.h"
#include "framework/SoundInstance.h"
#include "framework/WidgetManager.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr int kLevelMusicTrack = 2;
constexpr int kJingleTrack = 3;
constexpr double kMusicFadeStep = 0.013;
constexpr int kGameCompleteJingle = 3;
constexpr int kBallBurst = 3;
constexpr int kFullScrollParts = 8;
constexpr int kRaisedBanners = -160;

}  // namespace

// ---- Endings ----

void Board::EndLevel() {
  if (State >= BoardState::LevelComplete) return;  // a last brick and the clock in one tick
  if (LoopSound != nullptr && LoopSound->IsPlaying()) LoopSound->Halt();
  if (App->Sound().MusicPlayer() != nullptr)
    App->Sound().MusicPlayer()->StopTrack(kLevelMusicTrack);
  // The level and area jingles play once; the game-complete one loops into its sequence.
  App->PlayMusic(kJingleTrack, LoadedJingle() != kGameCompleteJingle, true);
  DeleteBanners();
  Banners.SetSpeed(1.0f);
  EndClickTaken = false;
  PlayerRoster& players = App->Players;

  if (IsBonusLevel()) {
    if (Manager->HoldersLeft() + Manager->BreakableLeft() > 0) {
      ShowEndBanners("You are out of time!", true, 0);
      players.ClearScrollParts();
      // The balls still in play burst without a bonus.
      for (Ball& ball : mBalls) {
        if (!ball.Active) continue;
        Manager->RingBurst(ball.X, ball.Y, kBallBurst);
        ball.Active = false;
      }
    } else {
      ShowEndBanners("Bonus level complete!", true, 0);
      players.ClearScrollParts();
    }
    CashInBalls(true);
    State = BoardState::LevelComplete;
    Manager->DismissFairies();
    players.NextBonusLevel();
    return;
  }

  const int level = players.CurrentProfile().Level;
  if (IsLastLevel()) {
    CashInBalls(true);
    Manager->PopHoldersAtLevelEnd();
    State = BoardState::GameComplete;
    GameComplete.ResetPiles();
    ShowEndBanners("Game Complete!", true, kRaisedBanners);
    EndFairies.Restart();
  } else if (GetLevelArea(level + 1) == GetCurrentArea()) {
    CashInBalls(true);
    Manager->PopHoldersAtLevelEnd();
    if (IsReplayMode()) {
      LeaveReplay();
    } else {
      ShowEndBanners("Level Complete!", false, 0);
      State = BoardState::LevelComplete;
    }
  } else {
    CashInBalls(true);
    Manager->PopHoldersAtLevelEnd();
    if (IsReplayMode()) {
      LeaveReplay();
    } else {
      ShowEndBanners("Area Complete!", true, kRaisedBanners);
      EndFairies.Restart();
      State = BoardState::AreaComplete;
    }
  }
  Manager->DismissFairies();
}

void Board::LoseLife() {
  if (App->Players.LoseLife()) {
    ShowLifeLostBanner();  // at one and a half times the banners' pace
    ClearFallingItems();
    return;
  }
  Sign.Arm();
  ClearFallingItems();
  DismissFairies();
  if (IsReplayMode()) LeaveReplay();
}

int Board::BallBonus(const Ball& ball) {
  if (ball.Charges > 0 || ball.Power > BallPower::kFireHolder) return 3000;
  if (ball.Power > 5) return 2000;
  return 1000;
}

void Board::CashInBalls(bool withBonus) {
  for (Ball& ball : mBalls) {
    if (!ball.Active) continue;
    Manager->RingBurst(ball.X, ball.Y, kBallBurst);
    if (!withBonus) continue;
    const int bonus = BallBonus(ball);
    AddScore(bonus);
    mTexts.AddFloatingText(std::to_string(bonus), ball.X, ball.Y, 255, 220, 60, 0);
  }
  for (Ball& ball : mBalls) ball.Active = false;
}

// ---- The click that closes a finished level ----

void Board::EndStateClick() {
  auto burstBalls = [this] {
    for (Ball& ball : mBalls) {
      if (!ball.Active) continue;
      Manager->RingBurst(ball.X, ball.Y, kBallBurst);
      ball.Active = false;
    }
  };
  auto sinkBats = [this] {
    for (int b = 1; b < kBats; ++b) {
      if (mBats[b].Active) mBats[b].Mode = BatModes::kSinkingAway;
    }
    Bat& main = mBats[0];
    if (main.MainMode == BatModes::kSinking) return;
    PlaySfx(Sfx::WaterHuge, static_cast<int>(main.X));
    for (int i = 0; i < 8; ++i) {
      const int x = static_cast<int>(main.X - main.Half) + Rand() % static_cast<int>(main.Width);
      const int kind = Rand() % 2 + 1;
      Manager->WaterSplash(static_cast<float>(x), kind, false);
    }
    main.MainMode = BatModes::kSinking;
    main.ClearWobble();
  };
  auto fadeJingle = [this] {
    if (App->Sound().MusicPlayer() != nullptr)
      App->Sound().MusicPlayer()->FadeOutTrack(kJingleTrack, true, kMusicFadeStep);
  };

  switch (State) {
    case BoardState::LevelComplete:
      if (EndClickTaken) return;  // the banners are already on their way out
      EndClickTaken = true;
      FadeBanners();
      fadeJingle();
      if (IsBonusLevel()) {
        Manager->PuffAwayLevel();
      } else {
        Manager->SmashAllBricks();
      }
      sinkBats();
      break;
    case BoardState::AreaComplete:
      if (EndClickTaken) return;  // the curtain is already closing
      EndClickTaken = true;
      fadeJingle();
      FadeBanners();
      Manager->SmashAllBricks();
      sinkBats();
      burstBalls();
      App->StartFadeOut(ScreenExitCode::NewArea, App->IsAccelerated3D(), 255);
      break;
    case BoardState::GameComplete:
      if (!EndBannersArrived()) return;
      FadeBanners();
      Manager->SmashAllBricks();
      GameComplete.StopPileFliers();
      burstBalls();
      State = BoardState::PileFliersStopping;
      break;
    default: break;
  }
}

// ---- The next level on the same board ----

void Board::AdvanceProfile() {
  PlayerRoster& players = App->Players;
  Profile& profile = players.CurrentProfile();
  if (profile.ScrollParts >= kFullScrollParts) {
    // The remaining seven parts are the bonus level's clock.
    if (!IsReplayMode()) profile.BonusLevel = 1;
    players.RemoveScrollPart();
  } else {
    players.NextLevel();
    if (!IsReplayMode()) players.CurrentProfile().BonusLevel = 0;
  }
}

void Board::StartNextLevel() {
  AdvanceProfile();
  EndClickTaken = false;
  SetupLevel(false);
  if (!App->Players.WriteSaveFile())
    LogLine("board: saved.bin could not be written after the level");
}

// ---- Leaving ----

void Board::HandleFadeResult() {
  if (LeftBoard) return;
  const ScreenExitCode code = App->UpdateFade();
  MusicInterface* music = App->Sound().MusicPlayer();
  auto unload = [music](bool jingleToo) {
    if (music == nullptr) return;
    music->UnloadTrack(kLevelMusicTrack);
    if (jingleToo) music->UnloadTrack(kJingleTrack);
  };
  auto leave = [this] { DetachForScreenChange(); };
  PlayerRoster& players = App->Players;
  switch (code) {
    case ScreenExitCode::NewArea:
      unload(true);
      players.NextLevel();
      if (!IsReplayMode() && players.CurrentProfile().BonusLevel != 0) players.NextBonusLevel();
      if (!IsReplayMode()) players.CurrentProfile().BonusLevel = 0;
      leave();
      App->BoardToNewAreaMap();
      App->Cursors().UseCursorKind(CursorKind::Arrow);
      break;
    case ScreenExitCode::MainMenu:
      unload(true);
      leave();
      App->Cursors().UseCursorKind(CursorKind::Arrow);
      App->BoardToMainMenu();
      break;
    case ScreenExitCode::GameCompleted:
      unload(false);  // the looping game-complete jingle plays on into the next screen
      leave();
      App->Cursors().UseCursorKind(CursorKind::Arrow);
      App->BoardToGameCompletedMap();
      break;
    case ScreenExitCode::ReplayDone:
      unload(true);
      leave();
      App->BoardToContinueMap();
      App->Cursors().UseCursorKind(CursorKind::Arrow);
      break;
    default: break;  // game over waits for the curtain's state instead of a code
  }
}

// After this the board is gone for the application and acts on nothing more, though a covered
// curtain reports again.
void Board::DetachForScreenChange() {
  LeftBoard = true;
  // The next screen may be a board that holds the pointer itself: this one lets go now, not
  // when it is deleted later.
  mSteering.HoldCursor(false);
  if (WidgetManager* manager = Widget::Manager()) manager->DetachChild(this);
  App->DeleteWidgetLater(this);
}

void Board::LeaveBoard() {
  if (IsReplayMode()) {
    LeaveReplay();
    return;
  }
  SaveProgress();
  App->StartFadeOut(ScreenExitCode::MainMenu, App->IsAccelerated3D(), 255);
  if (App->Sound().MusicPlayer() != nullptr)
    App->Sound().MusicPlayer()->FadeOutTrack(kLevelMusicTrack, true, kMusicFadeStep);
  Frozen = true;
}

void Board::LeaveReplay() {
  State = BoardState::LeavingReplay;
  App->StartFadeOut(ScreenExitCode::ReplayDone, Accelerated3D, 255);
  if (App->Sound().MusicPlayer() != nullptr)
    App->Sound().MusicPlayer()->FadeOutTrack(kLevelMusicTrack, true, kMusicFadeStep);
}

// ---- Saving ----

void Board::SaveProgress() {
  // A board on its way out has already had its say; saving again could advance the level twice.
  // A level that could not be read has nothing to save: the stored game stays as it was.
  if (LeftBoard || Unreadable.Found()) return;
  PlayerRoster& players = App->Players;
  // A spent chain ball stored as five pieces without a charge could never be used again.
  Chain.ForgetSpentKeys();
  if (State == BoardState::LevelComplete || State == BoardState::AreaComplete) {
    AdvanceProfile();
    players.ClearSavedLevel();
  } else if (State >= BoardState::GameComplete && State <= BoardState::LeavingForCompletedMap) {
    // A finished last level stored as unfinished could never be completed.
    players.ClearSavedLevel();
  } else if (State >= BoardState::GameOverPending && State <= BoardState::SignRising) {
    // A lost game stored as running would come back, and its 0 lives would end the next start at
    // its first lost ball: the game goes on at the same level as after the hiscore screen.
    players.ClearSavedLevel();
    players.ContinueAfterGameOver();
  } else {
    Manager->SaveState(players.CurrentProfile().SavedLevel);
  }
  if (!players.WriteSaveFile())
    LogLine("board: saved.bin could not be written; progress stays in memory");
}

}  // namespace Moss
