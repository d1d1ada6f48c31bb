#include "app/assets/AngleTables.h"

#include <cmath>

namespace Moss {

float CosTable[360];
float SinTable[360];

void FillAngleTables() {
  // The degree-to-radian factor is a float: the product is taken at float precision of the factor,
  // so CosTable[90] is a tiny non-zero value, not exactly 0. Angle lookups elsewhere rely on it.
  const float kDegToRad = 0.017453292f;
  for (int i = 0; i < 360; ++i) {
    const double radians = static_cast<double>(i) * static_cast<double>(kDegToRad);
    CosTable[i] = static_cast<float>(std::cos(radians));
    SinTable[i] = static_cast<float>(std::sin(radians));
  }
}

int AngleFromCosine(float c, float y) {
  for (int i = 0; i < 179; ++i) {
    if (CosTable[i + 1] <= c && c <= CosTable[i]) {
      if (y >= 0.0f || i == 0) return i;
      return 360 - i;
    }
  }
  return 0;
}

}  // namespace Moss
