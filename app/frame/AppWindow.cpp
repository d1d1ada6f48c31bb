// The game window and its display: building it windowed or full screen, the full-effects choice,
// the fallbacks when a mode will not open, and switching modes while the game runs.
#include <algorithm>

#include "app/frame/GameLog.h"
#include "app/frame/MossAppBase.h"
#include "framework/MessageBox.h"

namespace Moss {

namespace {

void Trace(const char* line) { TheGameLog().Write(line); }

constexpr const char* kColorDepthText = "Please set your desktop color depth to 16 bit.";

}  // namespace

void MossAppBase::UseDisplay(std::unique_ptr<Moss::Display> display) {
  Display = std::move(display);
}

std::unique_ptr<Moss::Display> MossAppBase::CreateDisplay() { return CreateSdlDisplay(); }

DisplayResult MossAppBase::OpenDisplay() {
  DisplayOptions options;
  options.width = Width;
  options.height = Height;
  options.windowed = WindowedNow;
  // The frame of the last window shown (none at the first): the placement is of the whole window.
  const Moss::Display::FrameBorders frame = Display->WindowFrame();
  if (WindowedNow) mPlacement.PlaceDrawingArea(frame, options.x, options.y);
  options.caption = Title;
  if (!ScreenImage || ScreenImage->Width() != Width || ScreenImage->Height() != Height) {
    ScreenImage = std::make_unique<MemoryImage>(Width, Height);
    ScreenImage->Clear(0xFF000000);
    ScreenImage->FixAlphaKind(false, false);
  }
  const DisplayResult result = Display->Open(options);
  if (result == DisplayResult::Ok) mPlacement.ShowWindowIcon();
  mPlacement.Opened(result == DisplayResult::Ok && WindowedNow);
  mPlacement.SettlePlacement();
  return result;
}

std::string MossAppBase::DisplayFailureText(DisplayResult result) const {
  return std::string("Failed to initialize DirectDraw: ") + DisplayResultName(result) + " " +
         (Display ? Display->ErrorText() : std::string());
}

bool MossAppBase::BuildWindow() {
  if (Display && Display->IsOpen()) DetachScreenImage();
  // Kept to the recording: a playback opens in the recorded mode (the game's screens start
  // differently in a window), so it is not always windowed.
  if (!WindowedWanted) {
    WindowedNow = false;
    Trace("  createwindowex\n");
  } else {
    WindowedNow = true;
  }

  if (!mDisplayPrepared) {
    Trace("  creating ddinterface\n");
    if (!Display) Display = CreateDisplay();
    if (!Display) {
      mDisplayFailure = DisplayFailureText(DisplayResult::CreateFail);
      return false;
    }
    mDisplayPrepared = true;
    mModes.ReadStored3D();
    Trace("  done\n");
  }

  Trace("  preddinterfaceinithook\n");
  PreDDInterfaceInitHook();
  Trace("  done\n");
  Trace("  deletenativedata\n");
  mImages.DeleteNativeData();
  Trace("  done\n");

  const DisplayResult result = OpenDisplay();
  mModes.CheckCapability(result);
  NoteRefreshRate();

  if (result != DisplayResult::Ok) {
    if (WindowedWanted && result == DisplayResult::InvalidColorDepth) {
      if (FullscreenFailed) {
        mDisplayFailure = kColorDepthText;
        return false;
      }
      WindowModeImpossible = true;
      ChangeWindowedMode(false);
      return Display->IsOpen();
    }
    if (!WindowedNow &&
        (result == DisplayResult::ExclusiveFail || result == DisplayResult::DisplayChangeFail)) {
      Trace("  RESULT_EXCLUSIVE_FAIL || RESULT_DISPCHANGE_FAIL\n");
      FullscreenFailed = true;
      ChangeWindowedMode(true);
      // The window the fallback built must really have opened before the game runs on it.
      if (!Display->IsOpen()) return false;
    } else if (result == DisplayResult::Accel3DFail) {
      Trace("  RESULT_3D_FAIL\n");
      return Set3DAcceleration(false, true);
    } else if (Display->Is3D()) {
      return Set3DAcceleration(false, true);
    } else {
      Trace("  failed to initialize direct draw\n");
      mDisplayFailure = DisplayFailureText(result);
      return false;
    }
  }

  mMessages.NoteRestored();
  mImages.RebuildNativeData();
  AttachScreenImage();
  mFrame.RequestRedraw();  // the new window shows a frame at once
  Trace(IsAccelerated3D() ? "   Got 3D\n" : "   Got 2D\n");
  Trace(WindowedWanted ? "   Got windowed\n" : "   Got fullscreen\n");
  mModes.NoteGoodMode();
  return true;
}

bool MossAppBase::Set3DAcceleration(bool on, bool reopen) {
  if (!Display) return false;
  if (Display->Is3D() == on && !(reopen && !Display->IsOpen())) return true;
  for (;;) {
    mModes.NoteAccelerationChanged();
    Display->Set3D(on);
    if (!reopen) return true;
    PreDDInterfaceInitHook();
    mImages.DeleteNativeData();
    const DisplayResult result = OpenDisplay();
    NoteRefreshRate();
    if (result == DisplayResult::Ok) break;
    if (!on) {
      mDisplayFailure = DisplayFailureText(result);
      return false;
    }
    on = false;  // full effects would not open: try once more without them
  }
  mImages.RebuildNativeData();
  AttachScreenImage();
  mModes.NoteGoodMode();
  return true;
}

void MossAppBase::ChangeDisplayMode(bool windowed, bool want3D, bool force) {
  GameLog& log = TheGameLog();
  if (WindowModeImpossible) windowed = false;
  // As at start-up: a window larger than the screen is not made, the game stays full screen.
  if (windowed && !WindowedNow && !mPlacement.WindowFitsDesktop()) {
    log.Line("  wanted window but couldn't\n");
    windowed = false;
  }
  bool opened;
  if (windowed != WindowedWanted || force) {
    log.Line(want3D ? "  set 3d to true\n" : "  set 3d to false\n");
    Set3DAcceleration(want3D, false);
    log.Line("  done\n");
    WindowedWanted = windowed;
    log.Line("  makewindow\n");
    opened = BuildWindow();
    log.Line("  done\n");
    if (opened && Display) {
      Display->Restore();
      Display->Raise();
    }
    log.Line("  sound stuff\n");
    mSound.MoveToWindow();
    log.Line("  done\n");
  } else {
    log.Line(want3D ? "  is win, want win, 3d\n" : "  is win, want win, no-3d\n");
    opened = Set3DAcceleration(want3D, true);
    log.Line("  done\n");
  }
  if (opened || !StartupComplete) return;

  // A change asked for while the game runs (options, a lost display) must not end the game unsaved:
  // go back to the last mode that worked; only when that fails too, save and give up.
  const std::string failure = mDisplayFailure;
  if (mModes.HaveGoodMode() && Display) {
    WindowedWanted = mModes.LastGoodWindowed();
    Display->Set3D(mModes.LastGood3D());
    if (BuildWindow()) {
      Display->Restore();
      Display->Raise();
      return;
    }
  }
  FailDisplayForGood(failure.empty() ? mDisplayFailure : failure);
}

void MossAppBase::FailDisplayForGood(const std::string& text) {
  ExitCode = 1;
  BeginShutdown();
  ShowMessageBox(text, "FATAL ERROR", MB_OK | MB_ICONERROR);
}

void MossAppBase::ChangeWindowedMode(bool windowed) {
  ChangeDisplayMode(windowed, IsAccelerated3D(), false);
}

void MossAppBase::RefreshDisplayMode() {
  ChangeDisplayMode(WindowedWanted, IsAccelerated3D(), true);
}

void MossAppBase::NoteRefreshRate() {
  // Played back, the rate is the recording's: the updates of a frame follow from it.
  if (mDemo.Playback) return;
  if (Display && Display->RefreshRate() > 0) RefreshRate = Display->RefreshRate();
  if (mDemo.Recording) mDemo.RecordVideoMode(WindowedWanted, RefreshRate);
}

bool MossAppBase::IsAccelerated3D() const { return Display && Display->Is3D(); }

}  // namespace Moss
