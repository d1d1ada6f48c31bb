#pragma once
#include <atomic>
#include <string>

#include "app/MossAppBase.h"
#include "app/PlayerRoster.h"

namespace Moss {

class Image;
class Widget;

// The game's application: the base with Brindlemoss's defaults, its screens, players, hiscores and
// the program-wide tables. Reached through TheGameApp (and the base's TheApp).
class GameApp : public MossAppBase {
 public:
  GameApp();
  ~GameApp() override;

  void OnStartupComplete() override;
  void OnShuttingDown() override;
  void OnLoadingDone() override;
  void ApplyMusicVolume(double volume) override { MossAppBase::ApplyMusicVolume(volume); }

  // The player pressed the mouse on the board; stays set for the rest of the run.
  void NoteBoardClick() { BoardClicked = true; }

  // Ends a jingle's music boost: the music volume goes back to what it was before it.
  void RestoreMusicVolume();

  // Where the log goes: beside "saved.bin" when the data folder is the player's own, else into
  // the program's folder.
  std::filesystem::path LogPath() const;

  // The players, the hiscore table, the level count and caption, and "saved.bin".
  PlayerRoster Players;

  std::string DataFolder;        // ends in '/'; empty for the current folder
  bool DataFolderUnderProfile = false;
  Image* FadeImage = nullptr;
  Image* PointerCursorImage = nullptr;
  Image* TextCursorImage = nullptr;
  bool BoardClicked = false;
  double KeptMusicVolumeForBoost = 0.0;
  bool MusicBoosted = false;
  // Set by the loading thread once it has read "saved.bin": only then may shut-down write it.
  std::atomic<bool> ProfileStepDone{false};

  // The full-window screens, one at a time; null when that screen does not exist. Each is deleted by
  // the destructor, except the loader, which is queued for deletion when loading ends.
  Widget* BoardScreen = nullptr;
  Widget* NewGameMapScreen = nullptr;
  Widget* ContinueGameMapScreen = nullptr;
  Widget* NewAreaMapScreen = nullptr;
  Widget* GameCompletedMapScreen = nullptr;
  Widget* MainMenuScreen = nullptr;
  Widget* HiscoreScreen = nullptr;
  Widget* LoaderScreen = nullptr;
  Widget* SplashScreen = nullptr;
};

extern GameApp* TheGameApp;

}  // namespace Moss
