#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frame/FrameProfiler.h"
#include "framework/SysFont.h"

namespace Moss {

class MossAppBase;
class MemoryImage;

// The tools for the people who build and test the game, behind Ctrl+Alt+D (and always while a
// recording plays): the frame-rate and mouse overlays, the playing time left, screenshots, the
// report of the images in memory, the video statistics and the frame profile.
class DebugTools {
 public:
  explicit DebugTools(MossAppBase& app);
  ~DebugTools();
  DebugTools(const DebugTools&) = delete;
  DebugTools& operator=(const DebugTools&) = delete;

  // Ctrl+Alt+D: whether the debug keys reach the tools.
  void ToggleDebugKeys();
  bool DebugKeysOn() const { return mDebugKeysOn; }
  // True when the key was taken (it then goes no further).
  bool HandleDebugKey(int key);
  // The real Shift key: during playback the widgets hold the recorded keys, not the real ones.
  void NoteRealKey(int key, bool down);

  // The draw step: the overlay pictures are brought up to date before painting, and drawn onto the
  // finished frame after it.
  void RenderOverlays();
  void DrawOverlays(MemoryImage& screen);

  // "_screenshots/image<N>.png" in the diagnostics folder, N one above the highest there; the
  // path written, empty when none.
  std::filesystem::path SaveScreenshot();
  // "_dump/imagelist.html" with every image in memory; false when the folder cannot be made.
  bool DumpImages();
  void ShowVideoStats();
  // The text of the video statistics box.
  std::string VideoStatsText() const;

  FrameProfiler& Profiler() { return mProfiler; }
  // What the overlay and the playing-time pictures say now.
  const std::string& OverlayText() const { return mOverlayText; }
  const std::string& DemoTimeText() const { return mDemoTimeText; }

  bool OverlayShown = false;
  int OverlayMode = 0;  // 0 frames per second, 1 mouse coordinates

 private:
  bool mDebugKeysOn = false;
  bool ShiftHeld() const;
  void ToggleOverlay(bool shift);
  void RestartFrameRate();
  void RenderFpsOverlay();
  void RenderCoordsOverlay(int x, int y);
  void RenderDemoTimeOverlay();
  // Fills the picture black and writes the text on it, white.
  void WriteOverlay(std::unique_ptr<MemoryImage>& picture, std::string& shown,
                    const std::string& text);

  MossAppBase& mApp;
  FrameProfiler mProfiler;
  SysFont mFont;
  std::unique_ptr<MemoryImage> mOverlayPicture;
  std::unique_ptr<MemoryImage> mDemoTimePicture;
  std::string mOverlayText;
  std::string mDemoTimeText;
  bool mRealShift = false;
  uint32_t mFpsStarted = 0;
  int mFramesCounted = 0;
  int mLastRate = 0;
  bool mRestartRate = true;
  bool mDemoTimeShown = false;
  uint32_t mDemoTimeAt = 0;
};

}  // namespace Moss
