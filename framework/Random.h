#pragma once
#include <cstdint>

namespace Moss {

// The game's random numbers behave exactly like the Windows C runtime's rand(): the same seed gives
// the same draws on every platform, so the draw orders of effects and recorded runs replay exactly.
class RandomGenerator {
 public:
  static constexpr int kMax = 0x7fff;

  explicit RandomGenerator(uint32_t seed = 1) : mState(seed) {}

  void Seed(uint32_t seed) { mState = seed; }
  int Next() {
    mState = mState * 214013u + 2531011u;
    return static_cast<int>((mState >> 16) & 0x7fff);
  }
  uint32_t State() const { return mState; }

 private:
  uint32_t mState;
};

// The one generator of the whole game, behind the game's rand / srand.
RandomGenerator& GameRandom();

inline int Rand() { return GameRandom().Next(); }
inline void SRand(uint32_t seed) { GameRandom().Seed(seed); }
constexpr int kRandMax = RandomGenerator::kMax;

}  // namespace Moss
