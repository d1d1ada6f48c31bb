// autoplay: plays every level with a steering hand, headless, for several seeds, and reports
// which levels were finished and how (a table and a CSV). The exit status is 1 when some level
// was finished by no seed within the time limit.
//
//   autoplay [--levels all|0,7,17-19,b0] [--seeds 3] [--jobs 4] [--minutes 15] [--out folder]
//            [--game folder] [--trace]
//
// The game folder (the build folder, with data/) is where the pictures and levels are read; the
// report goes to <game folder>/autoplay/ unless --out says otherwise. Jobs are worker processes,
// each playing its share of the runs one after another on one application, so the heap in use
// after each level shows whether memory stays flat.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/players/Levels.h"
#include "tools/autoplay/BoardHost.h"
#include "tools/autoplay/LevelRun.h"
#include "tools/autoplay/Report.h"

#ifndef AUTOPLAY_GAME_DIR
#define AUTOPLAY_GAME_DIR "."
#endif

namespace {

using namespace Autoplay;

struct Options {
  std::string Levels = "all";
  int Seeds = 3;
  int Jobs = 4;
  double Minutes = 15;
  std::string Out;
  std::string Game = AUTOPLAY_GAME_DIR;
  bool Trace = false;
};

bool ReadOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--trace") {
      o.Trace = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (name == "--levels")
      o.Levels = value;
    else if (name == "--seeds")
      o.Seeds = std::atoi(value.c_str());
    else if (name == "--jobs")
      o.Jobs = std::atoi(value.c_str());
    else if (name == "--minutes")
      o.Minutes = std::atof(value.c_str());
    else if (name == "--out")
      o.Out = value;
    else if (name == "--game")
      o.Game = value;
    else
      return false;
  }
  return o.Seeds > 0 && o.Jobs > 0 && o.Minutes > 0;
}

struct Job {
  LevelId Level;
  unsigned Seed;
};

// One worker: its share of the jobs, one after another, into its part file.
int RunWorker(const std::vector<Job>& jobs, int worker, int workers, int limit,
              const std::string& part, bool trace) {
  BoardHost host(std::filesystem::path(part).parent_path().string() + "/");
  std::string error;
  if (!host.LoadAssets(error)) {
    std::fprintf(stderr, "autoplay: %s\n", error.c_str());
    return 2;
  }
  std::vector<RunResult> runs;
  for (size_t j = worker; j < jobs.size(); j += workers) {
    runs.push_back(PlayLevel(host, jobs[j].Level, jobs[j].Seed, limit, trace ? stderr : nullptr));
    const RunResult& r = runs.back();
    std::fprintf(stderr, "autoplay: %-4s seed %u: %s after %.1f s, %d lives lost, heap %lld KB\n",
                 r.Level.Name().c_str(), r.Seed, r.Outcome.c_str(), r.Seconds(), r.LivesLost,
                 static_cast<long long>(r.HeapBytes / 1024));
    // Written after every run, so a crash still leaves what was played.
    std::ofstream(part) << FormatCsv(runs);
  }
  return 0;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The heap in use after each run of a worker, from its second run on (the first loads what
// stays): the growth from there to its last run.
std::string MemoryLine(const std::vector<std::vector<RunResult>>& parts) {
  long long worst = 0, first = 0, last = 0;
  bool any = false;
  for (const std::vector<RunResult>& runs : parts) {
    if (runs.size() < 2 || runs[1].HeapBytes < 0) continue;
    const long long growth = runs.back().HeapBytes - runs[1].HeapBytes;
    if (!any || growth > worst) {
      any = true;
      worst = growth;
      first = runs[1].HeapBytes;
      last = runs.back().HeapBytes;
    }
  }
  if (!any) return "heap in use after each level: too few runs per worker to tell\n";
  char line[200];
  std::snprintf(
      line, sizeof line,
      "heap in use after each level: largest growth over a worker's runs %lld KB (%lld KB "
      "after its second run, %lld KB after its last)\n",
      worst / 1024, first / 1024, last / 1024);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ReadOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: autoplay [--levels all|0,7,17-19,b0] [--seeds n] [--jobs n] [--minutes m] "
                 "[--out folder] [--game folder] [--trace]\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::current_path(o.Game, ec);
  if (ec) {
    std::fprintf(stderr, "autoplay: no game folder %s\n", o.Game.c_str());
    return 2;
  }
  if (o.Out.empty()) o.Out = "autoplay";
  std::filesystem::create_directories(o.Out, ec);
  const std::string out = std::filesystem::absolute(o.Out).string();

  std::vector<LevelId> levels;
  std::string error;
  if (!ParseLevels(o.Levels, Moss::CountLevelFiles("data"), levels, error)) {
    std::fprintf(stderr, "autoplay: %s\n", error.c_str());
    return 2;
  }
  std::vector<Job> jobs;
  for (const LevelId& level : levels)
    for (int s = 1; s <= o.Seeds; ++s) jobs.push_back({level, static_cast<unsigned>(s)});
  const int limit = static_cast<int>(o.Minutes * 60 * kUpdatesPerSecond);
  const int workers = std::min<int>(o.Jobs, static_cast<int>(jobs.size()));

  std::vector<std::string> partFiles;
  std::vector<pid_t> children;
  for (int w = 0; w < workers; ++w) {
    partFiles.push_back(out + "/part" + std::to_string(w) + ".csv");
    std::filesystem::remove(partFiles.back(), ec);
    if (workers == 1) break;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) std::exit(RunWorker(jobs, w, workers, limit, partFiles.back(), o.Trace));
    if (pid < 0) {
      std::fprintf(stderr, "autoplay: cannot start a worker\n");
      return 2;
    }
    children.push_back(pid);
  }
  bool workersFailed = false;
  if (workers == 1) {
    workersFailed = RunWorker(jobs, 0, 1, limit, partFiles[0], o.Trace) != 0;
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) workersFailed = true;
  }

  std::vector<std::vector<RunResult>> parts;
  std::vector<RunResult> runs;
  for (const std::string& file : partFiles) {
    parts.push_back(ParseCsv(ReadWhole(file)));
    runs.insert(runs.end(), parts.back().begin(), parts.back().end());
    std::filesystem::remove(file, ec);
  }
  // Back into the order of the job list.
  auto order = [&](const RunResult& r) {
    for (size_t j = 0; j < jobs.size(); ++j)
      if (jobs[j].Level.Number == r.Level.Number && jobs[j].Level.Bonus == r.Level.Bonus &&
          jobs[j].Seed == r.Seed)
        return j;
    return jobs.size();
  };
  std::stable_sort(runs.begin(), runs.end(),
                   [&](const RunResult& a, const RunResult& b) { return order(a) < order(b); });

  const std::string table = FormatTable(runs) + "\n" + MemoryLine(parts);
  std::ofstream(out + "/autoplay.csv") << FormatCsv(runs);
  std::ofstream(out + "/autoplay.txt") << table;
  std::printf("%s", table.c_str());
  std::printf("report: %s/autoplay.txt and autoplay.csv\n", out.c_str());

  const std::vector<std::string> unfinished = Unfinished(runs);
  if (workersFailed || runs.size() != jobs.size()) {
    std::printf("autoplay: %zu of %zu runs reported: a worker failed\n", runs.size(), jobs.size());
    return 1;
  }
  if (!unfinished.empty()) {
    std::string names;
    for (const std::string& n : unfinished) names += " " + n;
    std::printf("autoplay: not finished by any seed within %.0f minutes:%s\n", o.Minutes,
                names.c_str());
    return 1;
  }
  std::printf("autoplay: every level finished by at least one seed\n");
  return 0;
}
