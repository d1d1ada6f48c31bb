#include "framework/Compositor.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include <immintrin.h>

namespace Moss::Compositor {
namespace {

constexpr uint32_t Ch(uint32_t p, int shift) { return (p >> shift) & 0xffu; }

// The general straight-alpha rule, valid for any target alpha.
inline uint32_t NormalAny(uint32_t d, uint32_t s) {
  uint32_t a = s >> 24;
  uint32_t da = d >> 24;
  if (a == 255 || da == 0) return a == 0 ? d : s;
  if (a == 0) return d;
  uint32_t inv = 255 - a;
  if (da == 255) {
    uint32_t r = Div255(Ch(s, 16) * a + Ch(d, 16) * inv);
    uint32_t g = Div255(Ch(s, 8) * a + Ch(d, 8) * inv);
    uint32_t b = Div255(Ch(s, 0) * a + Ch(d, 0) * inv);
    return 0xff000000u | (r << 16) | (g << 8) | b;
  }
  uint32_t ws = 255 * a, wd = da * inv;
  uint32_t A = ws + wd;  // 1 .. 65025
  auto mix = [&](int shift) { return (2 * (ws * Ch(s, shift) + wd * Ch(d, shift)) + A) / (2 * A); };
  return (Div255(A) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

inline uint32_t AdditiveAny(uint32_t d, uint32_t s) {
  uint32_t a = s >> 24;
  if (a == 0) return d;
  uint32_t da = d >> 24;
  uint32_t outA = Div255(255 * a + da * (255 - a));
  auto add = [&](int shift) {
    return std::min<uint32_t>(255, Ch(d, shift) + Div255(Ch(s, shift) * a));
  };
  return (outA << 24) | (add(16) << 16) | (add(8) << 8) | add(0);
}

inline uint32_t Tinted(uint32_t s, const SpanMode& m) {
  return (Div255((s >> 24) * m.penA) << 24) | (Div255(Ch(s, 16) * m.penR) << 16) |
         (Div255(Ch(s, 8) * m.penG) << 8) | Div255(Ch(s, 0) * m.penB);
}

}  // namespace

uint32_t Blend(uint32_t target, uint32_t source, int blend) {
  return blend == 1 ? AdditiveAny(target, source) : NormalAny(target, source);
}

namespace {

// The fast loops work on bytes, so that the compiler's vectoriser turns them into 16-bit lane
// arithmetic; they compute exactly the same rules as the pixel functions above (Div255 is exact).
constexpr int kChunk = 256;

// Div255 as a high multiply: (t + t / 256) / 256 and (t * 257) >> 16 agree for every 16-bit t.
inline uint16_t Div255u16(uint16_t x) {
  uint16_t t = uint16_t(x + 128);
  return uint16_t((uint32_t(t) * 257u) >> 16);
}

// Each pixel's alpha in its three colour bytes. The alpha byte gets weight 0, which keeps an
// opaque target's alpha at 255 in both blend modes.
[[gnu::always_inline]] inline void SpreadAlpha(const uint32_t* __restrict source,
                                               uint32_t* __restrict alpha, int n) {
  for (int i = 0; i < n; ++i) {
    uint32_t a = source[i] >> 24;
    alpha[i] = a | (a << 8) | (a << 16);
  }
}

// Multiplies every byte by the pen byte of its channel.
[[gnu::always_inline]] inline void TintBytes(const uint8_t* __restrict source,
                                             uint8_t* __restrict out, const uint8_t* __restrict pen,
                                             int bytes) {
  for (int j = 0; j < bytes; ++j) out[j] = uint8_t(Div255u16(uint16_t(source[j] * pen[j])));
}

// Normal blending over an opaque target.
[[gnu::always_inline]] inline void OverOpaqueBytes(uint8_t* __restrict target,
                                                   const uint8_t* __restrict source,
                                                   const uint8_t* __restrict alpha, int bytes) {
  // s a + d (255 - a) = 255 d + (s - d) a, a value below 2^16: the wrapping 16-bit sum is exact.
  for (int j = 0; j < bytes; ++j) {
    uint16_t d = target[j];
    uint16_t x = uint16_t((d << 8) - d + uint16_t(source[j] - d) * alpha[j]);
    target[j] = uint8_t(Div255u16(x));
  }
}

[[gnu::always_inline]] inline void AddOpaqueBytes(uint8_t* __restrict target,
                                                  const uint8_t* __restrict source,
                                                  const uint8_t* __restrict alpha, int bytes) {
  for (int j = 0; j < bytes; ++j) {
    uint16_t sum = uint16_t(target[j] + Div255u16(uint16_t(source[j] * alpha[j])));
    target[j] = uint8_t(sum > 255 ? 255 : sum);
  }
}

// Blends n pixels over an opaque target in chunks: tint (when asked) into a scratch row, spread
// the alpha, blend.
[[gnu::always_inline]] inline void OpaqueStretch(uint32_t* t, const uint32_t* src, int n, int blend,
                                                 bool tint, const uint32_t* pen) {
  alignas(32) uint32_t tinted[kChunk];
  alignas(32) uint32_t alpha[kChunk];
  for (int done = 0; done < n; done += kChunk) {
    const int m = std::min(kChunk, n - done);
    const uint32_t* s = src + done;
    if (tint) {
      TintBytes(reinterpret_cast<const uint8_t*>(s), reinterpret_cast<uint8_t*>(tinted),
                reinterpret_cast<const uint8_t*>(pen), m * 4);
      s = tinted;
    }
    SpreadAlpha(s, alpha, m);
    auto* t8 = reinterpret_cast<uint8_t*>(t + done);
    auto* s8 = reinterpret_cast<const uint8_t*>(s);
    auto* a8 = reinterpret_cast<const uint8_t*>(alpha);
    if (blend == 1) {
      AddOpaqueBytes(t8, s8, a8, m * 4);
    } else {
      OverOpaqueBytes(t8, s8, a8, m * 4);
    }
  }
}

// Target rows lie far apart in memory, and a small sprite's rows are too short for the hardware
// to see them coming: each row is asked for a few rows before it is blended.
class RowPrefetcher {
 public:
  RowPrefetcher(const uint32_t* target, int stride, int w, int h)
      : mTarget(target), mStride(stride), mW(w), mH(h) {
    for (int row = 0; row < std::min(kAhead, h); ++row) Fetch(row);
  }
  // Called as row `row` is about to be blended.
  void Row(int row) const {
    if (row + kAhead < mH) Fetch(row + kAhead);
  }

 private:
  static constexpr int kAhead = 4;
  void Fetch(int row) const {
    const uint32_t* t = mTarget + size_t(row) * mStride;
    for (int i = 0; i < mW; i += 16) __builtin_prefetch(t + i, 1);
    // A row that does not start on a cache line ends in one more line than the steps above reach.
    __builtin_prefetch(t + mW - 1, 1);
  }
  const uint32_t* mTarget;
  int mStride, mW, mH;
};

struct OpaqueJob {
  uint32_t* target;
  int targetStride;
  const uint32_t* source;
  int sourceStride;
  int w, h;
  int blend;
  bool tint;
  uint32_t penPacked;
};

// The rows of a draw over an opaque target.
[[gnu::always_inline]] inline void OpaqueRowsBody(const OpaqueJob& job) {
  RowPrefetcher ahead(job.target, job.targetStride, job.w, job.h);
  alignas(32) uint32_t pen[kChunk];
  if (job.tint) {
    for (int i = 0; i < std::min(kChunk, job.w); ++i) pen[i] = job.penPacked;
  }
  for (int row = 0; row < job.h; ++row) {
    ahead.Row(row);
    OpaqueStretch(job.target + size_t(row) * job.targetStride,
                  job.source + size_t(row) * job.sourceStride, job.w, job.blend, job.tint, pen);
  }
}

// Untinted draws over an opaque target, the commonest of all (every sprite and glow), written
// with intrinsics so that the alpha is read straight from the source register. Per colour byte,
// normal: Div255(s a + d (255 - a)) = Div255(255 d + (s - d) a), in wrapping 16-bit lanes (exact,
// as the true value is below 2^16); additive: d + Div255(s a), saturated. A block of fully
// transparent pixels is skipped, and under normal blending a block of opaque ones is copied:
// that is what the rule gives them, and most of a sprite is such blocks.

// Half a block in 16-bit lanes: the blended colour, or for additive the colour to add.
template <bool kAdditive>
[[gnu::target("avx2")]] inline __m256i Lanes8(__m256i s16, __m256i d16, __m256i a16) {
  __m256i x = kAdditive ? _mm256_mullo_epi16(s16, a16)
                        : _mm256_add_epi16(_mm256_sub_epi16(_mm256_slli_epi16(d16, 8), d16),
                                           _mm256_mullo_epi16(_mm256_sub_epi16(s16, d16), a16));
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

template <bool kAdditive>
inline __m128i Lanes4(__m128i s16, __m128i d16, __m128i a16) {
  __m128i x = kAdditive ? _mm_mullo_epi16(s16, a16)
                        : _mm_add_epi16(_mm_sub_epi16(_mm_slli_epi16(d16, 8), d16),
                                        _mm_mullo_epi16(_mm_sub_epi16(s16, d16), a16));
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// 8 pixels at a time. The alpha lane gets weight 0, so the target's alpha stays 255.
template <bool kAdditive>
[[gnu::target("avx2")]] inline void OpaqueTargetBlock8(uint32_t* t, const uint32_t* s) {
  const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
  const __m256i alphaBits = _mm256_set1_epi32(int(0xff000000u));
  if (_mm256_testz_si256(src, alphaBits)) return;
  if (!kAdditive && _mm256_testc_si256(src, alphaBits)) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(t), src);
    return;
  }
  // Each pixel's alpha byte into the 16-bit lanes of its three colour bytes.
  constexpr char z = char(0x80);
  const __m256i spreadLo = _mm256_setr_epi8(3, z, 3, z, 3, z, z, z, 7, z, 7, z, 7, z, z, z,  //
                                            3, z, 3, z, 3, z, z, z, 7, z, 7, z, 7, z, z, z);
  const __m256i spreadHi = _mm256_setr_epi8(11, z, 11, z, 11, z, z, z, 15, z, 15, z, 15, z, z, z,
                                            11, z, 11, z, 11, z, z, z, 15, z, 15, z, 15, z, z, z);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t));
  __m256i lo = Lanes8<kAdditive>(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero),
                                 _mm256_shuffle_epi8(src, spreadLo));
  __m256i hi = Lanes8<kAdditive>(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero),
                                 _mm256_shuffle_epi8(src, spreadHi));
  __m256i out = _mm256_packus_epi16(lo, hi);
  if (kAdditive) out = _mm256_adds_epu8(dst, out);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(t), out);
}

// 4 pixels at a time with SSE2 only. The alpha lane takes the source's own weight here: the
// result is forced opaque (normal) or saturates at 255 (additive).
inline __m128i AlphaLanes4(__m128i s16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
}

template <bool kAdditive>
inline void OpaqueTargetBlock4(uint32_t* t, const uint32_t* s) {
  const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i alphaBits = _mm_set1_epi32(int(0xff000000u));
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_and_si128(src, alphaBits);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) return;
  if (!kAdditive && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xffff) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(t), src);
    return;
  }
  const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
  const __m128i sLo = _mm_unpacklo_epi8(src, zero), sHi = _mm_unpackhi_epi8(src, zero);
  __m128i lo = Lanes4<kAdditive>(sLo, _mm_unpacklo_epi8(dst, zero), AlphaLanes4(sLo));
  __m128i hi = Lanes4<kAdditive>(sHi, _mm_unpackhi_epi8(dst, zero), AlphaLanes4(sHi));
  __m128i out = _mm_packus_epi16(lo, hi);
  out = kAdditive ? _mm_adds_epu8(dst, out) : _mm_or_si128(out, alphaBits);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), out);
}

// The first n of 8 lanes.
[[gnu::target("avx2")]] inline __m256i FirstLanes(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The last `rest` pixels of a row through a padded copy of one whole block, whose transparent
// padding leaves the target as it was; MaskedBlock8 fills and writes back its copy with masked
// moves.
template <int kBlock, typename BlockFn>
[[gnu::always_inline]] inline void PaddedBlock(uint32_t* t, const uint32_t* s, int rest,
                                               BlockFn Block) {
  alignas(32) uint32_t st[kBlock] = {}, tt[kBlock] = {};
  std::memcpy(st, s, size_t(rest) * 4);
  std::memcpy(tt, t, size_t(rest) * 4);
  Block(tt, st);
  std::memcpy(t, tt, size_t(rest) * 4);
}

template <typename BlockFn>
[[gnu::target("avx2")]] inline void MaskedBlock8(uint32_t* t, const uint32_t* s, int rest,
                                                 BlockFn Block) {
  alignas(32) uint32_t st[8], tt[8];
  const __m256i lanes = FirstLanes(rest);
  _mm256_store_si256(reinterpret_cast<__m256i*>(st),
                     _mm256_maskload_epi32(reinterpret_cast<const int*>(s), lanes));
  _mm256_store_si256(reinterpret_cast<__m256i*>(tt),
                     _mm256_maskload_epi32(reinterpret_cast<const int*>(t), lanes));
  Block(tt, st);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(t), lanes,
                         _mm256_load_si256(reinterpret_cast<const __m256i*>(tt)));
}

// The rows of a block, each row's last few pixels through a padded block.
template <int kBlock, typename BlockFn>
[[gnu::always_inline]] inline void OpaqueTargetRowsBody(uint32_t* target, int targetStride,
                                                        const uint32_t* source, int sourceStride,
                                                        int w, int h, BlockFn Block) {
  const int whole = w - w % kBlock, rest = w - whole;
  RowPrefetcher ahead(target, targetStride, w, h);
  for (int row = 0; row < h; ++row) {
    ahead.Row(row);
    uint32_t* t = target + size_t(row) * targetStride;
    const uint32_t* s = source + size_t(row) * sourceStride;
    for (int i = 0; i < whole; i += kBlock) Block(t + i, s + i);
    if (rest == 0) continue;
    if constexpr (kBlock == 8) {
      MaskedBlock8(t + whole, s + whole, rest, Block);
    } else {
      PaddedBlock<kBlock>(t + whole, s + whole, rest, Block);
    }
  }
}

using RowsFn = void (*)(uint32_t*, int, const uint32_t*, int, int, int);

template <bool kAdditive>
[[gnu::target("avx2")]] void OpaqueTargetRowsAvx2(uint32_t* target, int targetStride,
                                                  const uint32_t* source, int sourceStride, int w,
                                                  int h) {
  OpaqueTargetRowsBody<8>(target, targetStride, source, sourceStride, w, h,
                          OpaqueTargetBlock8<kAdditive>);
}

template <bool kAdditive>
void OpaqueTargetRowsBaseline(uint32_t* target, int targetStride, const uint32_t* source,
                              int sourceStride, int w, int h) {
  OpaqueTargetRowsBody<4>(target, targetStride, source, sourceStride, w, h,
                          OpaqueTargetBlock4<kAdditive>);
}

// Tinted draws over an opaque target (glows and fading sprites), 8 pixels at a time: each source
// byte becomes Div255(c * pen) first, alpha too, and that alpha weighs the blend as above.
[[gnu::target("avx2")]] inline __m256i Tint16(__m256i c16, __m256i pen) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(c16, pen), _mm256_set1_epi16(128)),
                            _mm256_set1_epi16(257));
}

// The alpha lane of each pixel spread over its colour lanes, its own lane weighted 0.
[[gnu::target("avx2")]] inline __m256i SpreadAlpha16(__m256i c16) {
  return _mm256_and_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c16, 0xff), 0xff),
                          _mm256_set1_epi64x(0x0000ffffffffffffll));
}

template <bool kAdditive>
[[gnu::target("avx2")]] inline void TintedBlock8(uint32_t* t, const uint32_t* s, __m256i pen) {
  const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
  if (_mm256_testz_si256(src, _mm256_set1_epi32(int(0xff000000u)))) return;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t));
  const __m256i sLo = Tint16(_mm256_unpacklo_epi8(src, zero), pen);
  const __m256i sHi = Tint16(_mm256_unpackhi_epi8(src, zero), pen);
  const __m256i lo = Lanes8<kAdditive>(sLo, _mm256_unpacklo_epi8(dst, zero), SpreadAlpha16(sLo));
  const __m256i hi = Lanes8<kAdditive>(sHi, _mm256_unpackhi_epi8(dst, zero), SpreadAlpha16(sHi));
  __m256i out = _mm256_packus_epi16(lo, hi);
  if (kAdditive) out = _mm256_adds_epu8(dst, out);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(t), out);
}

template <bool kAdditive>
struct TintedBlock {
  __m256i pen;
  [[gnu::target("avx2")]] void operator()(uint32_t* t, const uint32_t* s) const {
    TintedBlock8<kAdditive>(t, s, pen);
  }
};

template <bool kAdditive>
[[gnu::target("avx2")]] void TintedRowsAvx2(const OpaqueJob& job) {
  const uint32_t p = job.penPacked;
  const uint64_t lanes = (uint64_t(p >> 24) << 48) | (uint64_t((p >> 16) & 255) << 32) |
                         (uint64_t((p >> 8) & 255) << 16) | (p & 255);
  OpaqueTargetRowsBody<8>(job.target, job.targetStride, job.source, job.sourceStride, job.w, job.h,
                          TintedBlock<kAdditive>{_mm256_set1_epi64x(int64_t(lanes))});
}

// The byte loops of tinted draws, for plain SSE2 (AVX2 machines take TintedRowsAvx2).
void OpaqueRowsBaseline(const OpaqueJob& job) { OpaqueRowsBody(job); }

std::atomic<bool> gBaselineOnly{false};

bool UseAvx2() {
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  return hasAvx2 && !gBaselineOnly.load(std::memory_order_relaxed);
}

}  // namespace

void UseBaselineLoopsOnly(bool baseline) { gBaselineOnly.store(baseline); }

void Rows(uint32_t* target, int targetStride, const uint32_t* source, int sourceStride, int w,
          int h, const SpanMode& mode) {
  if (w <= 0 || h <= 0) return;
  bool plainPen =
      !mode.tint || (mode.penR == 255 && mode.penG == 255 && mode.penB == 255 && mode.penA == 255);
  if (mode.blend == 0 && plainPen && mode.sourceOpaque) {
    // Whole rows of both (a full-frame copy): one block.
    if (targetStride == w && sourceStride == w) {
      std::memcpy(target, source, size_t(w) * size_t(h) * sizeof(uint32_t));
      return;
    }
    for (int row = 0; row < h; ++row) {
      std::memcpy(target + size_t(row) * targetStride, source + size_t(row) * sourceStride,
                  size_t(w) * sizeof(uint32_t));
    }
    return;
  }
  if (mode.targetOpaque && plainPen) {
    const bool additive = mode.blend == 1;
    RowsFn rows =
        UseAvx2() ? (additive ? OpaqueTargetRowsAvx2<true> : OpaqueTargetRowsAvx2<false>)
                  : (additive ? OpaqueTargetRowsBaseline<true> : OpaqueTargetRowsBaseline<false>);
    rows(target, targetStride, source, sourceStride, w, h);
    return;
  }
  if (mode.targetOpaque) {
    OpaqueJob job{target,
                  targetStride,
                  source,
                  sourceStride,
                  w,
                  h,
                  mode.blend,
                  !plainPen,
                  (mode.penA << 24) | (mode.penR << 16) | (mode.penG << 8) | mode.penB};
    if (UseAvx2()) {
      if (mode.blend == 1) {
        TintedRowsAvx2<true>(job);
      } else {
        TintedRowsAvx2<false>(job);
      }
    } else {
      OpaqueRowsBaseline(job);
    }
    return;
  }
  for (int row = 0; row < h; ++row) {
    uint32_t* t = target + size_t(row) * targetStride;
    const uint32_t* src = source + size_t(row) * sourceStride;
    for (int i = 0; i < w; ++i) {
      uint32_t px = plainPen ? src[i] : Tinted(src[i], mode);
      t[i] = Blend(t[i], px, mode.blend);
    }
  }
}

void Span(uint32_t* target, const uint32_t* source, int n, const SpanMode& mode) {
  Rows(target, 0, source, 0, n, 1, mode);
}

void Fill(uint32_t* target, int stride, int w, int h, uint32_t argb, int blend, bool targetOpaque) {
  if (w <= 0 || h <= 0 || (argb >> 24) == 0) return;
  if (blend == 0 && (argb >> 24) == 255) {
    for (int row = 0; row < h; ++row) std::fill_n(target + size_t(row) * stride, w, argb);
    return;
  }
  // A row of the colour laid on every row, so a dimming veil takes the fast loops too.
  std::vector<uint32_t> colour(size_t(w), argb);
  SpanMode mode;
  mode.blend = blend;
  mode.targetOpaque = targetOpaque;
  Rows(target, stride, colour.data(), 0, w, h, mode);
}

}  // namespace Moss::Compositor
