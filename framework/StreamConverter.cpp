#include "framework/StreamConverter.h"

#include <algorithm>
#include <cmath>

namespace Moss {
namespace {
constexpr long kRefillFrames = 512;
}

void StreamConverter::Attach(PcmSource* source) {
  source_ = source;
  channels_ = source ? std::max(1, source->Channels()) : 2;
  const int rate = source ? source->SampleRate() : AudioMixer::kOutputRate;
  passThrough_ = rate == AudioMixer::kOutputRate;
  ratio_ = rate > 0 ? static_cast<double>(rate) / AudioMixer::kOutputRate : 1.0;
  Reset(0);
}

void StreamConverter::Reset(int64_t sourcePosition) {
  fifo_.clear();
  fifoStart_ = 0;
  skip_ = 0;
  phase_ = 0.0;
  position_ = sourcePosition;
}

long StreamConverter::ReadStereo(int16_t* out, long frames) {
  if (!source_) return 0;
  if (channels_ == 2) return source_->Read(out, frames);
  raw_.resize(static_cast<size_t>(frames) * channels_);
  const long got = source_->Read(raw_.data(), frames);
  for (long i = 0; i < got; ++i) {
    const int16_t* in = &raw_[static_cast<size_t>(i) * channels_];
    out[2 * i] = in[0];
    out[2 * i + 1] = channels_ == 1 ? in[0] : in[1];
  }
  return got;
}

bool StreamConverter::Refill() {
  const size_t held = fifo_.size() / 2;
  if (fifoStart_ >= held) {
    skip_ += fifoStart_ - held;
    fifo_.clear();
  } else {
    fifo_.erase(fifo_.begin(), fifo_.begin() + static_cast<long>(2 * fifoStart_));
  }
  fifoStart_ = 0;
  int16_t chunk[2 * kRefillFrames];
  const long got = ReadStereo(chunk, kRefillFrames);
  if (got <= 0) return false;
  position_ += got;
  const size_t dropped = std::min<size_t>(skip_, static_cast<size_t>(got));
  skip_ -= dropped;
  fifo_.insert(fifo_.end(), chunk + 2 * dropped, chunk + 2 * got);
  return true;
}

long StreamConverter::Produce(int16_t* out, long frames) {
  if (passThrough_) {
    const long got = ReadStereo(out, frames);
    if (got > 0) position_ += got;
    return std::max(got, 0L);
  }
  long produced = 0;
  while (produced < frames) {
    if (fifo_.size() / 2 < fifoStart_ + 2) {
      if (!Refill()) break;
      continue;
    }
    const int16_t* a = &fifo_[2 * fifoStart_];
    const int16_t* b = a + 2;
    for (int c = 0; c < 2; ++c) {
      const double v = a[c] + (b[c] - a[c]) * phase_;
      out[2 * produced + c] = static_cast<int16_t>(std::lrint(v));
    }
    ++produced;
    phase_ += ratio_;
    const double whole = std::floor(phase_);
    fifoStart_ += static_cast<size_t>(whole);
    phase_ -= whole;
  }
  return produced;
}

}  // namespace Moss
