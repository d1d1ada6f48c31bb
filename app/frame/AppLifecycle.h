#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "app/frame/InstanceLock.h"

namespace Moss {

// Where the run stands, from construction to the end: the run's seed and start, the main thread,
// the command line read, the single-instance lock, screensaver mode, start-up complete, the main
// loop, the way out (a shut-down asked for from any thread, shutting down, every pump left) and the
// status the program ends with. The base moves it on in Boot, Run and BeginShutdown; everyone else
// asks it where things stand.
class AppLifecycle {
 public:
  AppLifecycle() = default;
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;

  // ---- Start-up ----
  // The clock's time when the application was made (or a test's clock handed in).
  uint32_t ConstructTime() const { return mConstructTime; }
  void SetConstructTime(uint32_t now) { mConstructTime = now; }
  // Every random draw follows from it: the clock's at start-up, or the recording's.
  uint32_t RandomSeed() const { return mRandomSeed; }
  void SetRandomSeed(uint32_t seed) { mRandomSeed = seed; }
  // Start-up's thread is the main thread; before it every thread counts as the main one.
  void MarkMainThread() { mMainThreadId = std::this_thread::get_id(); }
  std::thread::id MainThreadId() const { return mMainThreadId; }
  bool OnMainThread() const;
  bool CommandLineParsed() const { return mCommandLineParsed; }
  void MarkCommandLineParsed() { mCommandLineParsed = true; }
  // Run as the desktop's screensaver: no second-instance check, no questions, errors to a file.
  bool ScreensaverMode() const { return mScreensaverMode; }
  void SetScreensaverMode(bool on) { mScreensaverMode = on; }
  bool SettingsLoaded() const { return mSettingsLoaded; }
  void MarkSettingsLoaded() { mSettingsLoaded = true; }
  bool StartupComplete() const { return mStartupComplete; }
  void MarkStartupComplete() { mStartupComplete = true; }

  // ---- One copy at a time ----
  bool SingleInstance() const { return mSingleInstance; }
  void SetSingleInstance(bool on) { mSingleInstance = on; }
  // The folder of the lock file; the program's folder when none is given.
  void SetInstanceFolder(const std::filesystem::path& folder) { mInstanceFolder = folder; }
  // Done once: false when another copy runs (it has been notified).
  bool ClaimInstance(const std::string& productName);
  InstanceLock& InstanceMutex() { return mInstanceMutex; }

  // ---- The run ----
  bool InMainLoop() const { return mInMainLoop; }
  void SetInMainLoop(bool in) { mInMainLoop = in; }
  // The window went away for a quit that is still to come.
  bool HiddenForQuit() const { return mHiddenForQuit; }
  void MarkHiddenForQuit() { mHiddenForQuit = true; }

  // ---- The end ----
  // From any thread; the main thread shuts down at its next frame step.
  void RequestShutdown() { mShutdownRequested = true; }
  bool ShutdownRequested() const { return mShutdownRequested; }
  // Shutting down, and every pump, nested ones too, returns at once.
  void MarkShuttingDown() {
    mLeaveAllPumps = true;
    mShuttingDown = true;
  }
  bool ShuttingDown() const { return mShuttingDown; }
  bool LeaveAllPumps() const { return mLeaveAllPumps; }
  // The main loop goes on pumping once the nested pumps have returned.
  void ClearLeaveAllPumps() { mLeaveAllPumps = false; }
  // The status the program ends with: non-zero after a failure.
  int ExitCode() const { return mExitCode; }
  void SetExitCode(int code) { mExitCode = code; }

 private:
  uint32_t mConstructTime = 0;
  uint32_t mRandomSeed = 0;
  std::thread::id mMainThreadId;
  bool mCommandLineParsed = false;
  bool mScreensaverMode = false;
  bool mSettingsLoaded = false;
  bool mStartupComplete = false;
  bool mSingleInstance = true;
  std::filesystem::path mInstanceFolder;
  InstanceLock mInstanceMutex;
  bool mInMainLoop = false;
  bool mHiddenForQuit = false;
  std::atomic<bool> mShutdownRequested{false};
  bool mShuttingDown = false;
  bool mLeaveAllPumps = false;
  int mExitCode = 0;
};

}  // namespace Moss
