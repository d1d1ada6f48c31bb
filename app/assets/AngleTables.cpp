/*
 * Finds the whole-degree angle by scanning neighbouring table cosines for the pair that encloses
 * c, then mirrors it for negative y.
 */
#include "app/assets/AngleTables.h"

#include "app/assets/GameAssets.h"

namespace Moss {

int AngleFromCosine(float c, float y) {
  const float* cosines = GameAssets::Angles.Cos;
  for (int i = 0; i < 179; ++i) {
    // Cosines fall from 0 to 179 degrees, so the larger bound is at i; a c equal to Cos[60]
    // already matches at i = 59 and gives 59.
    if (cosines[i + 1] <= c && c <= cosines[i]) {
      if (y >= 0.0f || i == 0) return i;
      // Below the axis 59 becomes 301; i == 0 is kept out because 360 lies outside 0..359.
      return 360 - i;
    }
  }
  return 0;
}

}  // namespace Moss
