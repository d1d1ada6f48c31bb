// The game window and its display: building it windowed or full screen, the full-effects choice,
// the fallbacks when a mode will not open, and switching modes while the game runs.
#include "app/frame/AppWindow.h"

#include <algorithm>

#include "app/frame/AppClock.h"
#include "app/frame/GameLog.h"
#include "app/frame/MossAppBase.h"
#include "framework/MessageBox.h"

namespace Moss {

namespace {

void Trace(const char* line) { TheGameLog().Write(line); }

constexpr const char* kColorDepthText = "Please set your desktop color depth to 16 bit.";

}  // namespace

void AppWindow::MakeDisplay() {
  if (!mDisplay) mDisplay = CreateSdlDisplay();
}

DisplayResult AppWindow::OpenDisplay() {
  DisplayOptions options;
  options.width = mWidth;
  options.height = mHeight;
  options.windowed = mWindowedNow;
  // The frame of the last window shown (none at the first): the placement is of the whole window.
  const Moss::Display::FrameBorders frame = mDisplay->WindowFrame();
  if (mWindowedNow) mApp.Placement().PlaceDrawingArea(frame, options.x, options.y);
  options.caption = mApp.Identity().Title;
  if (!mScreenImage || mScreenImage->Width() != mWidth || mScreenImage->Height() != mHeight) {
    mScreenImage = std::make_unique<MemoryImage>(mWidth, mHeight);
    mScreenImage->Clear(0xFF000000);
    mScreenImage->FixAlphaKind(false, false);
  }
  const DisplayResult result = mDisplay->Open(options);
  if (result == DisplayResult::Ok) mApp.Placement().ShowWindowIcon();
  mApp.Placement().Opened(result == DisplayResult::Ok && mWindowedNow);
  mApp.Placement().SettlePlacement();
  return result;
}

std::string AppWindow::DisplayFailureText(DisplayResult result) const {
  return std::string("Failed to initialize DirectDraw: ") + DisplayResultName(result) + " " +
         (mDisplay ? mDisplay->ErrorText() : std::string());
}

bool AppWindow::BuildWindow() {
  if (mDisplay && mDisplay->IsOpen()) mApp.DetachScreenImage();
  // Kept to the recording: a playback opens in the recorded mode (the game's screens start
  // differently in a window), so it is not always windowed.
  if (!mWindowedWanted) {
    mWindowedNow = false;
    Trace("  createwindowex\n");
  } else {
    mWindowedNow = true;
  }

  if (!mDisplayPrepared) {
    Trace("  creating ddinterface\n");
    MakeDisplay();
    if (!mDisplay) {
      mDisplayFailure = DisplayFailureText(DisplayResult::CreateFail);
      return false;
    }
    mDisplayPrepared = true;
    mApp.Modes().ReadStored3D();
    Trace("  done\n");
  }

  Trace("  preddinterfaceinithook\n");
  mApp.PreDDInterfaceInitHook();
  Trace("  done\n");
  Trace("  deletenativedata\n");
  mApp.Images().DeleteNativeData();
  Trace("  done\n");

  const DisplayResult result = OpenDisplay();
  mApp.Modes().CheckCapability(result);
  NoteRefreshRate();

  if (result != DisplayResult::Ok) {
    if (mWindowedWanted && result == DisplayResult::InvalidColorDepth) {
      if (mFullscreenFailed) {
        mDisplayFailure = kColorDepthText;
        return false;
      }
      mWindowModeImpossible = true;
      mApp.ChangeWindowedMode(false);
      return mDisplay->IsOpen();
    }
    if (!mWindowedNow &&
        (result == DisplayResult::ExclusiveFail || result == DisplayResult::DisplayChangeFail)) {
      Trace("  RESULT_EXCLUSIVE_FAIL || RESULT_DISPCHANGE_FAIL\n");
      mFullscreenFailed = true;
      mApp.ChangeWindowedMode(true);
      // The window the fallback built must really have opened before the game runs on it.
      if (!mDisplay->IsOpen()) return false;
    } else if (result == DisplayResult::Accel3DFail) {
      Trace("  RESULT_3D_FAIL\n");
      return Set3DAcceleration(false, true);
    } else if (mDisplay->Is3D()) {
      return Set3DAcceleration(false, true);
    } else {
      Trace("  failed to initialize direct draw\n");
      mDisplayFailure = DisplayFailureText(result);
      return false;
    }
  }

  mApp.Messages().NoteRestored();
  mApp.Images().RebuildNativeData();
  mApp.AttachScreenImage();
  mApp.Frame().RequestRedraw();  // the new window shows a frame at once
  Trace(IsAccelerated3D() ? "   Got 3D\n" : "   Got 2D\n");
  Trace(mWindowedWanted ? "   Got windowed\n" : "   Got fullscreen\n");
  mApp.Modes().NoteGoodMode();
  return true;
}

bool AppWindow::Set3DAcceleration(bool on, bool reopen) {
  if (!mDisplay) return false;
  if (mDisplay->Is3D() == on && !(reopen && !mDisplay->IsOpen())) return true;
  for (;;) {
    mApp.Modes().NoteAccelerationChanged();
    mDisplay->Set3D(on);
    if (!reopen) return true;
    mApp.PreDDInterfaceInitHook();
    mApp.Images().DeleteNativeData();
    const DisplayResult result = OpenDisplay();
    NoteRefreshRate();
    if (result == DisplayResult::Ok) break;
    if (!on) {
      mDisplayFailure = DisplayFailureText(result);
      return false;
    }
    on = false;  // full effects would not open: try once more without them
  }
  mApp.Images().RebuildNativeData();
  mApp.AttachScreenImage();
  mApp.Modes().NoteGoodMode();
  return true;
}

void AppWindow::ChangeDisplayMode(bool windowed, bool want3D, bool force) {
  GameLog& log = TheGameLog();
  if (mWindowModeImpossible) windowed = false;
  // As at start-up: a window larger than the screen is not made, the game stays full screen.
  if (windowed && !mWindowedNow && !mApp.Placement().WindowFitsDesktop()) {
    log.Line("  wanted window but couldn't\n");
    windowed = false;
  }
  bool opened;
  if (windowed != mWindowedWanted || force) {
    log.Line(want3D ? "  set 3d to true\n" : "  set 3d to false\n");
    Set3DAcceleration(want3D, false);
    log.Line("  done\n");
    mWindowedWanted = windowed;
    log.Line("  makewindow\n");
    opened = mApp.BuildWindow();
    log.Line("  done\n");
    if (opened && mDisplay) {
      mDisplay->Restore();
      mDisplay->Raise();
    }
    log.Line("  sound stuff\n");
    mApp.Sound().MoveToWindow();
    log.Line("  done\n");
  } else {
    log.Line(want3D ? "  is win, want win, 3d\n" : "  is win, want win, no-3d\n");
    opened = Set3DAcceleration(want3D, true);
    log.Line("  done\n");
  }
  if (opened || !mApp.Lifecycle().StartupComplete()) return;

  // A change asked for while the game runs (options, a lost display) must not end the game unsaved:
  // go back to the last mode that worked; only when that fails too, save and give up.
  const std::string failure = mDisplayFailure;
  if (mApp.Modes().HaveGoodMode() && mDisplay) {
    mWindowedWanted = mApp.Modes().LastGoodWindowed();
    mDisplay->Set3D(mApp.Modes().LastGood3D());
    if (mApp.BuildWindow()) {
      mDisplay->Restore();
      mDisplay->Raise();
      return;
    }
  }
  FailDisplayForGood(failure.empty() ? mDisplayFailure : failure);
}

void AppWindow::FailDisplayForGood(const std::string& text) {
  mApp.Lifecycle().SetExitCode(1);
  mApp.BeginShutdown();
  mApp.ShowMessageBox(text, "FATAL ERROR", MB_OK | MB_ICONERROR);
}

void AppWindow::NoteRefreshRate() {
  // Played back, the rate is the recording's: the updates of a frame follow from it.
  if (mApp.Demo().Playback()) return;
  if (mDisplay && mDisplay->RefreshRate() > 0) mRefreshRate = mDisplay->RefreshRate();
  if (mApp.Demo().Recording()) mApp.Demo().RecordVideoMode(mWindowedWanted, mRefreshRate);
}

void AppWindow::PresentFrame() {
  if (mApp.Frame().Painting() || mApp.Lifecycle().ShuttingDown() || !mDisplay ||
      mApp.ScreenSaverActive())
    return;
  ProfiledPhase timed(mApp.Debug().Profiler(), FramePhase::Present);
  if (mScreenImage ? mDisplay->Present(*mScreenImage) : mDisplay->Present(nullptr, mWidth)) {
    if (mDisplayLost) {
      mDisplayLost = false;
      mLastRecoveryTime = 0;
    }
    return;
  }
  mApp.Modes().NoteSceneFailed(false);
  mDisplayLost = true;
  const uint32_t now = mApp.Clock().Now();
  if (!mApp.Messages().AppActive() && (now - mLastRecoveryTime <= 1000 || !mWindowedNow)) return;
  if (mDisplay->IsMinimised()) return;

  mLastRecoveryTime = now;
  mApp.DetachScreenImage();
  mApp.PreDDInterfaceInitHook();
  mApp.Images().DeleteNativeData();
  const DisplayResult result = OpenDisplay();
  NoteRefreshRate();
  if (mWindowedWanted && result == DisplayResult::InvalidColorDepth) {
    if (!mApp.Messages().AppActive()) return;
    mApp.ChangeWindowedMode(false);
    mWindowModeImpossible = true;
  } else if (result == DisplayResult::Accel3DFail) {
    Set3DAcceleration(false, true);
  } else if (result == DisplayResult::Ok) {
    mDisplayLost = false;
    mLastRecoveryTime = 0;
    mApp.Images().RebuildNativeData();
    mApp.AttachScreenImage();
  }
}

}  // namespace Moss
