#include "framework/Random.h"

namespace Moss {

RandomGenerator& GameRandom() {
  // Seed 1 until the game seeds it, as the C runtime starts.
  static RandomGenerator generator(1);
  return generator;
}

}  // namespace Moss
