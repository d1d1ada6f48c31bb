// Construction, start-up, the run and shut-down of the application base.
#include "app/frame/MossAppBase.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "app/frame/AppClock.h"
#include "app/frame/DebugOutput.h"
#include "app/frame/GameFolder.h"
#include "app/frame/GameLog.h"
#include "app/frame/ShutdownSignals.h"
#include "app/sound/DSoundManager.h"
#include "framework/MemoryImage.h"
#include "framework/MessageBox.h"
#include "framework/Random.h"
#include "framework/SoundInstance.h"

namespace Moss {

MossAppBase* TheApp = nullptr;

namespace {

void Trace(const char* line) { TheGameLog().Write(line); }

// Every image the framework makes or frees is reported here, from any thread.
void LiveImageAdded(MemoryImage* image) {
  if (TheApp) TheApp->Images().AddLiveImage(image);
}
void LiveImageRemoved(MemoryImage* image) {
  if (TheApp) TheApp->Images().RemoveLiveImage(image);
}

constexpr std::array<uint8_t, 512> kSaturationTable = [] {
  std::array<uint8_t, 512> table{};
  for (int i = 0; i < 512; ++i) table[i] = static_cast<uint8_t>(i < 256 ? i : 255);
  return table;
}();

}  // namespace

const std::array<uint8_t, 512>& MossAppBase::SaturationTable() { return kSaturationTable; }

MossAppBase::MossAppBase() : mClock(&SystemClock()) {
  TheApp = this;
  mLifecycle.SetConstructTime(mClock->Now());
  mFrame.Start(mLifecycle.ConstructTime());
  CreateWidgetManager();
  SetLiveImageHooks(LiveImageAdded, LiveImageRemoved);
}

MossAppBase::~MossAppBase() {
  BeginShutdown();

  mModes.ConfirmAcceleration();

  DeleteAllDialogs();
  mDeletes.DeleteAll();
  DestroyWidgetManager();
  mImages.ReleaseSharedImages();
  mWindow.UseDisplay(nullptr);
  mSound.Close();
  mLoading.AwaitLoadingThread();
  SetLiveImageHooks(nullptr, nullptr);
  if (TheApp == this) TheApp = nullptr;
  mDemo.WriteDemoFile();
  InstallCrashReporter(nullptr);
  mLifecycle.InstanceMutex().Release();
}

DDImage* MossAppBase::LoadPicture(const std::string& name, int) {
  return mImages.LoadPicture(name);
}

void MossAppBase::DeleteWidgetLater(Widget* widget) { mDeletes.Queue(mFrame.PumpDepth(), widget); }

void MossAppBase::RunDeferredDeletes() { mDeletes.RunDue(mFrame.PumpDepth()); }

void MossAppBase::UseClock(AppClock* clock) {
  mClock = clock ? clock : &SystemClock();
  mLifecycle.SetConstructTime(mClock->Now());
  mFrame.Start(mClock->Now());
}

std::filesystem::path MossAppBase::ProgramFolder() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path();
}

bool MossAppBase::ClaimInstance() { return mLifecycle.ClaimInstance(mIdentity.ProductName); }

void MossAppBase::Boot() {
  GameLog& log = TheGameLog();
  log.Open();
  Trace("mossappbase::init\n");
  mLifecycle.MarkMainThread();
  if (mLifecycle.ShuttingDown()) {
    Trace(" mshutdown set\n");
    log.Close();
    return;
  }
  if (!mLifecycle.CommandLineParsed()) ParseCommandLine();
  if (mLifecycle.ExitCode() != 0 || mLifecycle.ShuttingDown()) {
    log.Close();
    return;
  }
  if (mLifecycle.ScreensaverMode()) mLifecycle.SetSingleInstance(false);
  if (mLifecycle.SingleInstance() && !ClaimInstance()) {
    log.Close();
    ExitProgram(0);
    return;
  }

  // The game's files are read relative to the folder holding data/, wherever the game was started.
  const auto folder = ThisGameFolder().Path;
  if (!folder.empty() && !KeepsCurrentFolder(folder)) {
    std::error_code ignored;
    std::filesystem::current_path(folder, ignored);
  }

  mLifecycle.SetRandomSeed(mClock->Now());
  if (mDemo.Playback()) {
    std::string error;
    if (!mDemo.ReadDemoFile(error)) {
      mDemo.EndMode();
      log.Close();
      ShowFatalError(error);
      mLifecycle.SetExitCode(1);
      ExitProgram(1);
      return;
    }
  }
  // Every random draw of the game follows from the run's seed, so a recording plays back exactly
  // (the seed is the clock's at start-up, or the recording's).
  std::srand(mLifecycle.RandomSeed());
  SRand(mLifecycle.RandomSeed());
  if (mDemo.Recording() || mDemo.Playback()) mSettings.UseTap(&mDemo.Tap());

  Trace(" initproperties hook\n");
  InitPropertiesHook();
  Trace(" done\n");

  Trace(" readfromregistry\n");
  LoadSettings();
  Trace(" done\n");

  // The window and the display are one object here; the hidden helper window has no counterpart.
  Trace(" creating window\n");
  Trace(" done\n");

  Trace(" creating default cursors\n");
  mCursors.CreateDefaultCursors();
  Trace(" done\n");

  Trace(" predisplayhook\n");
  PreDisplayHook();
  Trace(" done\n");

  SetWidgetManagerSize();

  Trace(" window stuff\n");
  // The screen is read before the window exists, so that a window too big for it starts full
  // screen.
  mWindow.MakeDisplay();
  if (mWindow.WindowedWanted() && !mPlacement.WindowFitsDesktop()) {
    Trace("  wanted window but couldn't\n");
    mWindow.SetWindowedWanted(false);
  }
  Trace(" done\n");

  Trace(" makewindow\n");
  if (!BuildWindow()) {
    log.Close();
    ShowFatalError(mWindow.DisplayFailure());
    mLifecycle.SetExitCode(1);
    ExitProgram(1);
    return;
  }
  if (mDemo.Playback()) mDemo.ReadFirstVideoMode();
  Trace(" done\n");

  Trace(" sound stuff\n");
  mSound.Open();
  Trace(" done\n");

  if (mLifecycle.ScreensaverMode()) mCursors.UseCursorKind(CursorKind::None);

  log.Close();
  OnStartupComplete();
  mLifecycle.MarkStartupComplete();
}

void MossAppBase::Run() {
  GameLog& log = TheGameLog();
  log.Open();
  Trace("mossappbase::start\n");
  if (mLifecycle.ShuttingDown()) {
    Trace(" mshutdown is set\n");
    log.Close();
    return;
  }
  Trace(" startcursorthread\n");
  mCursors.LaunchCursorThread();
  Trace(" done\n");

  Trace(" startloadingthread\n");
  if (mLoading.AutoStartLoading()) mLoading.StartBackgroundLoading();

  Trace(" showwindow & setfocus\n");
  if (mWindow.Display()) mWindow.Display()->Show();
  Trace(" done\n");

  const uint32_t start = mClock->Now();
  mLifecycle.SetInMainLoop(true);
  mMessages.StartTimers(start);
  mScreenSaver.NoteInput(start);
  Trace(" domainloop\n");
  log.Close();

  mFrame.MainLoop();

  RunDeferredDeletes();
  mLifecycle.SetInMainLoop(false);
  mLoading.AwaitLoadingThread();

  mFrame.ReportRun(mClock->Now() - start);

  PostRunHook();
  SaveSettings();
}

void MossAppBase::BeginShutdown() {
  if (!mLifecycle.OnMainThread()) {
    mLifecycle.RequestShutdown();
    return;
  }
  if (mLifecycle.ShuttingDown()) return;
  // Every road to the end (the window, a signal, the game's own quit) ends a recording at this
  // update, so its playback ends there too.
  if (mDemo.Recording()) mDemo.WriteLong(DemoCommand::CloseWindow);
  mLifecycle.MarkShuttingDown();
  OnShuttingDown();
  if (mDemo.Playback() && mDemo.Silenced()) mDemo.ToggleDemoSound();
  mCursors.StopCursorThread();
  mSound.StopAllMusic();
  // Hiding the window gives the desktop its own mode back.
  if (mWindow.Display()) mWindow.Display()->Hide();
  if (mLifecycle.SettingsLoaded()) SaveSettings();
}

void MossAppBase::HideAndQuit() {
  ApplyMusicVolume(0.0);
  if (mWindow.Display()) mWindow.Display()->Hide();
  mLifecycle.MarkHiddenForQuit();
  mCursors.ApplyCursor();
}

void MossAppBase::ExitProgram(int code) {
  TheGameLog().Close();
  std::exit(code);
}

int MossAppBase::AskMessageBox(const std::string& text, const std::string& caption, int type) {
  // A SIGTERM while the box is up ends the game as it would without one.
  return ::Moss::ShowMessageBox(text, caption, type, [] { return ShutdownSignalled(); });
}

void MossAppBase::SetTextProperty(const std::string& name, const std::string& text) {
  mTextProperties[name] = text;
}

std::string MossAppBase::GetTextProperty(const std::string& name,
                                         const std::string& fallback) const {
  const auto found = mTextProperties.find(name);
  // A stored empty text is returned as it is; the fallback serves only names that were never set.
  return found == mTextProperties.end() ? fallback : found->second;
}

void MossAppBase::PlaySoundEffect(Sfx id, int pan) {
  if (!mSound.SoundManager()) return;
  SoundInstance* instance = mSound.SoundManager()->NewInstance(static_cast<int>(id));
  if (!instance) return;
  instance->SetBaseBalance(pan);
  instance->Start(false, true);
}

void MossAppBase::PlaySoundEffectCentred(Sfx id) {
  if (!mSound.SoundManager()) return;
  SoundInstance* instance = mSound.SoundManager()->NewInstance(static_cast<int>(id));
  if (instance) instance->Start(false, true);
}

}  // namespace Moss
