#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Moss {

// The phases of the main loop that the profiler times.
enum class FramePhase : int {
  Messages = 0,
  Update = 1,
  FractionalUpdate = 2,
  Paint = 3,
  Present = 4
};
inline constexpr int kFramePhases = 5;

// A timing profile of the main loop's phases on the monotonic microsecond clock, switched on and
// off by a debug key. Off, a phase costs one test.
class FrameProfiler {
 public:
  bool IsRecording() const { return mRecording; }
  void StartRecording();
  void StopRecording();
  void Begin(FramePhase phase);
  void End(FramePhase phase);
  // One line per phase: calls, total, average and longest time.
  std::string ResultsText() const;

  struct Totals {
    int64_t Calls = 0;
    int64_t TotalMicros = 0;
    int64_t LongestMicros = 0;
    uint64_t StartedAt = 0;
  };
  const Totals& PhaseTotals(FramePhase phase) const { return mPhases[static_cast<size_t>(phase)]; }

 private:
  bool mRecording = false;
  uint64_t mStartedAt = 0;
  uint64_t mStoppedAt = 0;
  std::array<Totals, kFramePhases> mPhases{};
};

// Times one phase for as long as it lives.
class ProfiledPhase {
 public:
  ProfiledPhase(FrameProfiler& profiler, FramePhase phase) : mProfiler(profiler), mPhase(phase) {
    mProfiler.Begin(mPhase);
  }
  ~ProfiledPhase() { mProfiler.End(mPhase); }
  ProfiledPhase(const ProfiledPhase&) = delete;
  ProfiledPhase& operator=(const ProfiledPhase&) = delete;

 private:
  FrameProfiler& mProfiler;
  FramePhase mPhase;
};

}  // namespace Moss
