#include "framework/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Moss::Resample {
namespace {

// Row buffers kept from call to call (one per slot and type, per thread), so drawing a frame
// allocates nothing once they have grown to the widest row. Every element starts at zero.
template <typename T, int Slot>
std::vector<T>& ScratchRow(size_t n) {
  thread_local std::vector<T> row;
  row.assign(n, T());
  return row;
}

void LayRow(Image& target, int x, int y, const uint32_t* row, int n,
            const Compositor::SpanMode& mode) {
  // Transparent ends change nothing; only the part between them is laid.
  int first = 0, last = n;
  while (first < last && (row[first] >> 24) == 0) ++first;
  while (last > first && (row[last - 1] >> 24) == 0) --last;
  if (first < last) {
    Compositor::Span(target.RendererBits() + size_t(y) * target.Width() + x + first, row + first,
                     last - first, mode);
    target.NotePainted(Rect(x + first, y, last - first, 1), false);
  }
}

// Sample point in 1/256 pixel steps for target index i of a stretch of srcLen onto dstLen, the
// pixel centres of both lined up: (i + 0.5) * srcLen / dstLen - 0.5.
int64_t StretchPoint(int64_t i, int64_t srcLen, int64_t dstLen) {
  int64_t num = (2 * i + 1) * srcLen * 256 - 256 * dstLen;
  int64_t den = 2 * dstLen;
  return num >= 0 ? num / den : -((-num + den - 1) / den);
}

// round(num / den) = floor((2 num + den) / (2 den)), through a double reciprocal shared by the
// three channels and then corrected, so the result is the exact integer.
struct RoundingDivider {
  explicit RoundingDivider(uint64_t den) : d2(2 * den), half(den), inv(1.0 / double(2 * den)) {}
  uint32_t operator()(uint64_t num) const {
    uint64_t n = 2 * num + half;
    uint64_t q = uint64_t(double(n) * inv);
    if (q * d2 > n) {
      --q;
    } else if ((q + 1) * d2 <= n) {
      ++q;
    }
    return uint32_t(q);
  }
  uint64_t d2, half;
  double inv;
};

inline uint32_t Ch(uint32_t p, int shift) { return (p >> shift) & 255; }

inline uint32_t Mix(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fu,
                    uint32_t fv) {
  const uint32_t w00 = (256 - fu) * (256 - fv), w10 = fu * (256 - fv), w01 = (256 - fu) * fv,
                 w11 = fu * fv;
  const uint32_t a00 = p00 >> 24, a10 = p10 >> 24, a01 = p01 >> 24, a11 = p11 >> 24;
  if ((a00 | a10 | a01 | a11) == 0) return 0;
  if ((a00 & a10 & a01 & a11) == 255) {
    // All four opaque: the alpha weights cancel and the division is a shift.
    auto ch = [&](int s) {
      return (w00 * Ch(p00, s) + w10 * Ch(p10, s) + w01 * Ch(p01, s) + w11 * Ch(p11, s) + 32768) >>
             16;
    };
    return 0xff000000u | (ch(16) << 16) | (ch(8) << 8) | ch(0);
  }
  const uint64_t v00 = uint64_t(w00) * a00, v10 = uint64_t(w10) * a10, v01 = uint64_t(w01) * a01,
                 v11 = uint64_t(w11) * a11;
  const uint64_t A = v00 + v10 + v01 + v11;
  if (A == 0) return 0;
  const RoundingDivider divide(A);
  auto ch = [&](int s) {
    return divide(v00 * Ch(p00, s) + v10 * Ch(p10, s) + v01 * Ch(p01, s) + v11 * Ch(p11, s));
  };
  return (uint32_t((A + 32768) >> 16) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fu,
                  uint32_t fv) {
  return Mix(p00, p10, p01, p11, fu, fv);
}

void Stretch(const Image& image, const Rect& source, const Rect& dest, const Rect& clip, bool quick,
             const Compositor::SpanMode& mode, Image& target) {
  Rect vis = clip.Intersect(dest);
  if (vis.IsEmpty()) return;
  const uint32_t* bits = image.Bits();
  const int stride = image.Width();
  std::vector<uint32_t>& out = ScratchRow<uint32_t, 0>(size_t(vis.w));
  // Column sample positions are the same for every row.
  std::vector<int32_t>& colA = ScratchRow<int32_t, 1>(size_t(vis.w));
  std::vector<int32_t>& colB = ScratchRow<int32_t, 2>(size_t(vis.w));
  std::vector<uint16_t>& colF = ScratchRow<uint16_t, 0>(size_t(vis.w));
  for (int i = 0; i < vis.w; ++i) {
    int64_t di = vis.x - dest.x + i;
    if (quick) {
      colA[i] = source.x + int32_t(((2 * di + 1) * source.w) / (2 * int64_t(dest.w)));
    } else {
      int64_t u = StretchPoint(di, source.w, dest.w);
      int64_t u0 = u >> 8;
      colF[i] = uint16_t(u & 255);
      colA[i] = source.x + int32_t(std::clamp<int64_t>(u0, 0, source.w - 1));
      colB[i] = source.x + int32_t(std::clamp<int64_t>(u0 + 1, 0, source.w - 1));
    }
  }
  for (int j = 0; j < vis.h; ++j) {
    int64_t dj = vis.y - dest.y + j;
    if (quick) {
      int sy = source.y + int(((2 * dj + 1) * source.h) / (2 * int64_t(dest.h)));
      const uint32_t* srow = bits + size_t(sy) * stride;
      for (int i = 0; i < vis.w; ++i) out[i] = srow[colA[i]];
    } else {
      int64_t v = StretchPoint(dj, source.h, dest.h);
      int64_t v0 = v >> 8;
      uint32_t fv = uint32_t(v & 255);
      int ya = source.y + int(std::clamp<int64_t>(v0, 0, source.h - 1));
      int yb = source.y + int(std::clamp<int64_t>(v0 + 1, 0, source.h - 1));
      const uint32_t* ra = bits + size_t(ya) * stride;
      const uint32_t* rb = bits + size_t(yb) * stride;
      for (int i = 0; i < vis.w; ++i) {
        out[i] = Mix(ra[colA[i]], ra[colB[i]], rb[colA[i]], rb[colB[i]], colF[i], fv);
      }
    }
    LayRow(target, vis.x, vis.y + j, out.data(), vis.w, mode);
  }
}

void Shift(const Image& image, int64_t x256, int64_t y256, const Rect& clip,
           const Compositor::SpanMode& mode, Image& target) {
  const int w = image.Width(), h = image.Height();
  const int64_t left = x256 >> 8, top = y256 >> 8;
  const uint32_t fx = uint32_t(x256 & 255), fy = uint32_t(y256 & 255);
  Rect dest(int(left), int(top), w + (fx ? 1 : 0), h + (fy ? 1 : 0));
  Rect vis = clip.Intersect(dest);
  if (vis.IsEmpty()) return;
  // Target pixel i samples the image at i - x: neighbours u0 = i - left - (fx > 0) and u0 + 1,
  // with the same weights for every pixel of the draw.
  const uint32_t fu = (256 - fx) & 255, fv = (256 - fy) & 255;
  const bool px = fx != 0, py = fy != 0;
  const uint32_t* bits = image.Bits();
  // Rows padded with a transparent pixel on each side, so the inner loop needs no bounds checks.
  std::vector<uint32_t>& upper = ScratchRow<uint32_t, 1>(size_t(w) + 2);
  std::vector<uint32_t>& lower = ScratchRow<uint32_t, 2>(size_t(w) + 2);
  auto fill = [&](std::vector<uint32_t>& padded, int64_t row) {
    if (row < 0 || row >= h) {
      std::fill(padded.begin(), padded.end(), 0u);
    } else {
      std::copy(bits + size_t(row) * w, bits + size_t(row + 1) * w, padded.begin() + 1);
      padded.front() = padded.back() = 0;
    }
  };
  Compositor::SpanMode m = mode;
  m.sourceOpaque = false;  // the edges blend with what lies beside them
  std::vector<uint32_t>& out = ScratchRow<uint32_t, 0>(size_t(vis.w));
  for (int j = 0; j < vis.h; ++j) {
    int64_t v0 = int64_t(vis.y + j) - top - (py ? 1 : 0);
    fill(upper, v0);
    fill(lower, v0 + 1);
    const int64_t k0 = int64_t(vis.x) - left - (px ? 1 : 0) + 1;  // padded index of u0
    for (int i = 0; i < vis.w; ++i) {
      const size_t k = size_t(k0 + i);
      out[i] = Mix(upper[k], upper[k + 1], lower[k], lower[k + 1], fu, fv);
    }
    LayRow(target, vis.x, vis.y + j, out.data(), vis.w, m);
  }
}

void Rotate(const Image& image, const Rect& source, double centreX, double centreY, double x,
            double y, double angle, double scale, const Rect& clip, bool quick,
            const Compositor::SpanMode& mode, Image& target) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Bounding box of the turned source on the target.
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  const double cornersX[4] = {0, double(source.w), 0, double(source.w)};
  const double cornersY[4] = {0, 0, double(source.h), double(source.h)};
  for (int k = 0; k < 4; ++k) {
    double sx = cornersX[k] - centreX, sy = cornersY[k] - centreY;
    double tx = x + scale * (sx * c + sy * s), ty = y + scale * (-sx * s + sy * c);
    minX = std::min(minX, tx);
    maxX = std::max(maxX, tx);
    minY = std::min(minY, ty);
    maxY = std::max(maxY, ty);
  }
  int64_t l = int64_t(std::floor(minX)) - 1, t = int64_t(std::floor(minY)) - 1;
  int64_t r = int64_t(std::ceil(maxX)) + 1, b = int64_t(std::ceil(maxY)) + 1;
  l = std::max<int64_t>(l, clip.x);
  t = std::max<int64_t>(t, clip.y);
  r = std::min<int64_t>(r, clip.Right());
  b = std::min<int64_t>(b, clip.Bottom());
  if (r <= l || b <= t) return;
  Rect vis(int(l), int(t), int(r - l), int(b - t));
  const uint32_t* bits = image.Bits();
  const int stride = image.Width();
  auto at = [&](int64_t sx, int64_t sy) -> uint32_t {
    if (sx < 0 || sy < 0 || sx >= source.w || sy >= source.h) return 0;
    return bits[size_t(source.y + sy) * stride + size_t(source.x + sx)];
  };
  Compositor::SpanMode m = mode;
  m.sourceOpaque = false;
  std::vector<uint32_t>& out = ScratchRow<uint32_t, 0>(size_t(vis.w));
  const double inv = 1.0 / scale;
  const double reachW = source.w + 1.0, reachH = source.h + 1.0;
  for (int j = 0; j < vis.h; ++j) {
    double dy = vis.y + j + 0.5 - y;
    for (int i = 0; i < vis.w; ++i) {
      double dx = vis.x + i + 0.5 - x;
      // The inverse turn: the source point whose image is this target pixel's centre.
      double u = centreX + (dx * c - dy * s) * inv;
      double v = centreY + (dx * s + dy * c) * inv;
      if (!(u > -1.0 && v > -1.0 && u < reachW && v < reachH)) {
        out[i] = 0;  // nowhere near the picture
      } else if (quick) {
        out[i] = at(int64_t(std::floor(u)), int64_t(std::floor(v)));
      } else {
        int64_t u256 = int64_t(std::floor((u - 0.5) * 256.0 + 0.5));
        int64_t v256 = int64_t(std::floor((v - 0.5) * 256.0 + 0.5));
        int64_t u0 = u256 >> 8, v0 = v256 >> 8;
        out[i] = Mix(at(u0, v0), at(u0 + 1, v0), at(u0, v0 + 1), at(u0 + 1, v0 + 1),
                     uint32_t(u256 & 255), uint32_t(v256 & 255));
      }
    }
    LayRow(target, vis.x, vis.y + j, out.data(), vis.w, m);
  }
}

}  // namespace Moss::Resample
