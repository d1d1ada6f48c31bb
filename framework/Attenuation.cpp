/*
 * Turns volumes and pans into linear channel gains in two steps: a volume becomes a whole-number
 * attenuation, and attenuations become gains through a power of ten.
 */
#include "framework/Attenuation.h"

#include <algorithm>
#include <cmath>

namespace Moss {

int VolumeToAttenuation(double volume) {
  const double v = std::clamp(volume, 0.0, 1.0);
  // Half volume gives (log10(5.5) - 1) x 2333 = -605.7, cut to -605; volumes below about 0.043
  // fall under -2000.
  const int attenuation = static_cast<int>((std::log10(9.0 * v + 1.0) - 1.0) * 2333.0);
  return attenuation < -2000 ? kSilentAttenuation : attenuation;
}

float AttenuationToGain(int attenuation) {
  if (attenuation <= kSilentAttenuation) return 0.0f;
  if (attenuation >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, attenuation / 2000.0));
}

ChannelGains PanGains(int attenuation, int pan) {
  const int a = std::clamp(attenuation, kSilentAttenuation, 0);
  const int p = std::clamp(pan, -kMaxPan, kMaxPan);
  ChannelGains gains;
  // At most one of the two maxima is above 0, so a pan never raises a channel.
  gains.left = AttenuationToGain(a - std::max(p, 0));
  gains.right = AttenuationToGain(a - std::max(-p, 0));
  return gains;
}

}  // namespace Moss
