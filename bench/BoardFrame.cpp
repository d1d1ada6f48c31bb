// One whole frame of a busy level: the board's update, its fractional update and its draw onto the
// screen as the game sets it up (one opaque 800 x 600 image kept from frame to frame), headless,
// in the 3-D path (every brick drawn each frame, fireflies, flash effects) and in the 2-D path
// (standing bricks kept in the off-screen image). The level holds 150 bricks, three balls in
// flight, a full particle ring, fireflies and rising texts. Every repetition starts the level
// afresh from the same seed and runs the same frames, so each measures the same work. Goals, one
// PASS or FAIL line each: a median of at most 0.145 ms per frame in the 3-D path and 0.125 ms in
// the 2-D path, and no allocation per frame. Exits 1 when a goal is missed.
//
// Run it from the build folder, where the game's data lives: ./bench/bench_BoardFrame
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "bench/BenchGoals.h"
#include "bench/MedianReporter.h"
#include "framework/Graphics.h"
#include "framework/HeadlessDisplay.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "game/LevelFile.h"

// Every allocation of the process is counted, so a frame's share can be reported.
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The pair of the counting new above, which takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

// A data folder with the game's brick types and pictures and one busy level of our own.
std::string MakeDataFolder() {
  const fs::path game = fs::absolute("data");
  if (!fs::exists(game / "bricks.tps")) return "";
  const fs::path dir = fs::temp_directory_path() / "boardframebench";
  fs::create_directories(dir / "levels");
  std::error_code ignored;
  fs::remove(dir / "bricks", ignored);
  fs::create_directory_symlink(game / "bricks", dir / "bricks", ignored);
  fs::copy_file(game / "bricks.tps", dir / "bricks.tps", fs::copy_options::overwrite_existing,
                ignored);
  std::string level = "150\n";
  for (int i = 0; i < 150; ++i) {
    const int x = 24 + (i % 15) * 41, y = 40 + (i / 15) * 22;
    level += std::to_string(i % 8) + " 1 " + std::to_string(x - Moss::kLevelOffset) + " " +
             std::to_string(y - Moss::kLevelOffset) + " 0 -1 0 -1 0 0\n";
  }
  level += "0\n";
  std::ofstream(dir / "levels" / "0.lvl") << level;
  return dir.string() + "/";
}

// The game's screen: opaque black from the start, as the application makes it, and kept.
Moss::MemoryImage& Screen() {
  static Moss::MemoryImage* screen = [] {
    auto* image = new Moss::MemoryImage(800, 600);
    image->Clear(0xFF000000);
    image->FixAlphaKind(false, false);
    return image;
  }();
  return *screen;
}

class BusyLevel {
 public:
  explicit BusyLevel(bool threeD) {
    Moss::SRand(11);
    auto display = std::make_unique<Moss::HeadlessDisplay>();
    display->Set3D(threeD);
    app.Window().UseDisplay(std::move(display));
    Moss::GameAssets& assets = app.Assets();
    Ready = Moss::LoadGameFonts(assets.Fonts) && Moss::LoadBoardImages(app, assets) &&
            Moss::LoadBrickManagerImages(app, assets) && Moss::LoadFairyImages(app, assets);
    app.Players().SetDataFolder(Moss::Board::DataPrefix());
    app.Players().SetLevelCount(10);
    app.Players().CurrentProfile().Name[0] = 'B';
    board = std::make_unique<Moss::Board>(app);
    board->EndLevelIntro();
    board->SetState(Moss::BoardState::Playing);
    for (int k = 0; k < Moss::Board::kBalls; ++k) Launch(k);
    // The particle ring full of long-lived sparks.
    for (int i = 0; i < Moss::BrickManager::kMaxParticles; ++i) Splash(i);
  }

  void Launch(int k) {
    Moss::Ball& ball = board->Balls()[k];
    board->Balls().ResetBall(k);
    for (Moss::Bat& bat : board->Bats()) bat.Held[k] = 0;
    ball.Active = true;
    ball.X = ball.PrevX = 200.0f + 120.0f * static_cast<float>(k);
    ball.Y = ball.PrevY = 420;
    ball.DirX = 0.6f - 0.5f * static_cast<float>(k);
    ball.DirY = -0.8f;
    ball.Speed = ball.TargetSpeed = 5;
  }
  void Splash(int i) {
    board->World().WaterSplash(40.0f + static_cast<float>((i * 37) % 600), 2, false);
  }

  void Frame(int n) {
    board->Tick();
    board->TickFraction(1.0f);
    // Keep it busy: balls back in play, fresh splashes and texts, and the player never out of
    // lives.
    for (int k = 0; k < Moss::Board::kBalls; ++k) {
      if (!board->Balls()[k].Active) Launch(k);
    }
    if (n % 4 == 0) Splash(n);
    if (n % 25 == 0)
      board->Texts().AddFloatingText("1000", 100.0f + static_cast<float>(n % 400), 400, 255, 220,
                                     60, 0);
    app.Players().CurrentProfile().Lives = 9;
    board->SetState(Moss::BoardState::Playing);
    // As the widget manager hands it to the board: clipped to the board's box.
    Moss::Graphics g(Screen());
    g.ClipToBox(0, 0, 800, 600);
    board->Render(g);
  }

  Moss::GameApp app;
  std::unique_ptr<Moss::Board> board;
  bool Ready = false;
};

constexpr int kSettleFrames = 60;
constexpr int kTimedFrames = 200;

std::map<bool, double> gAllocationsPerFrame;
std::map<bool, int> gBricks;

// One iteration: the level set up afresh (not timed), settled, then kTimedFrames frames.
void BM_BoardFrame(benchmark::State& state) {
  const bool threeD = state.range(0) != 0;
  static const std::string folder = MakeDataFolder();
  if (folder.empty()) {
    state.SkipWithError("run from the build folder: no data/bricks.tps here");
    return;
  }
  Moss::Board::SetDataPrefix(folder);
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<BusyLevel>(threeD);
    if (!level->Ready) {
      state.SkipWithError("the game's pictures or fonts are missing from data/");
      return;
    }
    int n = 0;
    for (; n < kSettleFrames; ++n) level->Frame(n);
    const long before = gAllocations.load();
    state.ResumeTiming();
    for (int k = 0; k < kTimedFrames; ++k) level->Frame(n++);
    state.PauseTiming();
    allocations += gAllocations.load() - before;
    frames += kTimedFrames;
    gBricks[threeD] = level->board->World().BreakableLeft();
    level.reset();
    state.ResumeTiming();
  }
  gAllocationsPerFrame[threeD] =
      frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["allocations/frame"] = gAllocationsPerFrame[threeD];
  state.counters["bricks left"] = gBricks[threeD];
  state.SetLabel(threeD ? "3-D path" : "2-D path");
}

BENCHMARK(BM_BoardFrame)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MossBench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::map<bool, double> medianMs;  // per path, a median iteration's CPU in ms
  for (const auto& [name, ms] : reporter.medianCpu)
    medianMs[name.find("/1/") != std::string::npos] = ms;
  MossBench::Goals goals;
  for (const bool threeD : {true, false}) {
    const std::string path = threeD ? "3-D path" : "2-D path";
    const auto it = medianMs.find(threeD);
    if (it == medianMs.end()) {
      goals.Unmeasured("frame of a busy level, " + path, "skipped or filtered out");
      continue;
    }
    // About 1.5 times what the project's machine measures with the kept panel and bricks: 0.094 ms
    // (3-D), 0.082 ms (2-D); with every core of it busy, 0.099 and 0.086 ms.
    goals.AtMost("frame of a busy level, " + path + ", median CPU", it->second / kTimedFrames,
                 threeD ? 0.145 : 0.125, " ms");
    goals.AtMost("allocations per frame, " + path, gAllocationsPerFrame[threeD], 0.0);
  }
  return goals.ExitCode();
}
