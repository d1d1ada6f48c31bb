#include "framework/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Moss::Resample {
namespace {

// One target row of sampled pixels; reused across the rows of a draw.
class RowBuffer {
 public:
  explicit RowBuffer(int n) : mRow(size_t(std::max(n, 0))) {}
  uint32_t* Data() { return mRow.data(); }

 private:
  std::vector<uint32_t> mRow;
};

void LayRow(Image& target, int x, int y, const uint32_t* row, int n,
            const Compositor::SpanMode& mode) {
  Compositor::Span(target.PaintBits() + size_t(y) * target.Width() + x, row, n, mode);
}

// Sample point in 1/256 pixel steps for target index i of a stretch of srcLen onto dstLen, the
// pixel centres of both lined up: (i + 0.5) * srcLen / dstLen - 0.5.
int64_t StretchPoint(int64_t i, int64_t srcLen, int64_t dstLen) {
  int64_t num = (2 * i + 1) * srcLen * 256 - 256 * dstLen;
  int64_t den = 2 * dstLen;
  return num >= 0 ? num / den : -((-num + den - 1) / den);
}

}  // namespace

uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fu, uint32_t fv) {
  const uint32_t w00 = (256 - fu) * (256 - fv), w10 = fu * (256 - fv), w01 = (256 - fu) * fv,
                 w11 = fu * fv;
  const uint32_t a00 = p00 >> 24, a10 = p10 >> 24, a01 = p01 >> 24, a11 = p11 >> 24;
  uint64_t A = uint64_t(w00) * a00 + uint64_t(w10) * a10 + uint64_t(w01) * a01 + uint64_t(w11) * a11;
  if (A == 0) return 0;
  auto ch = [&](int shift) {
    uint64_t c = uint64_t(w00) * a00 * ((p00 >> shift) & 255) + uint64_t(w10) * a10 * ((p10 >> shift) & 255) +
                 uint64_t(w01) * a01 * ((p01 >> shift) & 255) + uint64_t(w11) * a11 * ((p11 >> shift) & 255);
    return uint32_t((2 * c + A) / (2 * A));
  };
  uint32_t a = uint32_t((A + 32768) >> 16);
  return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

void Stretch(const Image& image, const Rect& source, const Rect& dest, const Rect& clip, bool quick,
             const Compositor::SpanMode& mode, Image& target) {
  Rect vis = clip.Intersect(dest);
  if (vis.IsEmpty()) return;
  const uint32_t* bits = image.Bits();
  const int stride = image.Width();
  RowBuffer row(vis.w);
  uint32_t* out = row.Data();
  // Column sample positions are the same for every row.
  std::vector<int32_t> colA(size_t(vis.w)), colB(size_t(vis.w));
  std::vector<uint16_t> colF(size_t(vis.w));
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
        out[i] = Bilinear(ra[colA[i]], ra[colB[i]], rb[colA[i]], rb[colB[i]], colF[i], fv);
      }
    }
    LayRow(target, vis.x, vis.y + j, out, vis.w, mode);
  }
}

void Shift(const Image& image, int64_t x256, int64_t y256, const Rect& clip,
           const Compositor::SpanMode& mode, Image& target) {
  const int w = image.Width(), h = image.Height();
  int64_t left = x256 >> 8, top = y256 >> 8;
  Rect dest(int(left), int(top), w + ((x256 & 255) ? 1 : 0), h + ((y256 & 255) ? 1 : 0));
  Rect vis = clip.Intersect(dest);
  if (vis.IsEmpty()) return;
  const uint32_t* bits = image.Bits();
  auto at = [&](int64_t sx, int64_t sy) -> uint32_t {
    if (sx < 0 || sy < 0 || sx >= w || sy >= h) return 0;
    return bits[size_t(sy) * w + size_t(sx)];
  };
  Compositor::SpanMode m = mode;
  m.sourceOpaque = false;  // the edges blend with what lies beside them
  RowBuffer row(vis.w);
  uint32_t* out = row.Data();
  for (int j = 0; j < vis.h; ++j) {
    int64_t v = int64_t(vis.y + j) * 256 - y256;
    int64_t v0 = v >> 8;
    uint32_t fv = uint32_t(v & 255);
    for (int i = 0; i < vis.w; ++i) {
      int64_t u = int64_t(vis.x + i) * 256 - x256;
      int64_t u0 = u >> 8;
      uint32_t fu = uint32_t(u & 255);
      out[i] = Bilinear(at(u0, v0), at(u0 + 1, v0), at(u0, v0 + 1), at(u0 + 1, v0 + 1), fu, fv);
    }
    LayRow(target, vis.x, vis.y + j, out, vis.w, m);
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
  RowBuffer row(vis.w);
  uint32_t* out = row.Data();
  const double inv = 1.0 / scale;
  for (int j = 0; j < vis.h; ++j) {
    double dy = vis.y + j + 0.5 - y;
    for (int i = 0; i < vis.w; ++i) {
      double dx = vis.x + i + 0.5 - x;
      // The inverse turn: the source point whose image is this target pixel's centre.
      double u = centreX + (dx * c - dy * s) * inv;
      double v = centreY + (dx * s + dy * c) * inv;
      if (quick) {
        out[i] = at(int64_t(std::floor(u)), int64_t(std::floor(v)));
      } else {
        int64_t u256 = std::llround((u - 0.5) * 256.0), v256 = std::llround((v - 0.5) * 256.0);
        int64_t u0 = u256 >> 8, v0 = v256 >> 8;
        out[i] = Bilinear(at(u0, v0), at(u0 + 1, v0), at(u0, v0 + 1), at(u0 + 1, v0 + 1),
                          uint32_t(u256 & 255), uint32_t(v256 & 255));
      }
    }
    LayRow(target, vis.x, vis.y + j, out, vis.w, m);
  }
}

}  // namespace Moss::Resample
