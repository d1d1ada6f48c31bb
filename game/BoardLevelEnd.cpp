// The end of a level: the five endings with their banners, jingles and ball bonus, the click that
// closes a finished level, the next level on the same board, the roads out through the fade,
// leaving through the in-game menu, and saving the player's progress.
#include "game/BoardLevelEnd.h"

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

void BoardLevelEnd::EndLevel() {
  if (mBoard.State() >= BoardState::LevelComplete)
    return;  // a last brick and the clock in one tick
  if (mBoard.LoopSound() != nullptr && mBoard.LoopSound()->IsPlaying()) mBoard.LoopSound()->Halt();
  if (mBoard.App().Sound().MusicPlayer() != nullptr)
    mBoard.App().Sound().MusicPlayer()->StopTrack(kLevelMusicTrack);
  // The level and area jingles play once; the game-complete one loops into its sequence.
  mBoard.App().PlayMusic(kJingleTrack, Board::LoadedJingle() != kGameCompleteJingle, true);
  mBoard.DeleteBanners();
  mBoard.Banners().SetSpeed(1.0f);
  mEndClickTaken = false;
  PlayerRoster& players = mBoard.App().Players();

  if (mBoard.IsBonusLevel()) {
    if (mBoard.World().HoldersLeft() + mBoard.World().BreakableLeft() > 0) {
      mBoard.ShowEndBanners("You are out of time!", true, 0);
      players.ClearScrollParts();
      // The balls still in play burst without a bonus.
      for (Ball& ball : mBoard.Balls()) {
        if (!ball.Active) continue;
        mBoard.World().RingBurst(ball.X, ball.Y, kBallBurst);
        ball.Active = false;
      }
    } else {
      mBoard.ShowEndBanners("Bonus level complete!", true, 0);
      players.ClearScrollParts();
    }
    CashInBalls(true);
    mBoard.SetState(BoardState::LevelComplete);
    mBoard.World().DismissFairies();
    players.NextBonusLevel();
    return;
  }

  const int level = players.CurrentProfile().Level;
  if (mBoard.IsLastLevel()) {
    CashInBalls(true);
    mBoard.World().PopHoldersAtLevelEnd();
    mBoard.SetState(BoardState::GameComplete);
    mBoard.GameComplete().ResetPiles();
    mBoard.ShowEndBanners("Game Complete!", true, kRaisedBanners);
    mBoard.EndFairies().Restart();
  } else if (GetLevelArea(level + 1) == mBoard.GetCurrentArea()) {
    CashInBalls(true);
    mBoard.World().PopHoldersAtLevelEnd();
    if (mBoard.IsReplayMode()) {
      LeaveReplay();
    } else {
      mBoard.ShowEndBanners("Level Complete!", false, 0);
      mBoard.SetState(BoardState::LevelComplete);
    }
  } else {
    CashInBalls(true);
    mBoard.World().PopHoldersAtLevelEnd();
    if (mBoard.IsReplayMode()) {
      LeaveReplay();
    } else {
      mBoard.ShowEndBanners("Area Complete!", true, kRaisedBanners);
      mBoard.EndFairies().Restart();
      mBoard.SetState(BoardState::AreaComplete);
    }
  }
  mBoard.World().DismissFairies();
}

void BoardLevelEnd::LoseLife() {
  if (mBoard.App().Players().LoseLife()) {
    mBoard.ShowLifeLostBanner();  // at one and a half times the banners' pace
    mBoard.ClearFallingItems();
    return;
  }
  mBoard.Sign().Arm();
  mBoard.ClearFallingItems();
  mBoard.DismissFairies();
  if (mBoard.IsReplayMode()) LeaveReplay();
}

int BoardLevelEnd::BallBonus(const Ball& ball) {
  if (ball.Charges > 0 || ball.Power > BallPower::kFireHolder) return 3000;
  if (ball.Power > 5) return 2000;
  return 1000;
}

void BoardLevelEnd::CashInBalls(bool withBonus) {
  for (Ball& ball : mBoard.Balls()) {
    if (!ball.Active) continue;
    mBoard.World().RingBurst(ball.X, ball.Y, kBallBurst);
    if (!withBonus) continue;
    const int bonus = BallBonus(ball);
    mBoard.AddScore(bonus);
    mBoard.Texts().AddFloatingText(std::to_string(bonus), ball.X, ball.Y, 255, 220, 60, 0);
  }
  for (Ball& ball : mBoard.Balls()) ball.Active = false;
}

// ---- The click that closes a finished level ----

void BoardLevelEnd::EndStateClick() {
  auto burstBalls = [this] {
    for (Ball& ball : mBoard.Balls()) {
      if (!ball.Active) continue;
      mBoard.World().RingBurst(ball.X, ball.Y, kBallBurst);
      ball.Active = false;
    }
  };
  auto sinkBats = [this] {
    for (int b = 1; b < Board::kBats; ++b) {
      if (mBoard.Bats()[b].Active) mBoard.Bats()[b].Mode = BatModes::kSinkingAway;
    }
    Bat& main = mBoard.Bats()[0];
    if (main.MainMode == BatModes::kSinking) return;
    mBoard.PlaySfx(Sfx::WaterHuge, static_cast<int>(main.X));
    for (int i = 0; i < 8; ++i) {
      const int x = static_cast<int>(main.X - main.Half) + Rand() % static_cast<int>(main.Width);
      const int kind = Rand() % 2 + 1;
      mBoard.World().WaterSplash(static_cast<float>(x), kind, false);
    }
    main.MainMode = BatModes::kSinking;
    main.ClearWobble();
  };
  auto fadeJingle = [this] {
    if (mBoard.App().Sound().MusicPlayer() != nullptr)
      mBoard.App().Sound().MusicPlayer()->FadeOutTrack(kJingleTrack, true, kMusicFadeStep);
  };

  switch (mBoard.State()) {
    case BoardState::LevelComplete:
      if (mEndClickTaken) return;  // the banners are already on their way out
      mEndClickTaken = true;
      mBoard.FadeBanners();
      fadeJingle();
      if (mBoard.IsBonusLevel()) {
        mBoard.World().PuffAwayLevel();
      } else {
        mBoard.World().SmashAllBricks();
      }
      sinkBats();
      break;
    case BoardState::AreaComplete:
      if (mEndClickTaken) return;  // the curtain is already closing
      mEndClickTaken = true;
      fadeJingle();
      mBoard.FadeBanners();
      mBoard.World().SmashAllBricks();
      sinkBats();
      burstBalls();
      mBoard.App().StartFadeOut(ScreenExitCode::NewArea, mBoard.App().IsAccelerated3D(), 255);
      break;
    case BoardState::GameComplete:
      if (!mBoard.EndBannersArrived()) return;
      mBoard.FadeBanners();
      mBoard.World().SmashAllBricks();
      mBoard.GameComplete().StopPileFliers();
      burstBalls();
      mBoard.SetState(BoardState::PileFliersStopping);
      break;
    default: break;
  }
}

// ---- The next level on the same board ----

void BoardLevelEnd::AdvanceProfile() {
  PlayerRoster& players = mBoard.App().Players();
  Profile& profile = players.CurrentProfile();
  if (profile.ScrollParts >= kFullScrollParts) {
    // The remaining seven parts are the bonus level's clock.
    if (!mBoard.IsReplayMode()) profile.BonusLevel = 1;
    players.RemoveScrollPart();
  } else {
    players.NextLevel();
    if (!mBoard.IsReplayMode()) players.CurrentProfile().BonusLevel = 0;
  }
}

void BoardLevelEnd::StartNextLevel() {
  AdvanceProfile();
  mEndClickTaken = false;
  mBoard.SetupLevel(false);
  if (!mBoard.App().Players().WriteSaveFile())
    LogLine("board: saved.bin could not be written after the level");
}

// ---- Leaving ----

void BoardLevelEnd::HandleFadeResult() {
  if (mLeftBoard) return;
  const ScreenExitCode code = mBoard.App().UpdateFade();
  MusicInterface* music = mBoard.App().Sound().MusicPlayer();
  auto unload = [music](bool jingleToo) {
    if (music == nullptr) return;
    music->UnloadTrack(kLevelMusicTrack);
    if (jingleToo) music->UnloadTrack(kJingleTrack);
  };
  auto leave = [this] { DetachForScreenChange(); };
  PlayerRoster& players = mBoard.App().Players();
  switch (code) {
    case ScreenExitCode::NewArea:
      unload(true);
      players.NextLevel();
      if (!mBoard.IsReplayMode() && players.CurrentProfile().BonusLevel != 0)
        players.NextBonusLevel();
      if (!mBoard.IsReplayMode()) players.CurrentProfile().BonusLevel = 0;
      leave();
      mBoard.App().BoardToNewAreaMap();
      mBoard.App().Cursors().UseCursorKind(CursorKind::Arrow);
      break;
    case ScreenExitCode::MainMenu:
      unload(true);
      leave();
      mBoard.App().Cursors().UseCursorKind(CursorKind::Arrow);
      mBoard.App().BoardToMainMenu();
      break;
    case ScreenExitCode::GameCompleted:
      unload(false);  // the looping game-complete jingle plays on into the next screen
      leave();
      mBoard.App().Cursors().UseCursorKind(CursorKind::Arrow);
      mBoard.App().BoardToGameCompletedMap();
      break;
    case ScreenExitCode::ReplayDone:
      unload(true);
      leave();
      mBoard.App().BoardToContinueMap();
      mBoard.App().Cursors().UseCursorKind(CursorKind::Arrow);
      break;
    default: break;  // game over waits for the curtain's state instead of a code
  }
}

// After this the board is gone for the application and acts on nothing more, though a covered
// curtain reports again.
void BoardLevelEnd::DetachForScreenChange() {
  mLeftBoard = true;
  // The next screen may be a board that holds the pointer itself: this one lets go now, not
  // when it is deleted later.
  mBoard.Steering().HoldCursor(false);
  if (WidgetManager* manager = mBoard.Widget::Manager()) manager->DetachChild(&mBoard);
  mBoard.App().DeleteWidgetLater(&mBoard);
}

void BoardLevelEnd::LeaveBoard() {
  if (mBoard.IsReplayMode()) {
    LeaveReplay();
    return;
  }
  SaveProgress();
  mBoard.App().StartFadeOut(ScreenExitCode::MainMenu, mBoard.App().IsAccelerated3D(), 255);
  if (mBoard.App().Sound().MusicPlayer() != nullptr)
    mBoard.App().Sound().MusicPlayer()->FadeOutTrack(kLevelMusicTrack, true, kMusicFadeStep);
  mFrozen = true;
}

void BoardLevelEnd::LeaveReplay() {
  mBoard.SetState(BoardState::LeavingReplay);
  mBoard.App().StartFadeOut(ScreenExitCode::ReplayDone, mBoard.Is3D(), 255);
  if (mBoard.App().Sound().MusicPlayer() != nullptr)
    mBoard.App().Sound().MusicPlayer()->FadeOutTrack(kLevelMusicTrack, true, kMusicFadeStep);
}

// ---- Saving ----

void BoardLevelEnd::SaveProgress() {
  // A board on its way out has already had its say; saving again could advance the level twice.
  // A level that could not be read has nothing to save: the stored game stays as it was.
  if (mLeftBoard || mBoard.Unreadable().Found()) return;
  PlayerRoster& players = mBoard.App().Players();
  // A spent chain ball stored as five pieces without a charge could never be used again.
  mBoard.Chain().ForgetSpentKeys();
  if (mBoard.State() == BoardState::LevelComplete || mBoard.State() == BoardState::AreaComplete) {
    AdvanceProfile();
    players.ClearSavedLevel();
  } else if (mBoard.State() >= BoardState::GameComplete &&
             mBoard.State() <= BoardState::LeavingForCompletedMap) {
    // A finished last level stored as unfinished could never be completed.
    players.ClearSavedLevel();
  } else if (mBoard.State() >= BoardState::GameOverPending &&
             mBoard.State() <= BoardState::SignRising) {
    // A lost game stored as running would come back, and its 0 lives would end the next start at
    // its first lost ball: the game goes on at the same level as after the hiscore screen.
    players.ClearSavedLevel();
    players.ContinueAfterGameOver();
  } else {
    mBoard.World().SaveState(players.CurrentProfile().SavedLevel);
  }
  if (!players.WriteSaveFile())
    LogLine("board: saved.bin could not be written; progress stays in memory");
}

}  // namespace Moss
