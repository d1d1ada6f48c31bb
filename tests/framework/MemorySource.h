#pragma once
// A music source over samples held in memory, so stream tests can compare output exactly.
#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/AudioMixer.h"

namespace MossTest {

class MemorySource final : public Moss::PcmSource {
 public:
  MemorySource(std::vector<int16_t> samples, int channels, int rate)
      : mSamples(std::move(samples)), mChannels(channels), mRate(rate) {}
  int Channels() const override { return mChannels; }
  int SampleRate() const override { return mRate; }
  long Read(int16_t* out, long frames) override {
    const long total = static_cast<long>(mSamples.size()) / mChannels;
    const long n = std::min(frames, total - mPosition);
    if (n <= 0) return 0;
    std::memcpy(out, mSamples.data() + mPosition * mChannels, sizeof(int16_t) * n * mChannels);
    mPosition += n;
    return n;
  }
  bool SeekFrame(int64_t frame) override {
    if (frame < 0 || frame > static_cast<int64_t>(mSamples.size()) / mChannels) return false;
    mPosition = static_cast<long>(frame);
    return true;
  }

 private:
  std::vector<int16_t> mSamples;
  int mChannels;
  int mRate;
  long mPosition = 0;
};

// Stereo frames 0, 1, 2 ... on the left and their negatives on the right.
inline std::vector<int16_t> CountingStereo(int frames) {
  std::vector<int16_t> samples(2 * static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    samples[2 * i] = static_cast<int16_t>(i % 30000 + 1);
    samples[2 * i + 1] = static_cast<int16_t>(-(i % 30000 + 1));
  }
  return samples;
}

}  // namespace MossTest
