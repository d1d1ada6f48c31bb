/*
 * Works on pixels packed as 0xAARRGGBB: each function takes the channels apart, does its sums in
 * whole numbers and rounds through RoundDiv before packing the result. Tint scales a source pixel
 * by the pen, Normal and Additive blend a source onto a destination, and Bilinear mixes four
 * neighbours.
 */
#pragma once
// The renderer's pixel rules written out plainly, for comparing draws against the formula rather
// than against a stored output.
#include <algorithm>
#include <cstdint>

#include "framework/Color.h"

namespace PixelFormula {

inline uint32_t A(uint32_t p) { return p >> 24; }
inline uint32_t R(uint32_t p) { return (p >> 16) & 255; }
inline uint32_t G(uint32_t p) { return (p >> 8) & 255; }
inline uint32_t B(uint32_t p) { return p & 255; }
inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}
// round(num / den), halves up, for num >= 0 and den > 0.
inline uint32_t RoundDiv(uint64_t num, uint64_t den) { return uint32_t((2 * num + den) / (2 * den)); }

inline uint32_t Tint(uint32_t s, const Moss::Color& pen) {
  return Pack(RoundDiv(A(s) * pen.a, 255), RoundDiv(R(s) * pen.r, 255), RoundDiv(G(s) * pen.g, 255),
              RoundDiv(B(s) * pen.b, 255));
}

inline uint32_t Normal(uint32_t d, uint32_t s) {
  uint64_t a = A(s), da = A(d);
  // With no source alpha the destination stays as it is, which also keeps total from being zero
  // when both alphas are.
  if (a == 0) return d;
  // total is 255 times the new alpha: source alpha 128 over an opaque pixel gives 255 * 128 + 255
  // * 127 = 65025, so alpha 255, and red 255 over 0 gives 128.
  uint64_t total = 255 * a + da * (255 - a);
  auto mix = [&](uint32_t sc, uint32_t dc) { return RoundDiv(255 * a * sc + da * (255 - a) * dc, total); };
  return Pack(RoundDiv(total, 255), mix(R(s), R(d)), mix(G(s), G(d)), mix(B(s), B(d)));
}

inline uint32_t Additive(uint32_t d, uint32_t s) {
  uint64_t a = A(s), da = A(d);
  if (a == 0) return d;
  uint64_t total = 255 * a + da * (255 - a);
  // The colour adds up without regard to destination alpha and stops at 255: 200 plus 100 at full
  // source alpha gives 255, not 300.
  auto add = [&](uint32_t sc, uint32_t dc) { return std::min<uint32_t>(255, dc + RoundDiv(sc * a, 255)); };
  return Pack(RoundDiv(total, 255), add(R(s), R(d)), add(G(s), G(d)), add(B(s), B(d)));
}

// Bilinear mix of four pixels with weights in 1/256 steps, on premultiplied colour.
inline uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fu, uint32_t fv) {
  // The weights add up to 65536; fu and fv must not pass 256, or the unsigned subtraction wraps.
  // fu 64 with fv 0 gives 49152 and 16384, three quarters and one quarter.
  const uint64_t w[4] = {uint64_t(256 - fu) * (256 - fv), uint64_t(fu) * (256 - fv),
                         uint64_t(256 - fu) * fv, uint64_t(fu) * fv};
  const uint32_t p[4] = {p00, p10, p01, p11};
  uint64_t alpha = 0, r = 0, g = 0, b = 0;
  for (int k = 0; k < 4; ++k) {
    alpha += w[k] * A(p[k]);
    r += w[k] * A(p[k]) * R(p[k]);
    g += w[k] * A(p[k]) * G(p[k]);
    b += w[k] * A(p[k]) * B(p[k]);
  }
  if (alpha == 0) return 0;
  return Pack(RoundDiv(alpha, 65536), RoundDiv(r, alpha), RoundDiv(g, alpha), RoundDiv(b, alpha));
}

}  // namespace PixelFormula
