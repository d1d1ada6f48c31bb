#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Moss {

// A whole decoded sound: 16-bit samples, interleaved when stereo. Filled once by a reader, then
// shared read-only by every voice that plays it.
struct SoundBuffer {
  int channels = 1;
  int sampleRate = 22050;
  std::vector<int16_t> samples;

  size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  }
  size_t Bytes() const { return samples.size() * sizeof(int16_t); }
};

}  // namespace Moss
