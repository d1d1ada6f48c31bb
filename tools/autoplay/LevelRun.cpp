/*
 * Plays one level with a steering hand and condenses its course into a RunResult. PlayLevel starts
 * the level on the host, then loops: the hand decides, the host steps, and the bricks and holders
 * are compared with the update before. The count of updates without a change goes back to the
 * hand, which varies its aim when it grows long. Board, world and profile are references into the
 * host's current level, so they are read before EndLevel, and only the heap is measured after it.
 */
#include "tools/autoplay/LevelRun.h"

#include <malloc.h>

#include <cstring>
#include <vector>

#include "game/Board.h"
#include "game/BrickManager.h"
#include "tools/autoplay/Steering.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested, since a compiler without __has_feature could not parse the call within the same
// condition.
#define AUTOPLAY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define AUTOPLAY_ASAN 1
#endif
#ifdef AUTOPLAY_ASAN
// The sanitizer's own count: its allocator keeps freed blocks back, which no resident size shows.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Autoplay {
namespace {

using Moss::BoardState;

// FNV-1a over the bytes of a value.
void Mix(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}
template <typename T>
void Mix(uint64_t& h, const T& value) {
  // Hashes the raw bytes, so T must have no padding, or equal values could give different digests.
  Mix(h, &value, sizeof value);
}

// Bricks the player has to deal with: those that count toward the level's end, and switches.
bool MustBeHit(const Moss::Brick& brick) {
  return brick.IsAlive() &&
         (brick.Type->IsBreakable() || brick.Type->HasFlag(Moss::BrickFlags::kSwitch));
}

// The holders still on the field. A holder that sank is gone but still counted by the level,
// which then ends by its clock: for the run it is no longer there to be broken.
int HoldersOnField(Moss::BrickManager& world) {
  int count = 0;
  for (int i = 0; i < world.HolderCount(); ++i) count += world.Holders()[i].InUse() ? 1 : 0;
  return count;
}

}  // namespace

int64_t HeapInUse() {
#ifdef AUTOPLAY_ASAN
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  // Blocks in use from the arenas plus those mapped directly, so large allocations count too.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

RunResult PlayLevel(BoardHost& host, const LevelId& level, unsigned seed, int limitUpdates,
                    std::FILE* trace) {
  RunResult result;
  result.Level = level;
  result.Seed = seed;
  host.StartLevel(level, seed, kRunLives);
  Moss::Board& board = host.Board();
  Moss::BrickManager& world = board.World();
  Moss::Profile& profile = host.Players().CurrentProfile();

  std::vector<int> startPoints(world.BrickCount());
  std::vector<bool> watched(world.BrickCount()), touched(world.BrickCount());
  for (int i = 0; i < world.BrickCount(); ++i) {
    startPoints[i] = world.Bricks()[i].HitPoints;
    watched[i] = MustBeHit(world.Bricks()[i]);
  }

  Steering hand(seed);
  uint64_t digest = 1469598103934665603ull;
  int lives = profile.Lives;
  uint64_t lastProgress = 0;
  int sinceHit = 0;
  int u = 0;
  // Relies on the order of the BoardState values: LevelComplete and whatever compares above it
  // stop the run.
  for (; u < limitUpdates && board.State() < BoardState::LevelComplete; ++u) {
    const HandMove move = hand.Decide(board, sinceHit);
    host.Step(move);
    Mix(digest, move.Dx);
    Mix(digest, move.Click);

    // Losses are counted before the top-up and lives is read again after it. A drop from 10 to 9
    // counts one, then 99 becomes the new base, so the top-up does not disturb the count.
    if (profile.Lives < lives) result.LivesLost += lives - profile.Lives;
    if (profile.Lives < kTopUpBelow && board.State() < BoardState::GameOverPending)
      profile.Lives = kRunLives;
    lives = profile.Lives;

    // A fingerprint of the field; unsigned wrapping does no harm. With no holders, two breakable
    // bricks and hit points 1 and 2 it goes 3, then 3 * 31 + 1 = 94, then 94 * 31 + 2 = 2916. If
    // the second brick drops to 1 and stays breakable, it ends at 2915.
    uint64_t progress =
        static_cast<uint64_t>(HoldersOnField(world)) * 1000 + world.BreakableLeft() + 1;
    for (int i = 0; i < world.BrickCount(); ++i) {
      const Moss::Brick& brick = world.Bricks()[i];
      progress = progress * 31 + static_cast<uint64_t>(brick.HitPoints);
      if (watched[i] && brick.HitPoints < startPoints[i]) touched[i] = true;
    }
    if (world.BreakableLeft() + (level.Bonus ? HoldersOnField(world) : 0) == 1) {
      if (result.LastRecord < 0) {
        for (int i = 0; i < world.BrickCount() && result.LastRecord < 0; ++i) {
          const Moss::Brick& brick = world.Bricks()[i];
          if (brick.IsAlive() && brick.Type->IsBreakable()) result.LastRecord = i;
        }
        // One past the last brick index, so it cannot be mistaken for a brick's record.
        if (result.LastRecord < 0) result.LastRecord = world.BrickCount();  // a holder
      }
      ++result.LastAlone;
    }
    if (trace != nullptr && u % 1000 == 0) {
      std::fprintf(trace, "%s seed %u %5d s: %d bricks, %d holders left, no hit for %d s;",
                   level.Name().c_str(), seed, u / kUpdatesPerSecond, world.BreakableLeft(),
                   world.HoldersLeft(), sinceHit / kUpdatesPerSecond);
      for (int i = 0; i < world.BrickCount(); ++i) {
        const Moss::Brick& brick = world.Bricks()[i];
        if (brick.IsAlive() && brick.Type->IsBreakable() && world.BreakableLeft() <= 6)
          std::fprintf(trace, " r%d (%.0f, %.0f) %d hp", i, brick.CentreX(), brick.CentreY(),
                       brick.HitPoints);
      }
      std::fprintf(trace, "\n");
    }
    if (progress != lastProgress) {
      lastProgress = progress;
      sinceHit = 0;
    } else if (++sinceHit % kStuckUpdates == 0) {
      // sinceHit runs on past the mark: 15000 quiet updates add two stretches, at 6000 and at
      // 12000.
      ++result.Stuck;
    }
  }
  result.Updates = u;
  result.BricksLeft = world.BreakableLeft() + (level.Bonus ? HoldersOnField(world) : 0);
  for (int i = 0; i < world.BrickCount(); ++i) result.Untouched += watched[i] && !touched[i];

  const bool ended = board.State() == BoardState::LevelComplete ||
                     board.State() == BoardState::AreaComplete ||
                     board.State() == BoardState::GameComplete;
  // An ended level with something still left was closed by its clock, not cleared.
  if (ended && result.BricksLeft == 0) {
    result.Finished = true;
    result.Outcome = "cleared";
  } else if (ended) {
    result.Outcome = "out of time";
  } else if (board.State() >= BoardState::GameOverPending) {
    result.Outcome = "game over";
  } else {
    result.Outcome = "time limit";
  }
  Mix(digest, result.Updates);
  Mix(digest, result.LastAlone);
  Mix(digest, profile.Score);
  Mix(digest, result.LivesLost);
  for (const Moss::Ball& ball : board.Balls()) {
    Mix(digest, ball.X);
    Mix(digest, ball.Y);
  }
  result.Digest = digest;
  // The board must be gone before the heap is read, so that readings from successive runs can be
  // compared.
  host.EndLevel();
  result.HeapBytes = HeapInUse();
  return result;
}

}  // namespace Autoplay
