#pragma once
// The goals of a benchmark program: one PASS or FAIL line each, with the measured ratio to the
// goal, and the program's exit code (1 when any goal was missed).
#include <cstdio>
#include <string>

namespace MossBench {

class Goals {
 public:
  // The console reporter leaves its colour reset at the start of the next line.
  Goals() { std::printf("\n"); }

  // A value that must stay at or below its limit (a time, a share of a core, a ratio to a
  // reference that must not be exceeded).
  void AtMost(const std::string& what, double measured, double limit, const char* unit = "") {
    Report(what, measured, limit, unit, measured <= limit, "<=");
  }
  // A value that must reach its limit (a speed-up over a reference).
  void AtLeast(const std::string& what, double measured, double limit, const char* unit = "") {
    Report(what, measured, limit, unit, measured >= limit, ">=");
  }
  // A check without a number (the output is right, the answers agree).
  void Holds(const std::string& what, bool ok, const std::string& detail = "") {
    std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", what.c_str(), detail.empty() ? "" : ": ",
                detail.c_str());
    mMissed += ok ? 0 : 1;
  }
  // A goal that could not be measured counts as missed.
  void Unmeasured(const std::string& what, const std::string& why) {
    std::printf("FAIL %s: not measured (%s)\n", what.c_str(), why.c_str());
    ++mMissed;
  }
  int ExitCode() const { return mMissed > 0 ? 1 : 0; }

 private:
  void Report(const std::string& what, double measured, double limit, const char* unit, bool ok,
              const char* relation) {
    std::printf("%s %s: %.3g%s %s %.3g%s (ratio %.2f)\n", ok ? "PASS" : "FAIL", what.c_str(),
                measured, unit, relation, limit, unit, limit != 0 ? measured / limit : 0.0);
    mMissed += ok ? 0 : 1;
  }
  int mMissed = 0;
};

}  // namespace MossBench
