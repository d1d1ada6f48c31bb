// The collision query of the balls against a full level: 200 bricks in a grid, traced from many
// places and headings. The reference is the same query with every brick put through the polygon
// tests (no bounds prefilter), measured in the same run. Goals, one PASS or FAIL line each: the
// query and the reference agree on every ray (at the balls' step and at a longer one), and the
// prefilter makes the query at least 4x faster. Exits 1 when a goal is missed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchGoals.h"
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

// What a trace found, for comparing the query with the reference.
struct Contact {
  float distance = -1;
  const Moss::Brick* brick = nullptr;
  int edge = -1;
  int count = 0;
  bool operator==(const Contact&) const = default;
};

// Every brick through both polygon tests, as the query would without its prefilter: the nearest
// edge contact, else the corner contact.
Contact TraceAllBricks(Moss::BrickManager& m, const Ray& r, float length, float radius) {
  Contact best;
  Moss::BrickCorner corner;
  for (int i = 0; i < m.BrickCount(); ++i) {
    float x = r.x, y = r.y, dx = r.ux * length, dy = r.uy * length;
    int edge = -1;
    const float d = m.Bricks()[i].TraceEdges(x, y, dx, dy, edge, radius);
    if (d >= 0 && (best.count == 0 || d < best.distance))
      best = {d, &m.Bricks()[i], edge, 1};
    else if (d >= 0 && d == best.distance)
      ++best.count;
    m.Bricks()[i].TouchCorners(corner, r.x, r.y, r.ux * length, r.uy * length, radius);
  }
  if (best.count == 0 && corner.Count > 0)
    best = {corner.Distance, corner.Bricks[0], -1, corner.Count};
  return best;
}

Contact Query(Moss::BrickManager& m, const Ray& r, float length, float radius) {
  const Moss::BrickTrace t = m.TraceBricks(r.x, r.y, r.ux, r.uy, length, radius);
  if (t.Count == 0) return {};
  return {t.Distance, t.Bricks[0], t.Edge, t.Count};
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
    benchmark::DoNotOptimize(TraceAllBricks(m, r, 6, 8).distance);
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
  benchmark::Shutdown();
  MossBench::Goals goals;
  int rays = 0, contacts = 0, disagreements = 0;
  for (const float length : {6.0f, 60.0f}) {
    for (const Ray& r : Rays()) {
      const Contact query = Query(Level(), r, length, 8),
                    reference = TraceAllBricks(Level(), r, length, 8);
      ++rays;
      contacts += query.count > 0;
      disagreements += !(query == reference);
    }
  }
  goals.Holds("query and reference agree on every ray", disagreements == 0 && contacts > 0,
              std::to_string(rays) + " rays, " + std::to_string(contacts) + " with a contact, " +
                  std::to_string(disagreements) + " disagreeing");
  if (gQuery > 0 && gReference > 0) {
    goals.AtLeast("prefiltered query against tracing every brick", gReference / gQuery, 4.0, "x");
  } else {
    goals.Unmeasured("prefiltered query against tracing every brick", "filtered out");
  }
  return goals.ExitCode();
}
