// Setting up a level on the board: ball speeds, level file, saved state, intro, music, jingle,
// background.
#include <cstdio>

#include "app/GameApp.h"
#include "app/players/Levels.h"
#include "framework/DDImage.h"
#include "framework/MusicInterface.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

constexpr int kLevelMusicTrack = 2;
constexpr int kJingleTrack = 3;
constexpr double kLevelMusicFadeStep = 0.002;

// The jingle loaded for track 3; kept between levels of one board so it is loaded only when the
// kind of level end changes. A new board always loads its own.
// File level on purpose: it must read 0 once its board is gone (the destructor resets it).
int gLoadedJingle = 0;

constexpr const char* kJingleFiles[4] = {nullptr, "data/sound/levelcomplete0.ogg",
                                         "data/sound/areacomplete.ogg",
                                         "data/sound/gamecomplete.ogg"};

}  // namespace

int Board::LoadedJingle() { return gLoadedJingle; }
void Board::ResetLoadedJingle() { gLoadedJingle = 0; }

std::string Board::LevelMusicFile(bool bonusLevel, int area, int level) {
  if (bonusLevel) return "data/sound/map.ogg";
  // The first area cycles tracks 0, 1, 2; the others 3, 4, 0, 1, 2 from level 7 on.
  int track = area == 0 ? level % 3 : (level - 4) % 5;
  if (track < 0) track += area == 0 ? 3 : 5;  // a level below 4 outside area 0 stays in range
  char name[48];
  std::snprintf(name, sizeof name, "data/sound/ingame%d.ogg", track);
  return name;
}

int Board::JingleFor(bool lastLevelOfGame, bool lastLevelOfArea) {
  if (lastLevelOfGame) return 3;
  if (lastLevelOfArea) return 2;
  return 1;
}

const char* Board::JingleFile(int jingle) {
  return jingle >= 1 && jingle <= 3 ? kJingleFiles[jingle] : nullptr;
}

void Board::SetupLevel(bool resume) {
  PlayerRoster& players = mApp->Players();
  players.UpdateLevelCaption();

  float normal = 0, fast = 0, slow = 0;
  players.GetBallSpeeds(normal, fast, slow);
  mBalls.SetSpeeds(normal, fast, slow);
  mSteering.EndKick();
  mPanel.StopFlash();

  const bool lastLevel = IsLastLevel();
  if (lastLevel) {
    for (int i = 0; i < 6; ++i) {
      delete mPileImages[i];
      mPileImages[i] = LoadPicture("data/pile" + std::to_string(i));
    }
    delete mPileSmokeImage;
    mPileSmokeImage = LoadPicture("data/pilesmoke0");
    delete mPilePartImage;
    mPilePartImage = LoadPicture("data/pilepart0");
  }

  mBalls.SetBallMode(BallMode::Cleared, 0);
  mGameComplete.ResetPileFliers();

  const Profile& profile = players.CurrentProfile();
  const bool bonus = IsBonusLevel();
  const bool loaded = bonus ? mManager->LoadLevel(profile.BonusLevelCounter, true)
                            : mManager->LoadLevel(profile.Level, false);
  mUnreadable.Check(loaded);
  if (resume && loaded) mManager->RestoreState(profile.SavedLevel);

  StartLevelIntro();
  mState = BoardState::Intro;

  if (MusicInterface* music = mApp->Sound().MusicPlayer()) {
    if (music->IsTrackPlaying(kLevelMusicTrack)) music->StopTrack(kLevelMusicTrack);
    music->UnloadTrack(kLevelMusicTrack);
    // A track that fails to load stays silent; the level plays on.
    music->LoadTrack(kLevelMusicTrack, LevelMusicFile(bonus, GetCurrentArea(), profile.Level));
  }
  mApp->RestoreMusicVolume();
  if (mApp->Sound().MusicPlayer() != nullptr) {
    mApp->Sound().MusicPlayer()->FadeInTrack(kLevelMusicTrack, -1, kLevelMusicFadeStep, true);
  }

  // A bonus level takes the jingle of the regular level the player stands on.
  const int jingle = JingleFor(lastLevel, IsLastLevelOfArea(profile.Level));
  if (gLoadedJingle != jingle) {
    if (MusicInterface* music = mApp->Sound().MusicPlayer()) {
      music->UnloadTrack(kJingleTrack);
      music->LoadTrack(kJingleTrack, JingleFile(jingle));
    }
    gLoadedJingle = jingle;
  }

  LoadBackground();
}

void Board::AddScore(int points) {
  if (mApp->Players().AddScore(points)) {
    mPanel.FlashHiscorePlace();
  }
}

}  // namespace Moss
