/*
 * Stands in for a real window by keeping display state in plain members. Calls made through the
 * Display interface leave their values there for the test getters to read, and the test setters in
 * turn decide what the interface's queries answer. Size, window mode and caption share one
 * DisplayOptions, while input waits in a queue that QueueEvent appends to.
 */
#pragma once
#include <deque>
#include <vector>

#include "framework/Display.h"

namespace Moss {

// A display with no window: it keeps what it is told (frames, caption, pointer, clipboard) and
// hands out the events a test or a script queued, so the whole application runs without a screen.
class HeadlessDisplay : public Display {
 public:
  using Display::Present;
  using Display::SetIcon;
  using Display::UsePictureCursor;

  DisplayResult Open(const DisplayOptions& options) override;
  void Close() override;
  bool IsOpen() const override { return mOpen; }
  // The mode and the frame size come from the stored options, whether or not the display is open.
  bool IsWindowed() const override { return mOptions.windowed; }
  int FrameWidth() const override { return mOptions.width; }
  int FrameHeight() const override { return mOptions.height; }
  std::string ErrorText() const override { return mError; }

  bool Present(const uint32_t* pixels, int pitch) override;
  bool PresentLast() override;
  int RefreshRate() const override { return mRefreshRate; }

  void SetCaption(std::string_view caption) override { mOptions.caption = caption; }
  void SetIcon(const uint32_t* pixels, int width, int height) override;
  void SetPosition(int x, int y) override;
  void GetPosition(int& x, int& y) const override;
  DesktopArea UsableDesktop() const override { return mUsable; }
  // While closed it answers value-initialised borders, so a frame set beforehand through
  // SetWindowFrame shows only after opening.
  FrameBorders WindowFrame() const override { return mOpen ? mWindowFrame : FrameBorders{}; }
  // Zero counts as a told timeout: -1 gives false with seconds = 0, 0 gives true with 0, and 300
  // gives true with 300.
  bool ScreenSaverTimeout(int& seconds) const override {
    seconds = mSaverSeconds < 0 ? 0 : mSaverSeconds;
    return mSaverSeconds >= 0;
  }
  void AllowScreenSaver(bool allow) override { mSaverAllowed = allow; }
  DesktopArea DesktopSize() const override { return mDesktop; }
  // Show and Hide change visibility alone; the minimised flag is kept apart from it.
  void Show() override { mVisible = true; }
  void Hide() override { mVisible = false; }
  void Minimise() override;
  void Restore() override;
  // There is no window order to change, and nothing is recorded for a test to look up.
  void Raise() override {}
  bool IsMinimised() const override { return mMinimised; }

  bool PollEvent(InputEvent& event) override;

  void SetMouseCapture(bool captured) override { mCaptured = captured; }
  bool GetMousePosition(int& x, int& y) const override;
  void WarpMouse(int x, int y) override;
  void UseSystemCursor(SystemCursor cursor) override;
  bool UsePictureCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY) override;

  // The text is copied into this object, so the caller's view may end afterwards and the system's
  // clipboard is left alone.
  void SetClipboardText(std::string_view text) override { mClipboard = text; }
  std::string ClipboardText() const override { return mClipboard; }

  // For tests and scripted runs.
  void QueueEvent(const InputEvent& event) { mEvents.push_back(event); }
  // A flag and not a count: two calls in a row leave the same state as one.
  void FailNextPresent() { mFailNextPresent = true; }
  void SetRefreshRate(int hz) { mRefreshRate = hz; }
  // Leaves the usable area as it was: after SetDesktopSize(800, 600) alone, UsableDesktop still
  // answers its default of 1920 by 1080. A test that needs both to agree sets both.
  void SetDesktopSize(int width, int height) { mDesktop = {0, 0, width, height}; }
  void SetUsableDesktop(const DesktopArea& area) { mUsable = area; }
  // The frame a window manager puts around the window once it is open.
  void SetWindowFrame(const FrameBorders& frame) { mWindowFrame = frame; }
  // The system's screen-saver timeout; -1 for a system that tells none (the default).
  void SetScreenSaverTimeout(int seconds) { mSaverSeconds = seconds; }
  bool ScreenSaverAllowed() const { return mSaverAllowed; }
  // A reference to the kept frame, so a test that compares two frames must copy the first.
  const std::vector<uint32_t>& LastFrame() const { return mFrame; }
  int PresentCount() const { return mPresents; }
  const std::string& Caption() const { return mOptions.caption; }
  bool IsVisible() const { return mVisible; }
  bool IsMouseCaptured() const { return mCaptured; }
  SystemCursor CurrentSystemCursor() const { return mSystemCursor; }
  bool ShowsPictureCursor() const { return mPictureCursor; }
  int IconWidth() const { return mIconWidth; }

 private:
  DisplayOptions mOptions;
  bool mOpen = false;
  bool mVisible = false;
  bool mMinimised = false;
  bool mCaptured = false;
  bool mLost = false;
  bool mFailNextPresent = false;
  bool mPictureCursor = false;
  SystemCursor mSystemCursor = SystemCursor::Arrow;
  int mRefreshRate = 60;
  DesktopArea mDesktop{0, 0, 1920, 1080};
  DesktopArea mUsable{0, 0, 1920, 1080};
  FrameBorders mWindowFrame;
  // Any negative value makes ScreenSaverTimeout answer false.
  int mSaverSeconds = -1;
  bool mSaverAllowed = false;  // as SDL starts: held off
  int mPresents = 0;
  int mMouseX = 0;
  int mMouseY = 0;
  int mIconWidth = 0;
  std::string mError;
  std::string mClipboard;
  std::vector<uint32_t> mFrame;
  std::deque<InputEvent> mEvents;
};

}  // namespace Moss
