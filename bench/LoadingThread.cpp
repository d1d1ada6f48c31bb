// The loading thread's own work on the full generated data set: from " loading fonts" to the end
// of its last step (the splash before it is not counted). As a reference, the same run reads every
// byte of the data folder once: the floor no loader beats. Goals, one PASS or FAIL line each: the
// work done without a fatal error, in at most 0.14 s of processor time (all threads). Exits 1 when
// a goal is missed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/frame/GameLog.h"
#include "app/sound/DSoundManager.h"
#include "bench/BenchGoals.h"
#include "framework/MusicInterface.h"
#include "framework/SoftwareMixer.h"

namespace fs = std::filesystem;

namespace {

// The game with a software mixer nobody drives, so the effects really are decoded, and fatal errors
// kept for the report instead of a box.
class BenchGame : public Moss::GameApp {
 public:
  BenchGame() {
    Sound().UsePlayers(std::make_unique<Moss::SoftwareMixer>(), true, true);
    Loading().BeginLoadingSteps(19);
  }
  void ShowFatalError(const std::string& text) override { fatal = text; }
  std::string fatal;
};

// A game folder of its own: the build's data, and 120 empty level files when the levels have not
// been made yet (counting only opens them). The player's folders point into it too.
struct TemporaryFolder {
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  fs::path path;
};

fs::path PrepareGameFolder() {
  static TemporaryFolder temporary;
  fs::path& folder = temporary.path;
  if (!folder.empty()) return folder;
  const fs::path build = Moss::MossAppBase::ProgramFolder().parent_path();
  char pattern[] = "/tmp/brindlemoss-bench-XXXXXX";
  folder = mkdtemp(pattern);
  fs::create_directories(folder / "data");
  for (const fs::directory_entry& entry : fs::directory_iterator(build / "data")) {
    fs::create_symlink(entry.path(), folder / "data" / entry.path().filename());
  }
  if (!fs::exists(folder / "data" / "levels")) {
    fs::create_directories(folder / "data" / "levels");
    for (int level = 0; level < 120; ++level) {
      std::ofstream(folder / "data" / "levels" / (std::to_string(level) + ".lvl"));
    }
  }
  setenv("XDG_DATA_HOME", (folder / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  fs::current_path(folder);
  Moss::TheGameLog().SetPath(folder / "log.txt", {});
  return folder;
}

std::string gFatal;

// About 1.5 times the processor time the loading work took on the project's machine (0.091 s; the
// wall-clock time, 0.235 s on a busy machine, also holds the waits for the disk).
constexpr double kLoadingGoalSeconds = 0.14;

void BM_LoadingThreadWork(benchmark::State& state) {
  PrepareGameFolder();
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<BenchGame>();
    state.ResumeTiming();
    game->LoadResourcesInBackground();
    state.PauseTiming();
    if (!game->fatal.empty()) {
      gFatal = game->fatal;
      state.SkipWithError(game->fatal.c_str());
      break;
    }
    int effects = 0;
    auto* sounds = static_cast<Moss::DSoundManager*>(game->Sound().SoundManager());
    for (int id = 0; id < Moss::DSoundManager::kMaxSounds; ++id)
      effects += sounds->SoundSize(id) > 0;
    state.counters["effects"] = effects;
    game.reset();
    state.ResumeTiming();
  }
}
// In processor time of all threads: a busy machine stretches the wall-clock time, not this.
BENCHMARK(BM_LoadingThreadWork)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->MeasureProcessCPUTime();

// The reference: every file of the data folder read into memory once.
void BM_ReadEveryDataFile(benchmark::State& state) {
  const fs::path data = PrepareGameFolder() / "data";
  std::vector<char> bytes;
  for (auto _ : state) {
    size_t total = 0;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(data, fs::directory_options::follow_directory_symlink)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      total += bytes.size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReadEveryDataFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

// Keeps the mean time of the loading work for the goal.
class LoadingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_name.str().find("BM_LoadingThreadWork") == 0 &&
          run.run_type == Run::RT_Iteration) {
        loadingMs = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double loadingMs = -1;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  LoadingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  MossBench::Goals goals;
  goals.Holds("the loading work ends without a fatal error",
              gFatal.empty() && reporter.loadingMs >= 0, gFatal.empty() ? std::string() : gFatal);
  if (reporter.loadingMs >= 0 && gFatal.empty()) {
    goals.AtMost("the loading thread's work, processor time", reporter.loadingMs / 1000.0,
                 kLoadingGoalSeconds, " s");
  } else {
    goals.Unmeasured("the loading thread's work", gFatal.empty() ? "filtered out" : "it failed");
  }
  return goals.ExitCode();
}
