// The loading thread and its hand-over, and the clipboard.
#include <cstdio>

#include "app/frame/AppClock.h"
#include "app/frame/DebugOutput.h"
#include "app/frame/MossAppBase.h"
#include "framework/Image.h"

namespace Moss {

void MossAppBase::StartBackgroundLoading() {
  // Assigning to a std::thread that is still joinable ends the program, so a second call must stop
  // here.
  if (LoadingStarted) return;
  BeforeLoadingThread();
  LoadingRunning.store(true, std::memory_order_release);
  LoadingStarted = true;
  // The thread works through this, so the application must outlive it. LoadingCompleted is stored
  // last, with release order: whoever reads it as true with acquire order also sees what was
  // loaded.
  mLoadingThread = std::thread([this] {
    LoadResourcesInBackground();
    char line[64];
    std::snprintf(line, sizeof line, "Resource Loading Time: %d\r\n",
                  static_cast<int>(mClock->Now() - ConstructTime));
    DebugOutput(line);
    // Set also when a step failed: that step has already asked for the shut-down.
    LoadingCompleted.store(true, std::memory_order_release);
  });
}

// Does nothing before the start or after an earlier join. The loading thread must not call it,
// since it cannot join itself.
void MossAppBase::AwaitLoadingThread() {
  if (mLoadingThread.joinable()) mLoadingThread.join();
}

double MossAppBase::LoadingProgress() const {
  if (LoadingHandedOver) return 1.0;
  if (!LoadingStarted) return 0.0;
  const int total = LoadingStepsTotal.load(std::memory_order_acquire);
  // No known total counts as no progress and avoids dividing by zero. 3 of 4 steps give 0.75; 5 of
  // 4 are held at 1.0.
  if (total <= 0) return 0.0;
  const double done = static_cast<double>(LoadingStepsDone.load(std::memory_order_acquire)) / total;
  return done < 1.0 ? done : 1.0;
}

void MossAppBase::PutClipboardText(const std::string& text) {
  if (mWindow.Display() && !mDemo.Playback) mWindow.Display()->SetClipboardText(text);
}

std::string MossAppBase::ReadClipboard() {
  std::string text =
      mWindow.Display() && !mDemo.Playback ? mWindow.Display()->ClipboardText() : std::string();
  // The exchange runs even when the text is empty, so each read of the clipboard makes exactly
  // one.
  mDemo.DemoExchangeText(text);
  return text;
}

}  // namespace Moss
