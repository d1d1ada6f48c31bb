#pragma once
#include <cstdint>
#include <vector>

#include "framework/AudioMixer.h"

namespace Moss {

// Turns a music source of any rate and channel count into the mixer's 44.1 kHz stereo. A source
// at 44.1 kHz passes through sample for sample; others are resampled linearly. The frames held for
// interpolation survive a seek back to the start, so a looping track joins without a seam.
class StreamConverter {
 public:
  void Attach(PcmSource* source);
  // Forgets the held frames, after a seek that breaks continuity.
  void Reset(int64_t sourcePosition);
  // Notes a seek that keeps continuity (a loop back to the start).
  void Rewound(int64_t sourcePosition) { position_ = sourcePosition; }
  // Writes up to `frames` stereo frames; returns how many, 0 when the source has run out.
  long Produce(int16_t* out, long frames);
  // Source frames read so far: where the stream stands, near enough to resume from.
  int64_t SourcePosition() const { return position_; }

 private:
  long ReadStereo(int16_t* out, long frames);
  bool Refill();

  PcmSource* source_ = nullptr;
  int channels_ = 2;
  bool passThrough_ = true;
  double ratio_ = 1.0;  // source frames per output frame
  std::vector<int16_t> raw_;
  std::vector<int16_t> fifo_;  // stereo frames waiting to be interpolated
  size_t fifoStart_ = 0;
  size_t skip_ = 0;
  double phase_ = 0.0;
  int64_t position_ = 0;
};

}  // namespace Moss
