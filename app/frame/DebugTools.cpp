/*
 * Acts on the debug keys, keeps two small text pictures for the corner of the screen, and writes
 * screenshots and image reports to the diagnostics folder. The pictures take two steps in a frame:
 * RenderOverlays rewrites them when their text is due, and DrawOverlays copies them onto the
 * finished screen. The frame rate and the mouse position share one picture, chosen by OverlayMode,
 * while the playing time left has its own.
 */
#include "app/frame/DebugTools.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

#include "app/frame/AppClock.h"
#include "app/frame/DebugOutput.h"
#include "app/frame/ImageReport.h"
#include "app/frame/MossAppBase.h"
#include "app/players/NumberFormat.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/MemoryImage.h"
#include "framework/MessageBox.h"
#include "framework/PictureFile.h"
#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"

namespace Moss {

namespace {

constexpr int kOverlayWidth = 50;
constexpr int kOverlayMargin = 10;
constexpr const char* kScreenshotFolder = "_screenshots";
constexpr const char* kDumpFolder = "_dump";

// The highest N of the files "image<N>.png" in the folder; 0 when none.
int HighestScreenshot(const std::filesystem::path& folder) {
  int highest = 0;
  std::error_code error;
  // A folder that cannot be opened sets the error, so the loop is skipped and the next screenshot
  // gets number 1.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    int n = 0;
    char tail = 0;
    const std::string name = entry->path().filename().string();
    // Nine digits at most keep n, and n + 1, within an int. The scan alone would also take
    // "image007.png" or "image7.png.bak", so the name is built again from n and compared: both
    // give "image7.png", which differs, and neither counts.
    if (std::sscanf(name.c_str(), "image%9d.pn%c", &n, &tail) == 2 && tail == 'g' &&
        name == "image" + std::to_string(n) + ".png") {
      highest = std::max(highest, n);
    }
  }
  return highest;
}

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
  return text;
}

}  // namespace

DebugTools::DebugTools(MossAppBase& app) : mApp(app) {}

void DebugTools::ToggleDebugKeys() {
  // The desktop offers no system sound here, so the switch is only noted.
  mDebugKeysOn = !mDebugKeysOn;
  DebugOutput(mDebugKeysOn ? "debug keys on\n" : "debug keys off\n");
}

// Defined here, where MemoryImage is a complete type: the header only declares it, and the
// unique_ptr members need the full type to delete their pictures.
DebugTools::~DebugTools() = default;

void DebugTools::NoteRealKey(int key, bool down) {
  if (key == VK_SHIFT) mRealShift = down;
}

bool DebugTools::ShiftHeld() const {
  if (mApp.Demo().Playback()) return mRealShift;
  return mApp.WidgetManager() && mApp.WidgetManager()->IsKeyDown(VK_SHIFT);
}

// F2 and F3 do their work but report false, so the caller is not told that the key was taken; F8,
// F10 and F11 report true, F10 without doing anything.
bool DebugTools::HandleDebugKey(int key) {
  const bool shift = ShiftHeld();
  switch (key) {
    case VK_F2:
      if (!mProfiler.IsRecording()) {
        mApp.Frame().ResetFrameClock();
        mProfiler.StartRecording();
      } else {
        // Recording stops before the results are read and the box is shown, so neither is
        // measured.
        mProfiler.StopRecording();
        mApp.ShowMessageBox(mProfiler.ResultsText(), "Perf Results", MB_OK);
        mApp.Frame().ResetFrameClock();
      }
      return false;
    case VK_F3: ToggleOverlay(shift); return false;
    case VK_F8:
      if (shift) {
        mApp.Window().Set3DAcceleration(!mApp.IsAccelerated3D(), true);
        mApp.ShowMessageBox(std::string("3D-Mode: ") + (mApp.IsAccelerated3D() ? "ON" : "OFF"),
                            "Mode Switch", MB_OK);
      } else {
        ShowVideoStats();
      }
      return true;
    case VK_F10: return true;
    case VK_F11:
      if (shift) {
        DumpImages();
      } else {
        SaveScreenshot();
      }
      return true;
    default: return false;
  }
}

void DebugTools::ToggleOverlay(bool shift) {
  if (shift) {
    // Shift always shows the overlay and moves to the other mode: from hidden in mode 0 it comes
    // up in mode 1. A plain press keeps the mode.
    OverlayShown = true;
    OverlayMode = (OverlayMode + 1) % 2;
  } else {
    OverlayShown = !OverlayShown;
  }
  if (mApp.WidgetManager()) mApp.WidgetManager()->RepaintEverything();
  // Frames are counted only while the rate is on show, so an old start time would give a rate far
  // too low.
  if (OverlayShown) RestartFrameRate();
}

void DebugTools::RestartFrameRate() {
  mFpsStarted = mApp.Clock().Now();
  mFramesCounted = 0;
  mLastRate = 0;
  // Makes the next RenderFpsOverlay draw at once, with 0, so mouse coordinates left in the shared
  // picture do not stay for a second.
  mRestartRate = true;
}

void DebugTools::WriteOverlay(std::unique_ptr<MemoryImage>& picture, std::string& shown,
                              const std::string& text) {
  shown = text;
  if (!picture) picture = std::make_unique<MemoryImage>(kOverlayWidth, mFont.Height() + 4);
  picture->Clear(0xFF000000);
  auto g = picture->OpenPainter();
  g->UseFont(&mFont);
  g->UsePenColor(Color(255, 255, 255));
  g->PrintText(text, 2, mFont.Ascent());
}

void DebugTools::RenderOverlays() {
  if (OverlayShown && OverlayMode == 0) RenderFpsOverlay();
  if (OverlayShown && OverlayMode == 1 && mApp.WidgetManager()) {
    RenderCoordsOverlay(mApp.WidgetManager()->LastMouseX(), mApp.WidgetManager()->LastMouseY());
  }
  // Kept up to date even while the overlay is hidden, so the time is right as soon as the overlay
  // appears.
  if (mApp.Demo().Playback()) RenderDemoTimeOverlay();
}

void DebugTools::RenderFpsOverlay() {
  ++mFramesCounted;
  const uint32_t now = mApp.Clock().Now();
  // Unsigned subtraction, so the difference stays right when the 32-bit time wraps past zero.
  const uint32_t elapsed = now - mFpsStarted;
  if (elapsed < 1000 && !mRestartRate && mOverlayPicture) return;
  if (mRestartRate) {
    mLastRate = 0;
    mRestartRate = false;
  } else if (elapsed > 0) {
    // 121 frames in 1005 ms give 120.4, shown as 120; adding 0.5 before the cast rounds to the
    // nearest. With no time elapsed the last rate stays, which avoids a division by zero.
    mLastRate = static_cast<int>(mFramesCounted * 1000.0 / elapsed + 0.5);
  }
  mFpsStarted = now;
  mFramesCounted = 0;
  WriteOverlay(mOverlayPicture, mOverlayText, "FPS: " + std::to_string(mLastRate));
}

void DebugTools::RenderCoordsOverlay(int x, int y) {
  WriteOverlay(mOverlayPicture, mOverlayText, std::to_string(x) + "," + std::to_string(y));
}

void DebugTools::RenderDemoTimeOverlay() {
  const uint32_t now = mApp.Clock().Now();
  // A speed of zero or less counts as 1, so the interval below never divides by zero.
  const double speed = mApp.Frame().SpeedMultiplier() > 0.0 ? mApp.Frame().SpeedMultiplier() : 1.0;
  // Once a second of the recording's time, and at least once a minute however slow it plays.
  const double interval = std::min(1000.0 / speed, 60000.0);
  // The first call writes at once, as nothing has been shown yet. At speed 2 the interval is 500
  // ms; at 0.01 the 100000 ms are cut to 60000.
  if (mDemoTimeShown && now - mDemoTimeAt < static_cast<uint32_t>(interval)) return;
  mDemoTimeShown = true;
  mDemoTimeAt = now;
  WriteOverlay(mDemoTimePicture, mDemoTimeText, mApp.Demo().TimeLeftText());
}

void DebugTools::DrawOverlays(MemoryImage& screen) {
  if (!OverlayShown || !mOverlayPicture) return;
  auto g = screen.OpenPainter();
  const int width = mApp.Window().Width(), height = mApp.Window().Height();
  const int x = width - mOverlayPicture->Width() - kOverlayMargin;
  g->BlitAt(mOverlayPicture.get(), x, height - mOverlayPicture->Height() - kOverlayMargin);
  // The playing time left sits right above, and shows only while the overlay does.
  if (mApp.Demo().Playback() && mDemoTimePicture) {
    // The overlay's top edge lies its height plus 10 pixels above the bottom, so 15 leaves a gap
    // of 5 between the two pictures.
    g->BlitAt(mDemoTimePicture.get(), width - mDemoTimePicture->Width() - kOverlayMargin,
              height - mOverlayPicture->Height() - mDemoTimePicture->Height() - 15);
  }
}

std::filesystem::path DebugTools::SaveScreenshot() {
  if (!mApp.Window().Display() || !mApp.Window().ScreenImage()) return {};
  if (mApp.DiagnosticsFolder().empty()) {
    LogLine("screenshot: there is no data folder to keep it in");
    return {};
  }
  const std::filesystem::path folder = mApp.DiagnosticsFolder() / kScreenshotFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path path =
      folder / ("image" + std::to_string(HighestScreenshot(folder) + 1) + ".png");
  // The frame as it was presented: opaque, whatever alpha the widgets left in it.
  MemoryImage shot(*mApp.Window().ScreenImage());
  for (uint32_t& pixel : std::span(shot.MutableBits(), shot.PixelVector().size())) {
    pixel |= 0xFF000000u;
  }
  if (!ImageLib::StorePngFile(path.string(), shot)) return {};
  LogLine("screenshot: " + path.string());
  mApp.Frame().ResetFrameClock();
  return path;
}

bool DebugTools::DumpImages() {
  if (mApp.DiagnosticsFolder().empty()) {
    LogLine("image report: there is no data folder to keep it in");
    return false;
  }
  const std::vector<const MemoryImage*> images = mApp.Images().LiveImageList();
  const bool written = WriteImageReport(mApp.DiagnosticsFolder() / kDumpFolder,
                                        ImageReportRows(images), LocalTimeText());
  mApp.Frame().ResetFrameClock();
  return written;
}

std::string DebugTools::VideoStatsText() const {
  const char* support = mApp.Modes().Is3DRecommended() ? "Recommended"
                        : mApp.Modes().Is3DSupported() ? "Supported"
                                                       : "Unsupported";
  std::string text = std::string("3D-Mode is ") + (mApp.IsAccelerated3D() ? "On" : "Off") +
                     " (3D is " + support + " on this system)\r\n\r\n";
  // The frame is drawn in memory: there is no video memory to count and no texture.
  text += "Video Memory: 0/0 KB\r\n\r\n";
  text += "Texture Memory: 0 KB\r\n";
  for (const char* format : {"A8R8G8B8", "A4R4G4B4", "R5G6B5", "Palette8"}) {
    text += std::string(format) + ": 0 - 0 KB\r\n";
  }
  return text;
}

void DebugTools::ShowVideoStats() { mApp.ShowMessageBox(VideoStatsText(), "Video Stats", MB_OK); }

}  // namespace Moss
