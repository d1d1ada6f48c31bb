#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "framework/InputEvent.h"
#include "framework/MemoryImage.h"

namespace Moss {

// What opening the display reports. The numbers and names are the ones the application's start-up
// trace and fallbacks know.
enum class DisplayResult {
  Ok = 0,
  Fail = 1,
  CreateFail = 2,
  SurfaceFail = 3,
  ExclusiveFail = 4,
  DisplayChangeFail = 5,
  InvalidColorDepth = 6,
  Accel3DFail = 7,
};
const char* DisplayResultName(DisplayResult result);

// The pointer shapes the platform draws itself.
enum class SystemCursor {
  Arrow,
  IBeam,
  No,
  SizeAll,
  SizeNESW,
  SizeNS,
  SizeNWSE,
  SizeWE,
  Wait,
  Hand,
  None
};

struct DisplayOptions {
  int width = 800;
  int height = 600;
  bool windowed = true;
  // Top-left of the window's drawing area on the desktop; -1 centres it.
  int x = -1;
  int y = -1;
  std::string caption;
};

struct DesktopArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The window and the presenting of finished frames. The frame is a fixed size of 32-bit pixels,
// 0xAARRGGBB in memory order of uint32_t; in full screen it is scaled to the window's real size
// with its aspect kept (DisplayLayout). The display keeps a copy of the last frame presented, so it
// can show it again after an expose or rebuild its surfaces when the system drops them. Main thread
// only.
//
// Two implementations: the SDL window (which also runs headless under SDL's dummy video driver)
// and a headless one that only records, for tests and automation.
class Display {
 public:
  virtual ~Display() = default;

  // Opens (or re-opens, dropping the old window) the display as the options say.
  virtual DisplayResult Open(const DisplayOptions& options) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual bool IsWindowed() const = 0;
  virtual int FrameWidth() const = 0;
  virtual int FrameHeight() const = 0;
  // The text of the last failure, for the fatal message; empty when none.
  virtual std::string ErrorText() const = 0;

  // Shows a frame of FrameWidth() x FrameHeight() pixels, waiting for the vertical blank where the
  // system offers it. pitch is in pixels. False when the frame could not be shown (the display is
  // then lost until Open succeeds again).
  virtual bool Present(const uint32_t* pixels, int pitch) = 0;
  // The finished frame as the renderer leaves it (of the frame's size). A display may pass on
  // only what changed in the image since it last presented it.
  virtual bool Present(const MemoryImage& frame) {
    return frame.Width() == FrameWidth() && frame.Height() == FrameHeight() &&
           Present(frame.Bits(), frame.Width());
  }
  // The frame the game draws into: made opaque and of the frame's size by every successful Open,
  // and kept (with its pixels) across re-opens of the same size. Null before the first Open.
  MemoryImage* ScreenImage() { return mScreen.get(); }
  bool PresentScreen() { return mScreen && Present(*mScreen); }
  // Shows the last presented frame again (after an expose); false when there is none or it failed.
  virtual bool PresentLast() = 0;
  // The refresh rate, 60 .. 100 Hz, and its interval in whole milliseconds.
  virtual int RefreshRate() const = 0;
  int RefreshIntervalMs() const { return 1000 / RefreshRate(); }

  // Guards what the loading thread and the main thread both touch around the display (the set of
  // live images); the display itself is used from the main thread only.
  std::recursive_mutex& Lock() { return mLock; }

  // The richer drawing paths of the game; the frame is drawn in software either way.
  void Set3D(bool on) { m3D = on; }
  bool Is3D() const { return m3D; }

  // Window.
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void SetIcon(const uint32_t* pixels, int width, int height) = 0;
  void SetIcon(const MemoryImage& icon) { SetIcon(icon.Bits(), icon.Width(), icon.Height()); }
  virtual void SetPosition(int x, int y) = 0;
  virtual void GetPosition(int& x, int& y) const = 0;
  // The desktop less its panels, where a window may go; asked before the first Open too. The whole
  // frame's size when it cannot be read.
  virtual DesktopArea UsableDesktop() const = 0;
  // What the window manager puts around the window's drawing area, in pixels; 0 where there is
  // nothing or it is not known (before the window was first shown).
  struct FrameBorders {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const FrameBorders&) const = default;
  };
  virtual FrameBorders WindowFrame() const { return {}; }
  // The whole screen (x and y 0), known before the first Open too; 0 x 0 when it cannot be read.
  virtual DesktopArea DesktopSize() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Minimise() = 0;
  virtual void Restore() = 0;
  virtual void Raise() = 0;
  virtual bool IsMinimised() const = 0;

  // Events: false when none is waiting.
  virtual bool PollEvent(InputEvent& event) = 0;

  // Pointer. Positions are frame coordinates, mapped through the full-screen scaling.
  virtual void SetMouseCapture(bool captured) = 0;
  // False when the pointer is outside the window (x and y are still filled in).
  virtual bool GetMousePosition(int& x, int& y) const = 0;
  virtual void WarpMouse(int x, int y) = 0;
  // Relative pointer mode for a screen that steers by motion: the system pointer stays where it
  // is and hidden, while moves still arrive as events at a position that WarpMouse can set even
  // where the system does not let a program move the pointer. Off by default.
  virtual void SetRelativeMouse(bool /*on*/) {}
  virtual void UseSystemCursor(SystemCursor cursor) = 0;
  // A cursor from a picture of 32-bit pixels (pitch = width) with its hot spot; false when the
  // system cannot make one, in which case the current cursor stays.
  virtual bool UsePictureCursor(const uint32_t* pixels, int width, int height, int hotX,
                                int hotY) = 0;
  bool UsePictureCursor(const MemoryImage& picture, int hotX, int hotY) {
    return UsePictureCursor(picture.Bits(), picture.Width(), picture.Height(), hotX, hotY);
  }

  // The system's screen saver: the idle seconds after which it starts (0 when it has none); false
  // where the system tells nothing of it.
  virtual bool ScreenSaverTimeout(int& seconds) const {
    seconds = 0;
    return false;
  }
  // Lets the system's screen saver (and the monitor's power saving) start over the game, or holds
  // it off.
  virtual void AllowScreenSaver(bool /*allow*/) {}

  // Clipboard text (8-bit; characters beyond are dropped on reading).
  virtual void SetClipboardText(std::string_view text) = 0;
  virtual std::string ClipboardText() const = 0;

 protected:
  // For the implementations' Open, once the frame size is settled.
  void PrepareScreenImage(int width, int height);

 private:
  bool m3D = false;
  std::unique_ptr<MemoryImage> mScreen;
  std::recursive_mutex mLock;
};

std::unique_ptr<Display> CreateSdlDisplay();
std::unique_ptr<Display> CreateHeadlessDisplay();

}  // namespace Moss
