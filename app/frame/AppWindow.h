#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/Display.h"
#include "framework/MemoryImage.h"

namespace Moss {

class MossAppBase;

// The game's window and its display: its size, building it windowed or full screen, the
// fallbacks when a mode will not open, switching modes while the game runs, the finished frame it
// presents, and opening a lost display again. A mode change asked for while the game runs goes
// back to the last mode that opened when the new one fails, and only when that fails too does the
// game save and give up.
class AppWindow {
 public:
  explicit AppWindow(MossAppBase& app) : mApp(app) {}
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  void SetSize(int width, int height) {
    mWidth = width;
    mHeight = height;
  }
  // The colour depth asked for in full screen, 16 or 32, as the settings keep it.
  int FullscreenBits() const { return mFullscreenBits; }
  void SetFullscreenBits(int bits) { mFullscreenBits = bits; }
  // The mode the player wants and the one the display is in now.
  bool WindowedWanted() const { return mWindowedWanted; }
  void SetWindowedWanted(bool windowed) { mWindowedWanted = windowed; }
  bool WindowedNow() const { return mWindowedNow; }
  // A window cannot be had (the desktop's colour depth), or full screen would not open.
  bool WindowModeImpossible() const { return mWindowModeImpossible; }
  bool FullscreenFailed() const { return mFullscreenFailed; }
  int RefreshRate() const { return mRefreshRate; }
  // Played back, the refresh rate is the recording's.
  void UseRecordedRefreshRate(int rate) { mRefreshRate = rate; }

  Moss::Display* Display() const { return mDisplay.get(); }
  // Hands in the display to run on (tests); the window owns it from then on. Without one, the
  // first BuildWindow makes the SDL display.
  void UseDisplay(std::unique_ptr<Moss::Display> display) { mDisplay = std::move(display); }
  // At start-up, before the screen is read: the display the game runs on, when none was handed in.
  void MakeDisplay();
  // The finished frame: the widgets paint into it, the display presents it.
  MemoryImage* ScreenImage() const { return mScreenImage.get(); }
  // Why the window could not be built, for the fatal message.
  const std::string& DisplayFailure() const { return mDisplayFailure; }

  bool BuildWindow();
  void ChangeDisplayMode(bool windowed, bool want3D, bool force);
  bool Set3DAcceleration(bool on, bool reopen);
  void NoteRefreshRate();
  bool IsAccelerated3D() const { return mDisplay && mDisplay->Is3D(); }
  // Presents the finished frame; a lost display is opened again (at most once a second while the
  // window is away, and in full screen only once it is back).
  void PresentFrame();
  bool DisplayLost() const { return mDisplayLost; }

 private:
  DisplayResult OpenDisplay();
  // Turns a display that could not be opened into the fatal message.
  std::string DisplayFailureText(DisplayResult result) const;
  // Display change after start-up failed and no earlier mode opens: save, then the fatal message.
  void FailDisplayForGood(const std::string& text);

  MossAppBase& mApp;
  int mWidth = 640;
  int mHeight = 480;
  int mFullscreenBits = 16;
  bool mWindowedWanted = true;
  bool mWindowedNow = true;
  bool mWindowModeImpossible = false;
  bool mFullscreenFailed = false;
  int mRefreshRate = 100;
  std::unique_ptr<Moss::Display> mDisplay;
  std::unique_ptr<MemoryImage> mScreenImage;
  bool mDisplayPrepared = false;
  std::string mDisplayFailure;
  bool mDisplayLost = false;
  uint32_t mLastRecoveryTime = 0;
};

}  // namespace Moss
