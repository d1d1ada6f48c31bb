/*
 * Pulls frames from the attached source, brings them to stereo and, when the rates differ,
 * interpolates between neighbouring frames held in a FIFO. The source is borrowed, so it must stay
 * alive while frames are read. mFifoStart and mPhase together are the read point, whole and
 * fractional, and carry over between Produce calls.
 */
#include "framework/StreamConverter.h"

#include <algorithm>
#include <cmath>

namespace Moss {
namespace {
constexpr long kRefillFrames = 512;
}

void StreamConverter::Attach(PcmSource* source) {
  mSource = source;
  mChannels = source ? std::max(1, source->Channels()) : 2;
  const int rate = source ? source->SampleRate() : AudioMixer::kOutputRate;
  mPassThrough = rate == AudioMixer::kOutputRate;
  // A 22050 Hz source gives 0.5, so the read point moves one source frame per two output frames.
  mRatio = rate > 0 ? static_cast<double>(rate) / AudioMixer::kOutputRate : 1.0;
  Reset(0);
}

void StreamConverter::Reset(int64_t sourcePosition) {
  mFifo.clear();
  mFifoStart = 0;
  mSkip = 0;
  mPhase = 0.0;
  mPosition = sourcePosition;
}

long StreamConverter::ReadStereo(int16_t* out, long frames) {
  if (!mSource) return 0;
  if (mChannels == 2) return mSource->Read(out, frames);
  mRaw.resize(static_cast<size_t>(frames) * mChannels);
  const long got = mSource->Read(mRaw.data(), frames);
  for (long i = 0; i < got; ++i) {
    const int16_t* in = &mRaw[static_cast<size_t>(i) * mChannels];
    out[2 * i] = in[0];
    out[2 * i + 1] = mChannels == 1 ? in[0] : in[1];
  }
  return got;
}

bool StreamConverter::Refill() {
  const size_t held = mFifo.size() / 2;
  if (mFifoStart >= held) {
    // A ratio above 2 can carry the read point past the held frames; the excess is dropped from
    // later chunks. With 512 held, a step of 3 from 510 reaches 513, so one frame is skipped.
    mSkip += mFifoStart - held;
    mFifo.clear();
  } else {
    mFifo.erase(mFifo.begin(), mFifo.begin() + static_cast<long>(2 * mFifoStart));
  }
  mFifoStart = 0;
  int16_t chunk[2 * kRefillFrames];
  const long got = ReadStereo(chunk, kRefillFrames);
  if (got <= 0) return false;
  mPosition += got;
  const size_t dropped = std::min<size_t>(mSkip, static_cast<size_t>(got));
  mSkip -= dropped;
  mFifo.insert(mFifo.end(), chunk + 2 * dropped, chunk + 2 * got);
  return true;
}

long StreamConverter::Produce(int16_t* out, long frames) {
  if (mPassThrough) {
    const long got = ReadStereo(out, frames);
    if (got > 0) mPosition += got;
    return std::max(got, 0L);
  }
  long produced = 0;
  while (produced < frames) {
    // Interpolation needs the frame at the read point and the one after it. When the source runs
    // out, a last lone frame stays held, ready to blend into the first frame after a rewind.
    if (mFifo.size() / 2 < mFifoStart + 2) {
      if (!Refill()) break;
      continue;
    }
    const int16_t* a = &mFifo[2 * mFifoStart];
    const int16_t* b = a + 2;
    for (int c = 0; c < 2; ++c) {
      const double v = a[c] + (b[c] - a[c]) * mPhase;
      out[2 * produced + c] = static_cast<int16_t>(std::lrint(v));
    }
    ++produced;
    mPhase += mRatio;
    const double whole = std::floor(mPhase);
    mFifoStart += static_cast<size_t>(whole);
    mPhase -= whole;
  }
  return produced;
}

}  // namespace Moss
