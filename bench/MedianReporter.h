#pragma once
// Keeps the median CPU time of each case run with repetitions (its "median" aggregate), by the
// case's name, for a program's goals.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace MossBench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medianCpu[run.run_name.str()] = run.GetAdjustedCPUTime();  // per iteration, in its unit
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medianCpu;
};

}  // namespace MossBench
