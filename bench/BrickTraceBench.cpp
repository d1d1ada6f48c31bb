// The collision query of the balls against a full level: 200 bricks in a grid, traced from many
// places and headings. The reference is the same query with every brick put through the polygon
// tests (no bounds prefilter), measured in the same run; the prefilter should make the query
// several times faster. The ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/Random.h"
#include "game/BrickManager.h"
#include "game/LevelFile.h"

namespace {

struct Ray {
  float x, y, ux, uy;
};

Moss::BrickManager& Level() {
  static Moss::BrickManager* manager = [] {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bricktracebench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "bricks.tps") << "1\n0 0 100 1 1 4 0 0 30 0 30 14 0 14 p d 0 0 0 0\n";
    auto* m = new Moss::BrickManager();
    m->LoadBrickTypes(dir.string() + "/");
    Moss::LevelFile level;
    for (int i = 0; i < Moss::BrickManager::kMaxBricks; ++i) {
      Moss::LevelRecord r;
      r.Path[0][0] = 20 + (i % 20) * 31.0f;
      r.Path[0][1] = 40 + (i / 20) * 15.0f;
      level.Records.push_back(r);
    }
    std::string error;
    m->BuildLevel(level, 1, true, error);
    return m;
  }();
  return *manager;
}

std::vector<Ray> Rays() {
  Moss::RandomGenerator random(7);
  std::vector<Ray> rays;
  for (int i = 0; i < 1024; ++i) {
    const float a = static_cast<float>(random.Next() % 3600) * 3.14159265f / 1800;
    rays.push_back({20 + static_cast<float>(random.Next() % 620),
                    20 + static_cast<float>(random.Next() % 560), std::cos(a), std::sin(a)});
  }
  return rays;
}

// Every brick through both polygon tests, as the query would without its prefilter.
float TraceAllBricks(Moss::BrickManager& m, const Ray& r, float length, float radius) {
  float best = -1;
  Moss::BrickCorner corner;
  for (int i = 0; i < m.BrickCount(); ++i) {
    float x = r.x, y = r.y, dx = r.ux * length, dy = r.uy * length;
    int edge = -1;
    const float d = m.Bricks()[i].TraceEdges(x, y, dx, dy, edge, radius);
    if (d >= 0 && (best < 0 || d < best)) best = d;
    m.Bricks()[i].TouchCorners(corner, r.x, r.y, r.ux * length, r.uy * length, radius);
  }
  return best;
}

double gQuery = 0, gReference = 0;

void BM_TraceBricks(benchmark::State& state) {
  Moss::BrickManager& m = Level();
  const std::vector<Ray> rays = Rays();
  size_t i = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 1023];
    benchmark::DoNotOptimize(m.TraceBricks(r.x, r.y, r.ux, r.uy, 6, 8));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TraceBricks);

void BM_TraceEveryBrick(benchmark::State& state) {
  Moss::BrickManager& m = Level();
  const std::vector<Ray> rays = Rays();
  size_t i = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 1023];
    benchmark::DoNotOptimize(TraceAllBricks(m, r, 6, 8));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TraceEveryBrick);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.benchmark_name() == "BM_TraceBricks") gQuery = run.GetAdjustedRealTime();
      if (run.benchmark_name() == "BM_TraceEveryBrick") gReference = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (gQuery > 0) {
    std::printf("prefiltered query: %.1fx faster than tracing every brick\n", gReference / gQuery);
  }
  benchmark::Shutdown();
  return 0;
}
