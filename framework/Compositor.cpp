#include "framework/Compositor.h"

#include <algorithm>
#include <cstring>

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
  auto add = [&](int shift) { return std::min<uint32_t>(255, Ch(d, shift) + Div255(Ch(s, shift) * a)); };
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
[[gnu::always_inline]] inline void SpreadAlpha(const uint32_t* __restrict source, uint32_t* __restrict alpha, int n) {
  for (int i = 0; i < n; ++i) {
    uint32_t a = source[i] >> 24;
    alpha[i] = a | (a << 8) | (a << 16);
  }
}

// Multiplies every byte by the pen byte of its channel.
[[gnu::always_inline]] inline void TintBytes(const uint8_t* __restrict source, uint8_t* __restrict out, const uint8_t* __restrict pen,
               int bytes) {
  for (int j = 0; j < bytes; ++j) out[j] = uint8_t(Div255u16(uint16_t(source[j] * pen[j])));
}

// Normal blending over an opaque target.
[[gnu::always_inline]] inline void OverOpaqueBytes(uint8_t* __restrict target, const uint8_t* __restrict source,
                     const uint8_t* __restrict alpha, int bytes) {
  for (int j = 0; j < bytes; ++j) {
    uint16_t a = alpha[j];
    target[j] = uint8_t(Div255u16(uint16_t(source[j] * a + target[j] * (255 - a))));
  }
}

[[gnu::always_inline]] inline void AddOpaqueBytes(uint8_t* __restrict target, const uint8_t* __restrict source,
                    const uint8_t* __restrict alpha, int bytes) {
  for (int j = 0; j < bytes; ++j) {
    uint16_t sum = uint16_t(target[j] + Div255u16(uint16_t(source[j] * alpha[j])));
    target[j] = uint8_t(sum > 255 ? 255 : sum);
  }
}

// The rows of a draw over an opaque target: each row loses its fully transparent ends, then goes
// in chunks through tinting (when asked) into a scratch row, alpha spreading and blending.
// Built twice, for plain SSE2 and for AVX2, and picked once at load time for the machine.
[[gnu::target_clones("avx2", "default")]] void OpaqueRows(uint32_t* target, int targetStride,
                                                          const uint32_t* source, int sourceStride,
                                                          int w, int h, int blend, bool tint,
                                                          uint32_t penPacked) {
  alignas(32) uint32_t pen[kChunk];
  alignas(32) uint32_t tinted[kChunk];
  alignas(32) uint32_t alpha[kChunk];
  if (tint) {
    for (int i = 0; i < kChunk; ++i) pen[i] = penPacked;
  }
  for (int row = 0; row < h; ++row) {
    uint32_t* t = target + size_t(row) * targetStride;
    const uint32_t* src = source + size_t(row) * sourceStride;
    // The next target row is far away in memory; ask for it while this one is blended.
    if (row + 1 < h) {
      for (int i = 0; i < w; i += 16) __builtin_prefetch(t + targetStride + i, 1);
    }
    for (int done = 0; done < w; done += kChunk) {
      const int n = std::min(kChunk, w - done);
      const uint32_t* s = src + done;
      if (tint) {
        TintBytes(reinterpret_cast<const uint8_t*>(s), reinterpret_cast<uint8_t*>(tinted),
                  reinterpret_cast<const uint8_t*>(pen), n * 4);
        s = tinted;
      }
      SpreadAlpha(s, alpha, n);
      auto* t8 = reinterpret_cast<uint8_t*>(t + done);
      auto* s8 = reinterpret_cast<const uint8_t*>(s);
      auto* a8 = reinterpret_cast<const uint8_t*>(alpha);
      if (blend == 1) {
        AddOpaqueBytes(t8, s8, a8, n * 4);
      } else {
        OverOpaqueBytes(t8, s8, a8, n * 4);
      }
    }
  }
}

}  // namespace

void Rows(uint32_t* target, int targetStride, const uint32_t* source, int sourceStride, int w, int h,
          const SpanMode& mode) {
  if (w <= 0 || h <= 0) return;
  bool plainPen = !mode.tint || (mode.penR == 255 && mode.penG == 255 && mode.penB == 255 &&
                                 mode.penA == 255);
  if (mode.blend == 0 && plainPen && mode.sourceOpaque) {
    for (int row = 0; row < h; ++row) {
      std::memcpy(target + size_t(row) * targetStride, source + size_t(row) * sourceStride,
                  size_t(w) * sizeof(uint32_t));
    }
    return;
  }
  if (mode.targetOpaque) {
    const uint32_t packed = (mode.penA << 24) | (mode.penR << 16) | (mode.penG << 8) | mode.penB;
    OpaqueRows(target, targetStride, source, sourceStride, w, h, mode.blend, !plainPen, packed);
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

void Fill(uint32_t* target, int n, uint32_t argb, int blend, bool /*targetOpaque*/) {
  if (blend == 0 && (argb >> 24) == 255) {
    std::fill(target, target + std::max(n, 0), argb);
    return;
  }
  for (int i = 0; i < n; ++i) target[i] = Blend(target[i], argb, blend);
}

}  // namespace Moss::Compositor
