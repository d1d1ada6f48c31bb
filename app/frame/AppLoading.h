#pragma once
#include <atomic>
#include <thread>

namespace Moss {

class MossAppBase;

// The loading thread: the game's resources loaded beside the main loop (the game's
// LoadResourcesInBackground), the steps it counts for the loader's bar, and its hand-over to the
// game on the main thread (the game's OnLoadingDone). The thread itself only counts its steps and
// says it has completed; everything else is the main thread's.
class AppLoading {
 public:
  explicit AppLoading(MossAppBase& app) : mApp(app) {}
  ~AppLoading() { AwaitLoadingThread(); }
  AppLoading(const AppLoading&) = delete;
  AppLoading& operator=(const AppLoading&) = delete;

  // Whether the run starts the thread itself; the game's splash starts it when it is done.
  bool AutoStartLoading() const { return mAutoStartLoading; }
  void SetAutoStartLoading(bool on) { mAutoStartLoading = on; }

  // Once per run: the game's BeforeLoadingThread on the main thread, then its loading on a thread
  // of its own.
  void StartBackgroundLoading();
  void AwaitLoadingThread();
  // The finished thread gives way to the game (the game's OnLoadingDone), on the main thread.
  void HandOverLoading();

  bool LoadingStarted() const { return mLoadingStarted; }
  // Started and not yet handed over: the frame clock leaves the processor to it.
  bool LoadingRunning() const { return mLoadingRunning.load(std::memory_order_acquire); }
  // The thread's work is over (also after a failed step, which has asked for the shut-down).
  bool LoadingCompleted() const { return mLoadingCompleted.load(std::memory_order_acquire); }
  bool LoadingHandedOver() const { return mLoadingHandedOver; }

  // The loader's bar: a run counts its steps from none against the total it expects.
  void BeginLoadingSteps(int total);
  void CountLoadingStep() { mLoadingStepsDone.fetch_add(1, std::memory_order_acq_rel); }
  int LoadingStepsTotal() const { return mLoadingStepsTotal.load(std::memory_order_acquire); }
  int LoadingStepsDone() const { return mLoadingStepsDone.load(std::memory_order_acquire); }
  // The share of the steps done, 0 to 1 (a run may take more steps than its total); 0 before the
  // thread starts, 1 once it has been handed over.
  double LoadingProgress() const;

 private:
  MossAppBase& mApp;
  bool mAutoStartLoading = true;
  bool mLoadingStarted = false;
  std::atomic<bool> mLoadingRunning{false};
  std::atomic<bool> mLoadingCompleted{false};
  bool mLoadingHandedOver = false;
  std::atomic<int> mLoadingStepsTotal{0};
  std::atomic<int> mLoadingStepsDone{0};
  std::thread mLoadingThread;
};

}  // namespace Moss
