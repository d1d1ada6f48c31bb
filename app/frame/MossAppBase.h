#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "app/frame/AppCursors.h"
#include "app/frame/AppFrameClock.h"
#include "app/frame/AppIdentity.h"
#include "app/frame/AppImages.h"
#include "app/frame/AppLifecycle.h"
#include "app/frame/AppLoading.h"
#include "app/frame/AppMessage.h"
#include "app/frame/AppMessages.h"
#include "app/frame/AppSound.h"
#include "app/frame/AppWindow.h"
#include "app/frame/DebugTools.h"
#include "app/frame/DeferredDeletes.h"
#include "app/frame/DemoRecorder.h"
#include "app/frame/DialogRegistry.h"
#include "app/frame/DisplayModes.h"
#include "app/frame/HeldPictures.h"
#include "app/frame/ScreenSaverFilter.h"
#include "app/frame/Settings.h"
#include "app/frame/SharedImage.h"
#include "app/frame/SystemScreenSaver.h"
#include "app/frame/WindowPlacement.h"
#include "app/sound/SoundTable.h"
#include "framework/ButtonWidget.h"
#include "framework/CrashReporter.h"
#include "framework/Dialog.h"
#include "framework/Display.h"
#include "framework/MemoryImage.h"
#include "framework/PictureFile.h"

namespace Moss {

class AppClock;
class Image;
class MemoryImage;
class DDImage;
class Widget;
class WidgetManager;

// Numbered recordings: prefix + number + ".dmo". HighestDemoNumber gives the highest number among
// such files in the folder (0 when none); with erase, when at least keep of them are there, the one
// with the lowest number is deleted first (the numbers found are returned all the same).
std::string NumberedDemoName(const std::string& prefix, long long number);
int HighestDemoNumber(const std::filesystem::path& folder, const std::string& prefix, int keep,
                      bool erase);

// The application base: an owner of services. It keeps start-up, the run and shut-down in order
// (Boot, Run, BeginShutdown, the destructor) and hands each service what it needs: where the run
// stands, the frame clock, the window and its display modes, the message queue and focus, cursors,
// the loading thread, images, sound, recording and the debug tools, each reached through its
// accessor, as are the game's identity and the widget manager. The virtual hooks are what the game
// overrides. Exactly one exists, reached through TheApp.
class MossAppBase : public ButtonListener, public DialogListener {
 public:
  MossAppBase();
  ~MossAppBase() override;
  MossAppBase(const MossAppBase&) = delete;
  MossAppBase& operator=(const MossAppBase&) = delete;

  // ---- Who the game is and where the run stands ----
  // The game sets its own identity in its constructor (AppIdentity).
  const AppIdentity& Identity() const { return mIdentity; }
  void SetIdentity(const AppIdentity& identity) { mIdentity = identity; }
  // From construction to the exit code (AppLifecycle).
  AppLifecycle& Lifecycle() { return mLifecycle; }
  const AppLifecycle& Lifecycle() const { return mLifecycle; }

  // ---- Frame clock and main loop (AppFrameClock) ----
  AppFrameClock& Frame() { return mFrame; }
  const AppFrameClock& Frame() const { return mFrame; }
  // The update (AppUpdates.cpp): the loading thread's hand-over where it is due, then the widgets.
  virtual bool RunTick();
  virtual void TickWidgets();
  virtual void TickWidgetsFraction(float factor);
  // Presents the finished frame (the window's work).
  virtual void PresentFrame(int flag);

  // ---- Window and display ----
  // The hooks the game overrides; the base's own hand the work to the window.
  virtual bool BuildWindow();
  virtual void ChangeDisplayMode(bool windowed, bool want3D, bool force);
  virtual void ChangeWindowedMode(bool windowed);
  virtual void RefreshDisplayMode();
  // The window and its display (AppWindow).
  AppWindow& Window() { return mWindow; }
  const AppWindow& Window() const { return mWindow; }
  bool IsAccelerated3D() const { return mWindow.IsAccelerated3D(); }
  // The full-effects choice and the last mode that opened (DisplayModes).
  DisplayModes& Modes() { return mModes; }
  const DisplayModes& Modes() const { return mModes; }
  // Where the window goes and its icon (WindowPlacement).
  WindowPlacement& Placement() { return mPlacement; }
  const WindowPlacement& Placement() const { return mPlacement; }
  virtual void OnAppActivated() {}
  virtual void OnAppDeactivated() {}
  virtual void OnCloseRequested() {}

  // ---- Queued window messages and focus (AppMessages) ----
  AppMessages& Messages() { return mMessages; }
  const AppMessages& Messages() const { return mMessages; }
  // The window side: every event of the window arrives here first and is queued or handled at once.
  void OnWindowMessage(const AppMessage& message) { mMessages.OnWindowMessage(message); }

  // ---- Cursors (AppCursors) ----
  AppCursors& Cursors() { return mCursors; }
  const AppCursors& Cursors() const { return mCursors; }

  // ---- The loading thread (AppLoading) and the clipboard (AppClipboard.cpp) ----
  AppLoading& Loading() { return mLoading; }
  const AppLoading& Loading() const { return mLoading; }
  void PutClipboardText(const std::string& text);
  std::string ReadClipboard();

  // ---- Images and deferred deletes ----
  // The live and shared images and the pictures loaded by name.
  AppImages& Images() { return mImages; }
  virtual DDImage* LoadPicture(const std::string& name, int flag = 0);
  // Widgets go at the next safe point of the frame step (DeferredDeletes).
  DeferredDeletes& Deletes() { return mDeletes; }
  virtual void DeleteWidgetLater(Widget* widget);
  void RunDeferredDeletes();

  // ---- Start-up, run and shut-down (MossAppBase.cpp) ----
  virtual void Boot();
  virtual void Run();
  virtual void BeginShutdown();
  virtual void HideAndQuit();
  // Ends the process at once with the code: nothing is destroyed or saved. Callers return right
  // after, so a test that overrides it sees the run stop.
  virtual void ExitProgram(int code);
  // The single-instance check, done once: false when another copy runs (it has been notified).
  bool ClaimInstance();
  // The platform's system message box (or stderr without a screen); returns the answer (IDOK,
  // IDYES, IDNO). Callers go through ShowMessageBox, which wraps it in BeforeModal / AfterModal.
  virtual int AskMessageBox(const std::string& text, const std::string& caption, int type);
  void SetTextProperty(const std::string& name, const std::string& text);
  std::string GetTextProperty(const std::string& name, const std::string& fallback) const;
  // The folder the program file lies in.
  static std::filesystem::path ProgramFolder();

  // ---- Volume and mute ----
  // The sound players, the volumes and the mute (AppSound); the base's own entry points below let
  // the game and tests hear what is played and muted.
  AppSound& Sound() { return mSound; }
  const AppSound& Sound() const { return mSound; }
  virtual void PlaySoundEffect(Sfx id, int pan);
  virtual void PlaySoundEffectCentred(Sfx id);
  virtual void ApplyMusicVolume(double volume) { mSound.ApplyMusicVolume(volume); }
  virtual void ApplySoundVolume(double volume) { mSound.ApplySoundVolume(volume); }
  virtual void Mute(bool automatic) { mSound.Mute(automatic); }
  virtual void Unmute(bool automatic) { mSound.Unmute(automatic); }

  // ---- Hooks the game overrides ----
  virtual void OnStartupComplete() {}
  virtual void OnShuttingDown() {}
  virtual void PostRunHook() {}
  virtual void InitPropertiesHook() {}
  // The loading thread's (AppLoading calls them): on the main thread right before it starts, its
  // work on its own thread, and on the main thread at its hand-over.
  virtual void BeforeLoadingThread() {}
  virtual void LoadResourcesInBackground() {}
  virtual void OnLoadingDone() {}
  virtual void PreDisplayHook() {}
  virtual void PreDDInterfaceInitHook() {}
  virtual bool KeepsCurrentFolder(const std::filesystem::path&) { return false; }

  // ---- Dialogs by id and message boxes (AppDialogs.cpp) ----
  // Takes the dialog under the number: a dialog already there is closed first; a dialog without a
  // size is placed in the middle; it goes on top of every widget and, when it blocks others, on
  // the modal stack. Returns it, so the opener can give it the focus.
  virtual Dialog* RegisterDialog(DialogId id, std::unique_ptr<Dialog> dialog);
  // Detaches the dialog under the number, ends its modality and queues it for deletion; false
  // when nothing is registered under it.
  virtual bool CloseDialog(DialogId id);
  // A dialog closes itself: only while it is the one registered under its number, so a stale
  // dialog cannot close the one that replaced it.
  virtual void DismissDialog(Dialog* dialog);
  virtual Dialog* FindDialog(DialogId id) const;
  virtual int DialogCount() const;
  virtual Dialog* RegisterOwnDialog(std::unique_ptr<Dialog> dialog);
  // A framework dialog without pictures reporting to the application, and the same registered.
  virtual std::unique_ptr<Dialog> BuildDialog(DialogId id, bool modal, const std::string& title,
                                              const std::string& body, const std::string& footer,
                                              int buttonMode);
  virtual Dialog* ShowDialog(DialogId id, bool modal, const std::string& title,
                             const std::string& body, const std::string& footer, int buttonMode);
  virtual void OnModalDialogOpened() {}
  virtual void OnModalDialogClosed() {}
  // A framework dialog's Yes / OK and No / Cancel come to the application's button side as
  // dialog id + 2000 and + 3000.
  void OnDialogButtonDown(int dialogId, int buttonId) override;
  void OnDialogButtonClicked(int dialogId, int buttonId) override;
  // In screensaver mode the text goes to "ScrError.txt" and the answer is OK at once.
  virtual int ShowMessageBox(const std::string& text, const std::string& caption, int type);
  // The "FATAL ERROR" box; none while shutting down, "ScrError.txt" in screensaver mode. From
  // another thread: posts the text; the main thread shows it at its next frame step and shuts
  // the game down. It ends nothing itself.
  virtual void ShowFatalError(const std::string& text);
  // One line "text hh:mm:ss ms" in ScrErrorPath; the first of the run replaces an older file.
  virtual void AppendScrError(const std::string& text);
  const std::filesystem::path& ScrErrorPath() const { return mScrErrorPath; }
  void SetScrErrorPath(const std::filesystem::path& path) { mScrErrorPath = path; }
  // Around every system box: full screen holds the window's input back from the game meanwhile;
  // afterwards the time in the box is not caught up and no key or button counts as held.
  virtual void BeforeModal();
  virtual void AfterModal();

  // Command line and settings live in their own files; the base calls them here.
  // The parameters after the program name, blank-separated.
  void SetCommandLine(int argc, char** argv);
  void SetCommandLine(const std::string& text) { mCommandLine = text; }
  const std::string& CommandLine() const { return mCommandLine; }
  virtual void ParseCommandLine();
  virtual void SplitCommandLine(const std::string& text);
  virtual void ApplyCommandOption(const std::string& name, const std::string& value);
  // The crash report: its file with the header, then the program ends (the "-crash" option and a
  // fatal signal both come here). A running recording is written first.
  virtual void ReportCrash(const std::string& reason);
  // The first lines of every crash report.
  virtual std::string CrashReportHeader() const;
  virtual std::string CrashReportExtra() const { return {}; }

  // Catches the fatal signals for the rest of the program (the game's entry calls it once).
  void InstallCrashReport();

  // The debug keys and tools.
  DebugTools& Debug() { return mDebug; }
  // True when the key was taken by a debug tool.
  virtual bool HandleDebugKey(int key) { return mDebug.HandleDebugKey(key); }
  // Where screenshots, the image report and crash reports go; empty when nowhere (none is kept).
  virtual std::filesystem::path DiagnosticsFolder() const { return "."; }
  // The bound on the decoded pictures held: those loaded by name and the fonts'.
  HeldPictures& Pictures() { return mImages.Pictures(); }

  // The desktop's screen saver: whether it may start over the game, and the game standing still
  // before it.
  SystemScreenSaver& ScreenSaver() { return mScreenSaver; }
  bool ScreenSaverActive() const { return mScreenSaver.ScreenSaverActive(); }

  // Recording and playback of the run.
  DemoRecorder& Demo() { return mDemo; }
  const DemoRecorder& Demo() const { return mDemo; }
  // Time for things seeded from a clock inside the game: the run's seed plus the game time, so a
  // recorded run played back gets the same values.
  uint32_t GameClockMs() const {
    return mLifecycle.RandomSeed() +
           static_cast<uint32_t>(mFrame.Updates()) * static_cast<uint32_t>(mFrame.UpdatePeriod());
  }
  // Reads the player's settings (AppSettings.cpp); false when there is no key to keep them under.
  virtual bool LoadSettings();
  virtual void SaveSettings();
  // Returns whether a stored value was found.
  virtual bool ReadRegistryBool(const std::string& name, bool* value);
  virtual void WriteRegistryBool(const std::string& name, bool value);
  virtual void EraseRegistryValue(const std::string& name);
  // The settings file of the identity's RegistryKey.
  Settings& StoredSettings();

  // The frame clock's time source; the system clock unless a test hands in its own.
  void UseClock(AppClock* clock);
  AppClock& Clock() const { return *mClock; }

  // ---- The widgets and a table for the painters ----
  // The widget tree every input goes to and the draw walk paints; made with the base, remade when
  // the window's size changes.
  class WidgetManager* WidgetManager() const {
    return mWidgetManager;
  }
  // 512 entries: i below 256, 255 above; clamps the sum of two 8-bit colour values.
  static const std::array<uint8_t, 512>& SaturationTable();

 protected:
  friend class DemoRecorder;
  friend class AppMessages;
  friend class AppFrameClock;
  friend class DisplayModes;
  friend class WindowPlacement;
  friend class AppWindow;
  // A loading step failed: the thread has ended, or ends at once. It is handed over (the game
  // logs the failure) and the loading screen drawn, so the box stands over it. Called before a
  // box another thread posted goes up.
  void HandOverFailedLoading();

  // The draw walk: the widget manager paints what is dirty into the screen image; true when it
  // drew.
  virtual bool PaintWidgets();
  void ShowPendingFatalError();
  // The fatal box on the main thread.
  void ShowFatalBox(const std::string& text);
  // Going away: every registered dialog detached and deleted, by ascending number.
  void DeleteAllDialogs();

  // What the platform reports, handed to the window side.
  virtual void PollPlatformEvents();

  // The widget manager's side of the frame (AppWidgets.cpp).
  void CreateWidgetManager();
  void DestroyWidgetManager();
  void SetWidgetManagerSize();
  void UpdateWidgets();
  void UpdateWidgetsFraction(float factor);
  void DetachScreenImage();
  void AttachScreenImage();
  void RepaintEverything();
  void ReleaseMouseCapture();
  void ReleaseWidgetKeys();
  bool WidgetsCtrlAltDown() const;
  int WidgetsHeldButtons() const;
  void WidgetsMouseMove(int x, int y);
  void WidgetsMouseDown(int x, int y, int clicks);
  void WidgetsMouseUp(int x, int y, int button);
  void WidgetsMouseExit(int x, int y);
  void WidgetsMouseWheel(int delta);
  void WidgetsKeyDown(int key);
  void WidgetsKeyUp(int key);
  void WidgetsKeyChar(int character);
  void WidgetsFocusGained();
  void WidgetsFocusLost();
  friend class DeferredDeletes;
  void DeleteWidget(Widget* widget);

 private:
  AppClock* mClock;
  AppLifecycle mLifecycle;
  AppIdentity mIdentity;
  std::string mCommandLine;
  std::filesystem::path mScrErrorPath = "ScrError.txt";
  DemoRecorder mDemo{*this};
  DebugTools mDebug{*this};
  ScreenSaverFilter mSaverFilter{*this};
  SystemScreenSaver mScreenSaver{*this};
  class CrashSource final : public CrashReportSource {
   public:
    explicit CrashSource(MossAppBase& app) : mApp(app) {}
    void BeforeCrashReport() override { mApp.Demo().WriteRunningRecording(); }
    std::string CrashReportText(const std::string& reason) override;
    std::filesystem::path CrashReportPath() override;

   private:
    MossAppBase& mApp;
  };
  CrashSource mCrashSource{*this};
  std::map<std::string, std::string> mTextProperties;
  Settings mSettings;
  std::mutex mFatalMutex;
  AppImages mImages;
  DeferredDeletes mDeletes{*this};
  AppSound mSound;
  AppMessages mMessages{*this};
  AppCursors mCursors{*this};
  AppFrameClock mFrame{*this};
  DisplayModes mModes{*this};
  WindowPlacement mPlacement{*this};
  AppWindow mWindow{*this};
  AppLoading mLoading{*this};
  class WidgetManager* mWidgetManager = nullptr;  // owned
  std::string mPendingFatalError;
  DialogRegistry mDialogs;
  bool mScrErrorStarted = false;  // "ScrError.txt" was opened in this run
  std::atomic<bool> mFatalPending{false};
};

// The one application object.
extern MossAppBase* TheApp;

}  // namespace Moss
