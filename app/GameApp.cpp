#include "app/GameApp.h"

#include "app/frame/DataFolder.h"
#include "app/frame/DebugOutput.h"
#include "app/frame/GameFolder.h"
#include "app/frame/GameLog.h"
#include "app/screens/Splash.h"
#include "framework/Image.h"
#include "framework/Log.h"
#include "framework/WidgetManager.h"

namespace Moss {

GameApp* TheGameApp = nullptr;

GameApp::GameApp() {
  // What the game's checks refuse, and why, reaches the player's log.txt (and the developer's
  // terminal with BRINDLEMOSS_DEBUG).
  mEarlierLogSink = SetLogSink([this](std::string_view line) {
    TheGameLog().Note(line);
    DebugOutput(std::string(line) + "\n");
    if (mEarlierLogSink) mEarlierLogSink(line);
  });
  const DataFolderChoice folder = FindDataFolder(ThisGameFolder().Installed);
  mDataFolder = folder;
  Players().SetDataFolder(DataFolder());
  if (folder.Temporary) Players().Notices().Raise(SaveNotice::TemporaryFolder);
  Lifecycle().SetInstanceFolder(DataFolder());
  // Without a folder of the player's own there is nothing two copies could spoil, and no shared
  // folder to put a lock file in.
  if (DataFolder().empty()) Lifecycle().SetSingleInstance(false);
  // Beside the crash report, never in the game's own folder, which may be installed read-only;
  // nowhere when there is no data folder.
  SetScrErrorPath(DataFolder().empty() ? std::filesystem::path()
                                       : DiagnosticsFolder() / "ScrError.txt");

  SetIdentity({.ProductName = "Brindlemoss",
               .ProductVersion = "1.02",
               .Title = "Brindlemoss",
               .RegistryKey = "ZANTIK\\Brindlemoss"});
  Modes().WantTest3D();
  Loading().SetAutoStartLoading(false);  // the splash starts the loading thread when it is done
  Sound().KeepVolumes(0.4, 0.8);
  Window().SetSize(800, 600);

  Players().CreateProfiles();
  Players().ResetHiscores();

  Frame().SetVSyncPacingWanted(true);
  Frame().SetWaitForVSync(true);
  Frame().SetSleepForVSync(false);
  Window().SetWindowedWanted(false);  // full screen unless the settings say otherwise
}

GameApp::~GameApp() {
  // The loading thread fills what is freed below.
  Loading().AwaitLoadingThread();
  // The screen still on show keeps what its road out would have kept (a board its unfinished
  // level, the hiscore screen after a game over the continued game); one that has left through
  // the curtain is no longer the application's screen and saves nothing more.
  for (const ScreenKind kind : {ScreenKind::Board, ScreenKind::Hiscore}) {
    if (Screen* screen = ScreenOf(kind)) screen->SaveProgress();
  }
  // A screen that left just before the end (the splash, a loader that loading's end queued, a
  // board gone through the curtain) was never reached by an update's deletes: it goes now, while
  // the pictures it may still hold are alive.
  Deletes().DeleteAll();
  mScreen.reset();
  delete mFadeImage;
  mFadeImage = nullptr;
  Cursors().ForgetCursorPictures();
  delete mPointerCursorImage;
  mPointerCursorImage = nullptr;
  delete mTextCursorImage;
  mTextCursorImage = nullptr;
  FreeLoadedResources();
  if (TheGameApp == this) TheGameApp = nullptr;
  SetLogSink(std::move(mEarlierLogSink));
}

void GameApp::InitPropertiesHook() {
  if (Demo().Playback()) Players().UsePlaybackFiles();
  Players().CreateProfiles();
  Players().ResetHiscores();
}

void GameApp::BeforeLoadingThread() {
  if (Players().DataFolder().empty()) return;  // no folder: nothing to read, never the current one
  // The player's own file: never read through a link.
  mSaveFileRead = Demo().ReadFileToBuffer(Players().SaveFilePath(), kSaveFileBytes, mSaveFileBytes,
                                          false, Links::kRefuse);
}

std::filesystem::path GameApp::DiagnosticsFolder() const {
  // Without a data folder there is nowhere of the player's own: never the program's folder.
  return DataFolder();
}

std::filesystem::path GameApp::LogPath() const {
  // No log rather than one in the program's folder, which may be shared.
  if (DataFolder().empty()) return {};
  return std::filesystem::path(DataFolder()) / "log.txt";
}

void GameApp::OnStartupComplete() {
  DebugOutput(DataFolder() + "\n");
  GameLog& log = TheGameLog();
  log.Open();
  log.Write("gameapp::inithook\n");
  Cursors().UseCursorKind(CursorKind::None);  // during the splash
  mBoost.Reset();
  Loading().BeginLoadingSteps(19);
  auto splash = std::make_unique<Splash>(*this);
  splash->Place(0, 0, Window().Width(), Window().Height());
  Splash* shown = splash.get();
  AdoptScreen(ScreenKind::Splash, std::move(splash));
  if (WidgetManager()) WidgetManager()->AttachChild(shown);
  log.Close();
}

void GameApp::OnLoadingDone() {
  GameLog& log = TheGameLog();
  log.Open();
  log.Write("gameapp::loadingthreadcompleted\n");
  if (Lifecycle().ShutdownRequested()) {
    log.Write(" loading failed\n");
  } else {
    if (Screen* loader = ScreenOf(ScreenKind::Loader)) {
      if (WidgetManager()) WidgetManager()->DetachChild(loader);
      DeleteWidgetLater(loader);
    }
    log.Write(" creating mainmenu\n");
    if (std::unique_ptr<Screen> menu =
            MakeScreen(ScreenKind::MainMenu, HiscoreMode::FromMainMenu)) {
      ShowScreen(ScreenKind::MainMenu, std::move(menu));
    } else {
      log.Write(" the main menu could not be made\n");
    }
  }
  log.Close();
}

void GameApp::OnShuttingDown() {
  RestoreMusicVolume();
  // Before the loading thread has read "saved.bin" the profiles are still the built-in defaults:
  // writing them would replace the player's file.
  if (mProfileStepDone.load(std::memory_order_acquire)) Players().WriteSaveFile();
  // Deleted later by the destructor.
  if (WidgetManager() && mScreen) WidgetManager()->DetachChild(mScreen.get());
}

void GameApp::UseFadeImage(std::unique_ptr<Image> edge) {
  delete mFadeImage;
  mFadeImage = edge.release();
}

}  // namespace Moss
