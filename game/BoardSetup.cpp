// Setting up a level on the board (ball speeds, level file, saved state, intro, music, jingle,
// background) and the panel's score counters.
#include <cstdint>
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

// One counter's roll toward its target on 32 bits: up in strides every 6 updates, down in strides
// every update once its countdown has run out.
template <typename Shown>
void RollToward(Shown& shown, int& countdown, int64_t target) {
  const int32_t d =
      static_cast<int32_t>(static_cast<uint32_t>(target) - static_cast<uint32_t>(shown));
  if (d > 0) {
    if (--countdown > 0) return;
    countdown = 6;
    shown += 1;
    int32_t r = d - 1;
    if (r > 20) shown += 10, r -= 10;
    if (r > 200) shown += 100, r -= 100;
    if (r > 2000) shown += 1000, r -= 1000;
    if (r > 20000) shown += 10000, r -= 10000;
    if (r > 200000) shown += 100000;
    if (shown > target) shown = static_cast<Shown>(target);
  } else if (d < 0) {
    if (--countdown > 0) return;
    shown -= 1;
    int32_t r = d + 1;
    if (r < -20) shown -= 10, r += 10;
    if (r < -200) shown -= 100, r += 100;
    if (r < -2000) shown -= 1000, r += 1000;
    if (r < -20000) shown -= 10000, r += 10000;
    if (r < -200000) shown -= 100000;
    if (shown < target) shown = static_cast<Shown>(target);
  }
}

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
  PlayerRoster& players = App->Players;
  players.UpdateLevelCaption();

  SpeedRaised = false;
  players.GetBallSpeeds(NormalSpeed, FastSpeed, SlowSpeed);
  KickSpeed = FastSpeed * 1.1f;
  KickTimer = 0;
  ScoreFlash = ScoreFlashPeak = 0;

  const bool lastLevel = IsLastLevel();
  if (lastLevel) {
    for (int i = 0; i < 6; ++i) {
      delete PileImages[i];
      PileImages[i] = LoadPicture("data/pile" + std::to_string(i));
    }
    delete PileSmokeImage;
    PileSmokeImage = LoadPicture("data/pilesmoke0");
    delete PilePartImage;
    PilePartImage = LoadPicture("data/pilepart0");
  }

  BallModeTimer = 0;
  ActiveBallMode = BallMode::Cleared;
  GameComplete.ResetPileFliers();

  const Profile& profile = players.CurrentProfile();
  const bool bonus = IsBonusLevel();
  const bool loaded = bonus ? Manager->LoadLevel(profile.BonusLevelCounter, true)
                            : Manager->LoadLevel(profile.Level, false);
  Unreadable.Check(loaded);
  if (resume && loaded) Manager->RestoreState(profile.SavedLevel);

  StartLevelIntro();
  State = BoardState::Intro;

  if (MusicInterface* music = App->Sound().MusicPlayer()) {
    if (music->IsTrackPlaying(kLevelMusicTrack)) music->StopTrack(kLevelMusicTrack);
    music->UnloadTrack(kLevelMusicTrack);
    // A track that fails to load stays silent; the level plays on.
    music->LoadTrack(kLevelMusicTrack, LevelMusicFile(bonus, GetCurrentArea(), profile.Level));
  }
  App->RestoreMusicVolume();
  if (App->Sound().MusicPlayer() != nullptr) {
    App->Sound().MusicPlayer()->FadeInTrack(kLevelMusicTrack, -1, kLevelMusicFadeStep, true);
  }

  // A bonus level takes the jingle of the regular level the player stands on.
  const int jingle = JingleFor(lastLevel, IsLastLevelOfArea(profile.Level));
  if (gLoadedJingle != jingle) {
    if (MusicInterface* music = App->Sound().MusicPlayer()) {
      music->UnloadTrack(kJingleTrack);
      music->LoadTrack(kJingleTrack, JingleFile(jingle));
    }
    gLoadedJingle = jingle;
  }

  LoadBackground();
}

void Board::AddScore(int points) {
  if (App->Players.AddScore(points)) {
    ScoreFlash = 255;
    ScoreFlashPeak = 255;
  }
}

void Board::RollCounters() {
  RollToward(ShownScore, ScoreRollCountdown, App->Players.GetScore());
  RollToward(ShownHiscoreTarget, HiscoreRollCountdown,
             static_cast<int32_t>(App->Players.GetHiscoreTarget()));

  if (ScoreFlash > 0) {
    ScoreFlash -= 4;
    if (ScoreFlash <= 0) {
      ScoreFlashPeak -= 32;
      if (ScoreFlashPeak > 0) {
        ScoreFlash = ScoreFlashPeak;
      } else {
        ScoreFlash = ScoreFlashPeak = 0;
      }
    }
  }
}

}  // namespace Moss
