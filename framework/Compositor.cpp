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

void Span(uint32_t* target, const uint32_t* source, int n, const SpanMode& mode) {
  if (n <= 0) return;
  bool plainPen = !mode.tint || (mode.penR == 255 && mode.penG == 255 && mode.penB == 255 &&
                                 mode.penA == 255);
  if (mode.blend == 0 && plainPen && mode.sourceOpaque) {
    std::memcpy(target, source, size_t(n) * sizeof(uint32_t));
    return;
  }
  for (int i = 0; i < n; ++i) {
    uint32_t s = plainPen ? source[i] : Tinted(source[i], mode);
    target[i] = Blend(target[i], s, mode.blend);
  }
}

void Fill(uint32_t* target, int n, uint32_t argb, int blend, bool /*targetOpaque*/) {
  if (blend == 0 && (argb >> 24) == 255) {
    std::fill(target, target + std::max(n, 0), argb);
    return;
  }
  for (int i = 0; i < n; ++i) target[i] = Blend(target[i], argb, blend);
}

}  // namespace Moss::Compositor
