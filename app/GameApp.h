#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/assets/GameAssets.h"
#include "app/frame/DataFolder.h"
#include "app/frame/MossAppBase.h"
#include "app/players/PlayerRoster.h"
#include "app/screens/FadeTransition.h"
#include "app/screens/ScreenFactory.h"
#include "app/sound/MusicBoost.h"
#include "app/sound/PrivateTempFolder.h"
#include "framework/Log.h"

namespace Moss {

class Graphics;
class Image;
class Widget;

// The game's application: the base with Brindlemoss's defaults, its screens, players, hiscores and
// the assets. Reached through TheGameApp (and the base's TheApp).
class GameApp : public MossAppBase {
 public:
  GameApp();
  ~GameApp() override;

  void OnStartupComplete() override;
  void OnShuttingDown() override;
  void OnLoadingDone() override;
  void ApplyMusicVolume(double volume) override { MossAppBase::ApplyMusicVolume(volume); }
  // The default players and hiscores follow the run's seed, so a recorded run starts from them.
  void InitPropertiesHook() override;
  // "saved.bin" is read here, through the recording, and handed to the loading thread.
  void BeforeLoadingThread() override;
  std::filesystem::path DiagnosticsFolder() const override;

  // ---- Splash, loading screen and the loading thread (GameAppLoading.cpp) ----
  // The splash has shown its last picture: the loading screen replaces it and loading starts.
  void SplashDone();
  // The body of the loading thread: fonts, save file, levels, cursors, pictures, music and sounds.
  void LoadResourcesInBackground() override;
  // One more loading step done (on the loading thread); the bar is repainted.
  void StepLoadingProgress();
  // Frees the fonts and every picture set the loading thread made.
  void FreeLoadedResources();
  // The fonts, picture sets and angle tables the game draws with; the loading thread fills them.
  GameAssets& Assets() { return mAssets; }

  // ---- Sound effects and music (GameAppSound.cpp) ----
  // Plays effect id placed in the stereo field by x (-1: the play field's centre); id < 0 is
  // silent.
  void PlaySfx(Sfx id, int x);
  // Starts a music track; with boost, a jingle is raised to the sound-effect volume when that is
  // louder (see RestoreMusicVolume). A plain request while a boost is active only ends the boost.
  void PlayMusic(int track, bool playOnce, bool boost);
  // Loads one stored effect through the scratch file; the sound manager's result.
  bool LoadSoundEffect(Sfx id, const std::string& path);
  // Leaves "0" in the scratch file once the effects are loaded.
  void ClearSoundScratchFile();
  // The scratch file beside "saved.bin", or in a private temporary folder when the player has no
  // data folder; empty when neither can be had.
  std::string SoundScratchPath();

  // The player pressed the mouse on the board; stays set for the rest of the run.
  void NoteBoardClick() { mBoardClicked = true; }
  bool BoardClicked() const { return mBoardClicked; }

  // A jingle's music boost (see PlayMusic).
  MusicBoost& Boost() { return mBoost; }
  const MusicBoost& Boost() const { return mBoost; }
  // Ends a jingle's music boost: the music volume goes back to what it was before it.
  void RestoreMusicVolume() { mBoost.RestoreMusicVolume(); }

  // Where the log goes: beside "saved.bin" when the data folder is the player's own, else into
  // the program's folder.
  std::filesystem::path LogPath() const;

  // The players, the hiscore table, the level count and caption, and "saved.bin". A fresh profile
  // seeds the game's generator from the game's own clock, which a playback reproduces.
  PlayerRoster& Players() { return mPlayers; }
  const PlayerRoster& Players() const { return mPlayers; }

  // ---- The data folder: "saved.bin", "log.txt", the sound scratch file ----
  // Ends in '/'; empty when there is none and the game keeps nothing.
  const std::string& DataFolder() const { return mDataFolder.Path; }
  // The folder is the player's own, not the game's.
  bool DataFolderUnderProfile() const { return mDataFolder.UnderUserProfile; }
  // A host that keeps its files elsewhere (a tool, a test) names the folder; the players keep the
  // one they were given.
  void SetDataFolder(const std::string& folder) { mDataFolder.Path = folder; }

  // Set by the loading thread once it has read "saved.bin": only then may shut-down write it.
  bool ProfileStepDone() const { return mProfileStepDone.load(std::memory_order_acquire); }

  // The pictures the loading thread loads for the cursors and the curtain's edge; null before.
  const Image* PointerCursorImage() const { return mPointerCursorImage; }
  const Image* TextCursorImage() const { return mTextCursorImage; }
  const Image* FadeImage() const { return mFadeImage; }

  // ---- The screen on show (GameAppScreens.cpp) ----
  // One full-window screen at a time, owned here; null before the splash and while a leaving
  // screen waits for its successor.
  Screen* CurrentScreen() const { return mScreen.get(); }
  // The screen on show when it is of that kind, else null ("when a board exists").
  Screen* ScreenOf(ScreenKind kind) const;
  // Takes the screen as the one on show; the one it replaces leaves the widget manager and is
  // queued for deletion. Placing and attaching are the caller's.
  void AdoptScreen(ScreenKind kind, std::unique_ptr<Screen> screen);
  // A widget queued for deletion that is the screen on show is the queue's from then on: the
  // application forgets it (a leaving screen queues itself before it asks for the change).
  void DeleteWidgetLater(Widget* widget) override;

  // ---- Screen changes (GameAppScreens.cpp) ----
  // The leaving screen has already detached itself and queued itself for deletion; each change
  // forgets it, makes the arriving screen full-window, attaches it and gives it the focus.
  void UseScreenFactory(std::unique_ptr<ScreenFactory> factory);
  void NewGameMapToBoard();
  void NewGameMapToMainMenu();
  void ContinueMapToBoard();
  void ContinueMapToNewGameMap();
  void ContinueMapToMainMenu();
  void NewAreaMapToBoard();
  void NewAreaMapToMainMenu();
  void MainMenuToContinueMap();
  void MainMenuToNewGameMap();
  void MainMenuToHiscore();
  // reset: the game was completed, so the player's record starts afresh under the same name.
  void HiscoreToMainMenu(bool reset);
  void HiscoreToContinueMap();
  void BoardToHiscore();
  void BoardToMainMenu();
  void BoardToNewAreaMap();
  void BoardToContinueMap();
  void BoardToGameCompletedMap();
  void GameCompletedMapToHiscore();

  // ---- Dialog results and resuming (GameAppScreens.cpp) ----
  void ClearHiscoreDone(bool yes);
  void HiscoreNameDone();
  void FirstPlayerDone(int slot);
  void NewPlayerDone(int slot);
  void DeletePlayerDone(bool yes);
  void PlayerDialogDone();
  void NewGameDialogDone(bool yes);
  void ResumeBoard();
  void ResumeMainMenu();

  // ---- Activation (GameAppScreens.cpp) ----
  void OnAppActivated() override;
  void OnAppDeactivated() override;
  void RefreshScreenImages();

  // ---- Display modes, traced into the log (GameAppDisplay.cpp) ----
  void ChangeDisplayMode(bool windowed, bool want3D, bool force) override;
  void ChangeWindowedMode(bool windowed) override;
  void RefreshDisplayMode() override;

  // ---- The curtain between screens (GameAppDisplay.cpp) ----
  // The 3-D flag and the alpha are passed by every caller and change nothing.
  void StartFadeIn(ScreenExitCode code, bool is3D = false, int alpha = 255);
  void StartFadeOut(ScreenExitCode code, bool is3D = false, int alpha = 255);
  ScreenExitCode UpdateFade();
  void DrawFade(Graphics& g);
  int GetFadeState() const { return mFade.State(); }
  FadeTransition& Fade() { return mFade; }
  const FadeTransition& Fade() const { return mFade; }
  // The curtain's edge picture in place of a loaded one; owned from here on.
  void UseFadeImage(std::unique_ptr<Image> edge);

 private:
  // The six steps of a change: forget the leaving screen, the extra work before, make the
  // arriving one, place it full-window, attach it with the focus, the extra work after.
  void ChangeScreen(ScreenKind leaving, ScreenKind arriving,
                    HiscoreMode mode = HiscoreMode::FromMainMenu,
                    const std::function<void()>& before = nullptr,
                    const std::function<void()>& after = nullptr);
  std::unique_ptr<Screen> MakeScreen(ScreenKind kind, HiscoreMode mode);
  // Puts the screen up full-window and gives it the focus.
  void ShowScreen(ScreenKind kind, std::unique_ptr<Screen> screen);
  void FocusScreen(Widget* screen);
  // A screen change made no screen: logged, and the game goes on with whatever is left on show.
  void NoScreenMade();
  void TracedDisplayChange(const char* firstLine, const std::function<void()>& change);
  // Where the scratch file goes, ending in '/'; empty when nowhere.
  std::string SoundScratchFolder();

  PlayerRoster mPlayers{[this] { return GameClockMs(); }};
  DataFolderChoice mDataFolder;
  // Owned; the loading thread loads them, the destructor deletes them.
  Image* mFadeImage = nullptr;
  Image* mPointerCursorImage = nullptr;
  Image* mTextCursorImage = nullptr;
  bool mBoardClicked = false;
  MusicBoost mBoost{*this};
  std::atomic<bool> mProfileStepDone{false};
  FadeTransition mFade;

  std::unique_ptr<ScreenFactory> mScreens;
  ReadFileResult mSaveFileRead = ReadFileResult::kMissing;
  std::vector<uint8_t> mSaveFileBytes;
  std::unique_ptr<Screen> mScreen;
  ScreenKind mScreenKind = ScreenKind::Splash;
  GameAssets mAssets;
  int mDisplayChangeDepth = 0;  // a change the base makes from inside another is traced once
  PrivateTempFolder mSoundScratchFallback;
  // The log sink that was in place before this application's, handed every line too.
  LogSink mEarlierLogSink;
};

extern GameApp* TheGameApp;

}  // namespace Moss
