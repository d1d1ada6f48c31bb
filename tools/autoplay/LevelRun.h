#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/autoplay/BoardHost.h"

namespace Autoplay {

// How one level went for one seed.
struct RunResult {
  LevelId Level;
  unsigned Seed = 0;
  bool Finished = false;
  std::string Outcome;  // "cleared", "out of time" (a bonus level's clock), "time limit", ...
  int Updates = 0;      // 100 a simulated second
  int LivesLost = 0;
  int Stuck = 0;           // stretches of 60 simulated seconds without a brick or holder hit
  int Untouched = 0;       // bricks to break (and armed switches) whose hit points never changed
  int BricksLeft = 0;      // breakable bricks (and a bonus level's holders) left at the end
  int LastRecord = -1;     // the record of the last brick to break, once only one was left
  int LastAlone = 0;       // updates that brick stood alone
  uint64_t Digest = 0;     // of the run's course: the same seed gives the same digest
  int64_t HeapBytes = -1;  // heap in use after the board was deleted (-1: not known)

  double Seconds() const { return Updates / 100.0; }
};

// Every run starts with this many lives; lives lost are counted, and the lives are topped up
// again before they run out, so a run never ends on the game-over road.
constexpr int kRunLives = 99;
constexpr int kTopUpBelow = 10;
constexpr int kUpdatesPerSecond = 100;
constexpr int kStuckUpdates = 60 * kUpdatesPerSecond;

// Plays the level from a fresh player until it ends or the limit of updates is reached. With a
// trace file, every 10 simulated seconds a line of what is left and where the balls are.
RunResult PlayLevel(BoardHost& host, const LevelId& level, unsigned seed, int limitUpdates,
                    std::FILE* trace = nullptr);

// The heap in use now, in bytes (-1 when the allocator does not say).
int64_t HeapInUse();

}  // namespace Autoplay
