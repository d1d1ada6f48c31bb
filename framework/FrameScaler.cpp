#include "framework/FrameScaler.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define MOSS_SCALER_X86 1
#include <immintrin.h>
#endif

namespace Moss {
namespace {

// A blend of two pixels, two channels at a time in 16-bit halves, weights summing to 256 and the
// sum rounded down: the blend of ScaleFrameArea.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0xff00ffu) * g + (b & 0xff00ffu) * f) >> 8) & 0xff00ffu;
  const uint32_t ag = (((a >> 8) & 0xff00ffu) * g + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
  return rb | ag;
}

inline uint32_t Twice(uint32_t w) { return w | w << 16; }

// A frame pixel's neighbours along one axis, as the plain scale picks them, made into a pair
// that always lies inside the frame (the far edge takes all of the second).
FrameScaler::Tap PairTap(int rel, int frame, int place) {
  const int64_t u = (2 * int64_t(rel) + 1) * frame * 256 / (2 * int64_t(place)) - 128;
  if (u <= 0) return {0, 0};
  const int first = int(u >> 8);
  if (first >= frame - 1) return {frame - 2, 256};
  return {first, uint32_t(u & 255)};
}

#ifdef MOSS_SCALER_X86
// Lerp on the lanes of a register, with a weight (twice over, see Twice) per lane.
inline __m128i Lerp4(__m128i a, __m128i b, __m128i g, __m128i f) {
  const __m128i m = _mm_set1_epi32(0x00ff00ff);
  const __m128i rb = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(a, m), g),
                                                  _mm_mullo_epi16(_mm_and_si128(b, m), f)),
                                    8);
  const __m128i ag = _mm_andnot_si128(m, _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(a, 8), g),
                                                       _mm_mullo_epi16(_mm_srli_epi16(b, 8), f)));
  return _mm_or_si128(rb, ag);
}

[[gnu::target("avx2")]] inline __m256i Lerp8(__m256i a, __m256i b, __m256i g, __m256i f) {
  const __m256i m = _mm256_set1_epi32(0x00ff00ff);
  const __m256i rb =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, m), g),
                                         _mm256_mullo_epi16(_mm256_and_si256(b, m), f)),
                        8);
  const __m256i ag =
      _mm256_andnot_si256(m, _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(a, 8), g),
                                              _mm256_mullo_epi16(_mm256_srli_epi16(b, 8), f)));
  return _mm256_or_si256(rb, ag);
}

// Four columns from their pairs, each pair one 64-bit load.
inline __m128i Across4(const uint32_t* src, const FrameScaler::Tap* taps, const uint32_t* g,
                       const uint32_t* f) {
  auto pair = [&](int k) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + taps[k].at));
  };
  const __m128 lo = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(0), pair(1)));
  const __m128 hi = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(2), pair(3)));
  const __m128i firsts = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
  const __m128i seconds = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
  return Lerp4(firsts, seconds, _mm_loadu_si128(reinterpret_cast<const __m128i*>(g)),
               _mm_loadu_si128(reinterpret_cast<const __m128i*>(f)));
}

void BlendDownSse2(const uint32_t* top, const uint32_t* bottom, uint32_t weight, uint32_t* out,
                   int n) {
  const __m128i f = _mm_set1_epi32(int(Twice(weight))),
                g = _mm_set1_epi32(int(Twice(256 - weight)));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Lerp4(a, b, g, f));
  }
  for (; i < n; ++i) out[i] = Lerp(top[i], bottom[i], weight);
}

[[gnu::target("avx2")]] void BlendDownAvx2(const uint32_t* top, const uint32_t* bottom,
                                           uint32_t weight, uint32_t* out, int n) {
  const __m256i f = _mm256_set1_epi32(int(Twice(weight)));
  const __m256i g = _mm256_set1_epi32(int(Twice(256 - weight)));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), Lerp8(a, b, g, f));
  }
  if (i < n) BlendDownSse2(top + i, bottom + i, weight, out + i, n - i);
}
#endif

}  // namespace

#ifdef MOSS_SCALER_X86
// Eight columns from one load of the eight frame pixels their pairs lie in.
[[gnu::target("avx2")]] void FrameScaler::AcrossGroupAvx2(const uint32_t* src, const Group& group,
                                                          uint32_t* out) {
  const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + group.base));
  const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.first));
  const __m256i second = _mm256_add_epi32(first, _mm256_set1_epi32(1));
  const __m256i g = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.other));
  const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.weight));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      Lerp8(_mm256_permutevar8x32_epi32(pixels, first),
                            _mm256_permutevar8x32_epi32(pixels, second), g, f));
}
#endif

FrameScaler::Loops FrameScaler::BestLoops() {
#ifdef MOSS_SCALER_X86
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  return hasAvx2 ? Loops::Avx2 : Loops::Sse2;
#else
  return Loops::Plain;
#endif
}

FrameScaler::Loops FrameScaler::Chosen() const {
  const Loops best = BestLoops();
  if (mLoops == Loops::Best) return best;
  // Never loops the processor lacks: AVX2 falls back to SSE2, which every x86-64 has.
  if (mLoops == Loops::Avx2 && best != Loops::Avx2) return best;
  if (mLoops == Loops::Sse2 && best == Loops::Plain) return best;
  return mLoops;
}

void FrameScaler::Prepare(const DisplayLayout& layout) {
  mLayout = layout;
  mPrepared = true;
  ++mTapsWorkedOut;
  const Rect& p = layout.place;
  const int fw = layout.frameWidth, fh = layout.frameHeight;
  const int padded = (p.w + 7) / 8 * 8;
  mColumns.resize(size_t(padded));
  for (int i = 0; i < padded; ++i) mColumns[size_t(i)] = PairTap(std::min(i, p.w - 1), fw, p.w);
  mRows.resize(size_t(p.h));
  for (int i = 0; i < p.h; ++i) mRows[size_t(i)] = PairTap(i, fh, p.h);
  mGroups.resize(size_t(padded / 8));
  for (size_t gi = 0; gi < mGroups.size(); ++gi) {
    Group& group = mGroups[gi];
    const Tap* taps = &mColumns[gi * 8];
    group.base = std::min(taps[0].at, fw - 8);
    for (int k = 0; k < 8; ++k) {
      group.first[k] = taps[k].at - group.base;
      group.weight[k] = Twice(taps[k].weight);
      group.other[k] = Twice(256 - taps[k].weight);
      // Both of the pair must lie among the eight pixels read.
      if (group.first[k] < 0 || group.first[k] > 6) group.base = -1;
    }
  }
  for (std::vector<uint32_t>& row : mAcross) row.assign(size_t(padded), 0);
}

void FrameScaler::ScaleRowAcross(const uint32_t* src, int from, int to, uint32_t* out) const {
  const Loops loops = Chosen();
#ifdef MOSS_SCALER_X86
  if (loops == Loops::Avx2) {
    for (int i = from; i < to; i += 8) {
      const Group& group = mGroups[size_t(i / 8)];
      if (group.base < 0) {
        for (int k = 0; k < 8; k += 4) {
          _mm_storeu_si128(
              reinterpret_cast<__m128i*>(out + i + k),
              Across4(src, &mColumns[size_t(i + k)], group.other + k, group.weight + k));
        }
        continue;
      }
      AcrossGroupAvx2(src, group, out + i);
    }
    return;
  }
  if (loops == Loops::Sse2) {
    for (int i = from; i < to; i += 4) {
      const Group& group = mGroups[size_t(i / 8)];
      _mm_storeu_si128(
          reinterpret_cast<__m128i*>(out + i),
          Across4(src, &mColumns[size_t(i)], group.other + i % 8, group.weight + i % 8));
    }
    return;
  }
#endif
  (void)loops;
  for (int i = from; i < to; ++i) {
    const Tap& tap = mColumns[size_t(i)];
    out[i] = Lerp(src[tap.at], src[tap.at + 1], tap.weight);
  }
}

void FrameScaler::BlendDown(const uint32_t* top, const uint32_t* bottom, uint32_t weight,
                            uint32_t* out, int n) const {
#ifdef MOSS_SCALER_X86
  switch (Chosen()) {
    case Loops::Avx2: BlendDownAvx2(top, bottom, weight, out, n); return;
    case Loops::Sse2: BlendDownSse2(top, bottom, weight, out, n); return;
    default: break;
  }
#endif
  for (int i = 0; i < n; ++i) out[i] = Lerp(top[i], bottom[i], weight);
}

Rect FrameScaler::Scale(const DisplayLayout& layout, const uint32_t* frame, int framePitch,
                        const Rect& area, uint32_t* output, int outputPitch) {
  // Copies, and frames too small for the groups of eight, go the plain way.
  if (layout.IsEmpty() || layout.IsWholeScale() || layout.frameWidth < 8 ||
      layout.frameHeight < 2) {
    return ScaleFrameArea(layout, frame, framePitch, area, output, outputPitch);
  }
  const Rect out = layout.OutputCovering(area);
  if (out.IsEmpty()) return out;
  if (!mPrepared || !(layout == mLayout)) Prepare(layout);
  const Rect& p = layout.place;
  const int from = out.x - p.x, to = out.Right() - p.x;
  // Rows across are worked out in whole groups of eight columns around what is asked.
  const int groupFrom = from / 8 * 8, groupTo = (to + 7) / 8 * 8;
  int held[2] = {-1, -1};
  auto across = [&](int frameRow, int keep) -> const uint32_t* {
    for (int k = 0; k < 2; ++k) {
      if (held[k] == frameRow) return mAcross[k].data();
    }
    const int slot = held[0] == keep ? 1 : 0;
    held[slot] = frameRow;
    ScaleRowAcross(frame + size_t(frameRow) * framePitch, groupFrom, groupTo, mAcross[slot].data());
    return mAcross[slot].data();
  };
  for (int oy = out.y; oy < out.Bottom(); ++oy) {
    const Tap tap = mRows[size_t(oy - p.y)];
    uint32_t* dst = output + size_t(oy) * outputPitch + out.x;
    if (tap.weight == 0 || tap.weight == 256) {
      const int row = tap.weight == 0 ? tap.at : tap.at + 1;
      std::memcpy(dst, across(row, -1) + from, size_t(out.w) * 4);
      continue;
    }
    const uint32_t* top = across(tap.at, tap.at + 1);
    const uint32_t* bottom = across(tap.at + 1, tap.at);
    BlendDown(top + from, bottom + from, tap.weight, dst, out.w);
  }
  return out;
}

}  // namespace Moss
