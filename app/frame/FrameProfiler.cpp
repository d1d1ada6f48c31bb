/*
 * Adds up the time spent in each main-loop phase between StartRecording and StopRecording and
 * formats the sums as text. Begin stamps a phase and End turns that stamp into one measured call,
 * so the two must alternate for a phase; a second Begin would overwrite the first stamp.
 * ResultsText takes its span from the start and stop stamps, so call it after StopRecording.
 */
#include "app/frame/FrameProfiler.h"

#include <algorithm>
#include <cstdio>

#include "framework/Clock.h"

namespace Moss {

namespace {

constexpr const char* kPhaseNames[kFramePhases] = {"Messages", "Update", "Fractional update",
                                                   "Paint", "Present"};

}  // namespace

void FrameProfiler::StartRecording() {
  mPhases = {};
  mRecording = true;
  mStartedAt = TimeMicros();
}

void FrameProfiler::StopRecording() {
  mRecording = false;
  mStoppedAt = TimeMicros();
}

void FrameProfiler::Begin(FramePhase phase) {
  if (mRecording) mPhases[static_cast<size_t>(phase)].StartedAt = TimeMicros();
}

void FrameProfiler::End(FramePhase phase) {
  if (!mRecording) return;
  Totals& totals = mPhases[static_cast<size_t>(phase)];
  if (totals.StartedAt == 0) return;  // begun before the recording started
  const int64_t took = static_cast<int64_t>(TimeMicros() - totals.StartedAt);
  // Zero marks the phase as not running, so an End without a new Begin adds nothing.
  totals.StartedAt = 0;
  ++totals.Calls;
  totals.TotalMicros += took;
  totals.LongestMicros = std::max(totals.LongestMicros, took);
}

std::string FrameProfiler::ResultsText() const {
  char line[160];
  const double seconds = static_cast<double>(mStoppedAt - mStartedAt) / 1e6;
  std::snprintf(line, sizeof line, "Profiled %.2f s\r\n\r\n", seconds);
  std::string text = line;
  for (int i = 0; i < kFramePhases; ++i) {
    const Totals& t = mPhases[static_cast<size_t>(i)];
    const double average = t.Calls > 0 ? static_cast<double>(t.TotalMicros) / t.Calls : 0.0;
    // Four calls of 2500 us each print as 10.0 ms in total and 2500.0 us on average.
    std::snprintf(line, sizeof line, "%-18s %8lld calls %10.1f ms  avg %8.1f us  max %8lld us\r\n",
                  kPhaseNames[i], static_cast<long long>(t.Calls), t.TotalMicros / 1000.0, average,
                  static_cast<long long>(t.LongestMicros));
    text += line;
  }
  return text;
}

}  // namespace Moss
