// The crash report's side of the application base, and the debug-key switch.
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/frame/AppClock.h"
#include "app/frame/DebugOutput.h"
#include "app/frame/MossAppBase.h"
#include "framework/Log.h"

namespace Moss {

namespace {

// Puts together the crash report's text and chooses its path, both handed out through
// mCrashSource. The installed reporter and ReportCrash are given that same source, so a report
// asked for by the game itself has the same header, reason line and extra text. ReportCrash also
// tells the error stream how the writing went and then ends the program with code 1.
constexpr const char* kCrashReportFile = "crash.txt";

}  // namespace

void MossAppBase::InstallCrashReport() { InstallCrashReporter(&mCrashSource); }

std::string MossAppBase::CrashReportHeader() const {
  // Whole seconds since construction, the remainder dropped: 3725000 ms gives 3725 seconds,
  // printed as 01:02:05.
  const uint32_t seconds = (mClock->Now() - mLifecycle.ConstructTime()) / 1000;
  char loaded[32];
  std::snprintf(loaded, sizeof loaded, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  std::ostringstream thread;
  // Before start-up the thread asking is the main one.
  thread << std::hex << std::uppercase
         << (mLifecycle.MainThreadId() == std::thread::id() ? std::this_thread::get_id()
                                                            : mLifecycle.MainThreadId());
  return "Product: " + mIdentity.ProductName + "\r\n" + "Version: " + mIdentity.ProductVersion +
         "\r\n" + "Time Loaded: " + loaded +
         "\r\nFullscreen: " + (mWindow.WindowedWanted() ? "No" : "Yes") +
         "\r\nPrimary ThreadId: " + thread.str() + "\r\n";
}

std::string MossAppBase::CrashSource::CrashReportText(const std::string& reason) {
  return mApp.CrashReportHeader() + "Reason: " + reason + "\r\n" + mApp.CrashReportExtra();
}

std::filesystem::path MossAppBase::CrashSource::CrashReportPath() {
  // No folder, no report: never one in whatever folder is current.
  const std::filesystem::path folder = mApp.DiagnosticsFolder();
  return folder.empty() ? folder : folder / kCrashReportFile;
}

void MossAppBase::ReportCrash(const std::string& reason) {
  const std::filesystem::path path = WriteCrashReport(mCrashSource, reason);
  // An empty path means that nothing was written, which includes the case where CrashReportPath
  // had no folder to offer.
  if (path.empty()) {
    std::cerr << "crash: " << reason << "; no report could be written\n";
  } else {
    std::cerr << "crash: " << reason << "; report written to " << path.string() << "\n";
    LogLine("crash report written to " + path.string());
  }
  mLifecycle.SetExitCode(1);
  ExitProgram(1);
}

}  // namespace Moss
