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
  void Rewound(int64_t sourcePosition) { mPosition = sourcePosition; }
  // Writes up to `frames` stereo frames; returns how many, 0 when the source has run out.
  long Produce(int16_t* out, long frames);
  // Source frames read so far: where the stream stands, near enough to resume from.
  int64_t SourcePosition() const { return mPosition; }

 private:
  long ReadStereo(int16_t* out, long frames);
  bool Refill();

  PcmSource* mSource = nullptr;
  int mChannels = 2;
  bool mPassThrough = true;
  double mRatio = 1.0;  // source frames per output frame
  std::vector<int16_t> mRaw;
  std::vector<int16_t> mFifo;  // stereo frames waiting to be interpolated
  size_t mFifoStart = 0;
  size_t mSkip = 0;
  double mPhase = 0.0;
  int64_t mPosition = 0;
};

}  // namespace Moss
