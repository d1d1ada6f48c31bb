// The loading thread, its steps and its hand-over.
#include "app/frame/AppLoading.h"

#include <cstdio>

#include "app/frame/AppClock.h"
#include "app/frame/DebugOutput.h"
#include "app/frame/MossAppBase.h"

namespace Moss {

void AppLoading::StartBackgroundLoading() {
  if (mLoadingStarted) return;
  // Runs to its end before the thread is made, so the thread sees whatever it set up.
  mApp.BeforeLoadingThread();
  mLoadingRunning.store(true, std::memory_order_release);
  mLoadingStarted = true;
  mLoadingThread = std::thread([this] {
    mApp.LoadResourcesInBackground();
    char line[64];
    std::snprintf(line, sizeof line, "Resource Loading Time: %d\r\n",
                  static_cast<int>(mApp.Clock().Now() - mApp.Lifecycle().ConstructTime()));
    DebugOutput(line);
    // Set also when a step failed: that step has already asked for the shut-down.
    mLoadingCompleted.store(true, std::memory_order_release);
  });
}

void AppLoading::AwaitLoadingThread() {
  // Not joinable before the start or after an earlier join, so the destructor may call this again
  // after the hand-over.
  if (mLoadingThread.joinable()) mLoadingThread.join();
}

void AppLoading::HandOverLoading() {
  mLoadingHandedOver = true;
  mLoadingRunning.store(false, std::memory_order_release);
  // Joined first, so the thread has ended and its writes are visible when OnLoadingDone runs.
  AwaitLoadingThread();
  mApp.OnLoadingDone();
}

void AppLoading::BeginLoadingSteps(int total) {
  mLoadingStepsTotal = total;
  mLoadingStepsDone = 0;
}

double AppLoading::LoadingProgress() const {
  if (mLoadingHandedOver) return 1.0;
  if (!mLoadingStarted) return 0.0;
  const int total = LoadingStepsTotal();
  // Without a total the share is 0, which also avoids dividing by zero. Of 4 steps, 3 done give
  // 0.75, and 5 are held at 1.
  if (total <= 0) return 0.0;
  const double done = static_cast<double>(LoadingStepsDone()) / total;
  return done < 1.0 ? done : 1.0;
}

}  // namespace Moss
