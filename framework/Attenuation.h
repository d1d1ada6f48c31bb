#pragma once

namespace Moss {

// Levels are attenuations in hundredths of a decibel, as the game's sound code has always used
// them: 0 is full level, kSilentAttenuation and below is silence. A pan takes its size off the far
// channel: +300 leaves the right channel alone and lowers the left by 3 dB.
constexpr int kSilentAttenuation = -10000;
constexpr int kMaxPan = 10000;

// The game's volume curve: (log10(9 v + 1) - 1) x 2333, truncated; anything below -2000 is
// silence. v is clamped to 0..1.
int VolumeToAttenuation(double volume);

// Linear gain of an attenuation: 10^(a / 2000); exactly 0 at or below kSilentAttenuation and
// exactly 1 at 0.
float AttenuationToGain(int attenuation);

struct ChannelGains {
  float left = 1.0f;
  float right = 1.0f;
};

// Gains of both channels for an attenuation and a pan (both clamped to their ranges).
ChannelGains PanGains(int attenuation, int pan);

}  // namespace Moss
