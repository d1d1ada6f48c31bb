#pragma once
// Runs a program's benchmarks as the speed comparisons want them: seven repetitions by default,
// the cases taking turns (the machine may be busy, and the best of seven taken among the others'
// turns compares like with like), keeping the fastest time of each case by its name.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace MossBench {

// The fastest repetition is the one least disturbed by whatever else the machine is doing.
inline double Fastest(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

class FastestReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The fastest of the repetitions when there are several, else the single run.
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !times.count(run.run_name.str())) {
        times[run.run_name.str()] = run.GetAdjustedRealTime();
      }
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
        times[run.run_name.str()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The time of a case in its unit, 0 when it did not run.
  double Time(const std::string& name) const {
    auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> times;
};

// Runs every registered case; args are the program's own, with its own options taken out.
inline void RunFastest(std::vector<char*> args, FastestReporter& reporter) {
  std::string repetitions = "--benchmark_repetitions=7",
              aggregates = "--benchmark_report_aggregates_only=true",
              interleaving = "--benchmark_enable_random_interleaving=true";
  bool chosen = false;
  for (size_t i = 1; i < args.size(); ++i) {
    chosen |= std::strncmp(args[i], "--benchmark_repetitions", 23) == 0;
  }
  if (!chosen) {
    args.push_back(repetitions.data());
    args.push_back(aggregates.data());
    args.push_back(interleaving.data());
  }
  int argc = int(args.size());
  benchmark::Initialize(&argc, args.data());
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace MossBench
