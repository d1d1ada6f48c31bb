// One frame of the main menu left alone, as the game makes it in full screen: the menu's updates
// (five every three frames, 100 a second at 60 frames a second), the widget manager's draw into
// the kept 800 x 600 screen image, and the display's part: the written tiles compared with the
// frame passed on last, the changed ones scaled smoothly onto a 1024 x 768 screen, and the row
// bands around them that X is handed. Headless, with the real pictures, in the 3-D path (every
// fairy drawn), from a seeded generator: every repetition makes the menu afresh from the same
// seed and runs the same frames, so runs compare. Reports the CPU of a frame and of its parts:
// drawing, comparing what was written with the frame passed on last, scaling what differs and
// making the bands; the rectangles handed to X; and the shares of the frame painted, marked as
// written (in the screen image's change tiles) and passed on. Goal, one PASS or FAIL line: a
// median of at most 0.15 ms of CPU a frame (about 1.5 times the 0.10 ms measured on this
// project's machine). Exits 1 when it is missed.
//
// Run it from the build folder, where the game's data lives: ./bench/bench_MenuFrame
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameApp.h"
#include "app/assets/FairyImages.h"
#include "app/assets/GameAssets.h"
#include "bench/BenchGoals.h"
#include "bench/MedianReporter.h"
#include "framework/DisplayLayout.h"
#include "framework/FrameDiff.h"
#include "framework/FrameScaler.h"
#include "framework/HeadlessDisplay.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "framework/WidgetManager.h"
#include "frontend/menu/MainMenu.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 800, kH = 600, kOutW = 1024, kOutH = 768;
constexpr int kSettleFrames = 240;  // the curtain opens and the menu stands in full
constexpr int kTimedFrames = 300;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double AreaOf(const std::vector<Moss::Rect>& rects) {
  double area = 0;
  for (const Moss::Rect& r : rects) area += double(r.w) * r.h;
  return area;
}

// The menu on show as the game shows it, and the display's side of a present.
class MenuOnShow {
 public:
  MenuOnShow() {
    Moss::SRand(40);
    auto display = std::make_unique<Moss::HeadlessDisplay>();
    display->Set3D(true);
    app.Window().UseDisplay(std::move(display));
    Moss::GameAssets& assets = app.Assets();
    Ready = Moss::LoadGameFonts(assets.Fonts) && Moss::LoadFairyImages(app, assets);
    const fs::path folder = fs::temp_directory_path() / "menuframebench";
    fs::create_directories(folder);
    app.Players().SetDataFolder(folder.string() + "/");
    Moss::CopyNameText(app.Players().CurrentProfile().Name, "Bench");
    screen.Clear(0xFF000000u);
    screen.FixAlphaKind(false, false);
    app.WidgetManager()->SetScreenImage(&screen);
    auto menu = std::make_unique<Moss::MainMenu>(app);
    menu->Place(0, 0, kW, kH);
    Moss::MainMenu* shown = menu.get();
    app.AdoptScreen(Moss::ScreenKind::MainMenu, std::move(menu));
    app.WidgetManager()->AttachChild(shown);
    app.WidgetManager()->GiveFocus(shown);
    app.WidgetManager()->DispatchMouseMove(700, 100);  // the pointer over nothing
  }
  ~MenuOnShow() { app.AdoptScreen(Moss::ScreenKind::Splash, nullptr); }

  void Frame(int n) {
    const double t0 = ThreadSeconds();
    for (int k = 0; k < (n % 3 == 2 ? 1 : 2); ++k) app.WidgetManager()->TickAll();
    app.WidgetManager()->DrawScreen();
    const double t1 = ThreadSeconds();
    Moss::TakeChangedTiles(screen, serial, copy.data(), passed);
    const double t2 = ThreadSeconds();
    scaled.clear();
    scaler.ScaleParts(layout, copy.data(), kW, passed, output.data(), kOutW, scaled);
    const double t3 = ThreadSeconds();
    Moss::RowBands(scaled, bands);
    const double t4 = ThreadSeconds();
    // What the screen image says was written, which was compared.
    screen.ChangedSince(serial, written, Moss::MemoryImage::kAllChangedRects);
    serial = screen.ChangeSerial();
    PaintedShare += app.WidgetManager()->PaintedShare();
    DrawSeconds += t1 - t0;
    CompareSeconds += t2 - t1;
    ScaleSeconds += t3 - t2;
    BandSeconds += t4 - t3;
    Rectangles += double(bands.size());
    WrittenShare += AreaOf(written) / (kW * kH);
    PassedShare += AreaOf(passed) / (kW * kH);
  }
  void ResetCounts() {
    DrawSeconds = CompareSeconds = ScaleSeconds = BandSeconds = Rectangles = PaintedShare =
        WrittenShare = PassedShare = 0;
  }

  Moss::GameApp app;
  bool Ready = false;
  double DrawSeconds = 0, CompareSeconds = 0, ScaleSeconds = 0, BandSeconds = 0, Rectangles = 0;
  double PaintedShare = 0, WrittenShare = 0, PassedShare = 0;

 private:
  Moss::MemoryImage screen{kW, kH};
  std::vector<uint32_t> copy = std::vector<uint32_t>(size_t(kW) * kH);
  std::vector<uint32_t> output = std::vector<uint32_t>(size_t(kOutW) * kOutH);
  std::vector<Moss::Rect> written, passed, scaled, bands;
  uint64_t serial = 0;
  Moss::DisplayLayout layout = Moss::DisplayLayout::Fit(kW, kH, kOutW, kOutH);
  Moss::FrameScaler scaler;
};

void BM_MenuFrame(benchmark::State& state) {
  if (!fs::exists("data/mainmenu.png")) {
    state.SkipWithError("run from the build folder: no data/mainmenu here");
    return;
  }
  double draw = 0, compare = 0, scale = 0, band = 0, rectangles = 0, painted = 0, written = 0,
         passed = 0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto menu = std::make_unique<MenuOnShow>();
    if (!menu->Ready) {
      state.SkipWithError("the game's fonts or fairy pictures are missing from data/");
      return;
    }
    int n = 0;
    for (; n < kSettleFrames; ++n) menu->Frame(n);
    menu->ResetCounts();
    state.ResumeTiming();
    for (int k = 0; k < kTimedFrames; ++k) menu->Frame(n++);
    state.PauseTiming();
    draw += menu->DrawSeconds;
    compare += menu->CompareSeconds;
    scale += menu->ScaleSeconds;
    band += menu->BandSeconds;
    rectangles += menu->Rectangles;
    painted += menu->PaintedShare;
    written += menu->WrittenShare;
    passed += menu->PassedShare;
    frames += kTimedFrames;
    menu.reset();
    state.ResumeTiming();
  }
  if (frames == 0) return;
  state.counters["draw ms/frame"] = 1000 * draw / double(frames);
  state.counters["compare ms/frame"] = 1000 * compare / double(frames);
  state.counters["scale ms/frame"] = 1000 * scale / double(frames);
  state.counters["bands ms/frame"] = 1000 * band / double(frames);
  state.counters["rectangles/frame"] = rectangles / double(frames);
  state.counters["painted %"] = 100 * painted / double(frames);
  state.counters["written %"] = 100 * written / double(frames);
  state.counters["passed on %"] = 100 * passed / double(frames);
}

BENCHMARK(BM_MenuFrame)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MossBench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  MossBench::Goals goals;
  if (reporter.medianCpu.empty()) {
    goals.Unmeasured("a frame of the main menu", "skipped or filtered out");
  } else {
    goals.AtMost("a frame of the main menu, median CPU",
                 reporter.medianCpu.begin()->second / kTimedFrames, 0.15, " ms");
  }
  return goals.ExitCode();
}
