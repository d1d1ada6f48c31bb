/*
 * Paints anti-aliased shapes and effects on a float canvas in straight colour. Fill turns signed
 * distance into coverage and passes it with the shader's colour to Put, which holds the blending
 * rules that the glows, Outline, DropShadow and the canvas-drawing helpers share. Outline,
 * DropShadow, Bevel and BoxBlur depend on neighbouring pixels, so they read into separate planes
 * before changing the canvas. Outline and DropShadow paint beneath existing pixels and so must
 * follow the shape itself.
 */
#include "tools/picturegen/Canvas.h"

namespace PictureGen {

// Pixels outside the canvas are dropped, so callers may overhang its edges. Colour alpha and
// coverage multiply: 0.5 at coverage 0.5 weighs 0.25.
void Canvas::Put(int x, int y, Rgba c, float k, Blend mode) {
  if (!Inside(x, y) || k <= 0) return;
  Rgba& d = At(x, y);
  const float a = Clamp01(c.a * k);
  switch (mode) {
    case Blend::Over: {
      // Straight colours are weighted by alpha, then divided by the new alpha. Red at 0.5 over
      // opaque blue gives (0.5, 0, 0.5); two zero alphas return early to avoid 0 / 0.
      const float outA = a + d.a * (1 - a);
      if (outA <= 0) return;
      d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
      d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
      d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
      d.a = outA;
      break;
    }
    case Blend::Under: {
      // The new colour fills only the share 1 - d.a, so an opaque pixel stays as it is.
      const float outA = d.a + a * (1 - d.a);
      if (outA <= 0) return;
      d.r = (d.r * d.a + c.r * a * (1 - d.a)) / outA;
      d.g = (d.g * d.a + c.g * a * (1 - d.a)) / outA;
      d.b = (d.b * d.a + c.b * a * (1 - d.a)) / outA;
      d.a = outA;
      break;
    }
    case Blend::Add: {
      // Light adds in premultiplied terms; the result keeps straight colour.
      float pr = d.r * d.a + c.r * a, pg = d.g * d.a + c.g * a, pb = d.b * d.a + c.b * a;
      const float outA = Clamp01(d.a + a * (1 - d.a));
      // The cap keeps the straight colour within 1 after the division: opaque 0.8 added to opaque
      // 0.5 sums to 1.3 and is stored as 1.
      pr = std::min(pr, outA);
      pg = std::min(pg, outA);
      pb = std::min(pb, outA);
      if (outA <= 0) return;
      d = {pr / outA, pg / outA, pb / outA, outA};
      break;
    }
    case Blend::Erase: d.a *= 1 - a; break;
  }
}

Rgba Canvas::Sample(float x, float y) const {
  // Pixel centres lie at half coordinates, so Sample(3.5, 2.5) returns pixel (3, 2) unmixed.
  x -= 0.5f;
  y -= 0.5f;
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  float r = 0, g = 0, b = 0, a = 0;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const int px = x0 + i, py = y0 + j;
      // Outside neighbours add neither colour nor alpha, so a picture fades out across its border
      // instead of stopping hard.
      if (!Inside(px, py)) continue;
      const float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
      const Rgba& p = At(px, py);
      r += p.r * p.a * w;
      g += p.g * p.a * w;
      b += p.b * p.a * w;
      a += p.a * w;
    }
  if (a <= 1e-6f) return {};
  return {r / a, g / a, b / a, a};
}

float SdCircle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

float SdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  // Scaled-circle distance corrected by the gradient length: good enough for painting.
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  // With equal radii k / g is the radius, making the result the exact circle distance. Both radii
  // must be nonzero.
  const float k = std::hypot(dx, dy);
  const float gx = dx / rx, gy = dy / ry;
  const float g = std::hypot(gx, gy);
  // The gradient vanishes at the centre, where the division below would fail; the nearest edge is
  // the smaller radius away.
  if (g < 1e-6f) return -std::min(rx, ry);
  return (k - 1) * k / g;
}

float SdBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
  // hw and hh are half sizes. Shrinking the box by the radius and subtracting it again rounds the
  // corners: with hw 10 and radius 3, a point 12 to the right on the axis has qx 5 and distance 2.
  const float qx = std::fabs(x - cx) - (hw - radius), qy = std::fabs(y - cy) - (hh - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SdSegment(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
  const float vv = vx * vx + vy * vy;
  // h is the nearest point along the segment, held to its ends, which come out round. Equal end
  // points give a circle.
  const float h = vv > 0 ? Clamp01((px * vx + py * vy) / vv) : 0;
  return std::hypot(px - vx * h, py - vy * h) - r;
}

float SdPolygon(float x, float y, const std::vector<float>& v) {
  const size_t n = v.size() / 2;
  float d = 1e9f;
  bool inside = false;
  // j trails i and starts at the last corner, which closes the outline. An empty list leaves 1e9,
  // so Fill covers nothing.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const float ax = v[2 * j], ay = v[2 * j + 1], bx = v[2 * i], by = v[2 * i + 1];
    d = std::min(d, SdSegment(x, y, ax, ay, bx, by, 0));
    // An odd number of edges crossed to the right means inside. Level edges fail the first test,
    // so ay - by is never zero here.
    if ((by > y) != (ay > y) && x < (ax - bx) * (y - by) / (ay - by) + bx) inside = !inside;
  }
  return inside ? -d : d;
}

void Fill(Canvas& c, const Sdf& sdf, const Shader& shader, Blend mode, float x0, float y0, float x1,
          float y1) {
  const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
  const int ix1 = std::min(c.Width(), int(std::ceil(x1)) + 1);
  const int iy1 = std::min(c.Height(), int(std::ceil(y1)) + 1);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Distance -0.5 gives full coverage, 0 gives half and 0.5 none. A caller's box must
      // therefore leave room for the soft edge outside the shape.
      const float k = Clamp01(0.5f - sdf(px, py));
      if (k <= 0) continue;
      c.Put(x, y, shader(px, py), k, mode);
    }
}

void Paint(Canvas& c, const Shader& shader, Blend mode) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Put(x, y, shader(x + 0.5f, y + 0.5f), 1, mode);
}

float Hash01(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates hash reproducibly too. The
  // result can reach both 0 and 1.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / float(0xffffff);
}

float ValueNoise(float x, float y, uint32_t seed) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // Easing the fractions makes the slope zero at lattice points, so cell borders do not show as
  // creases.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const float a = Hash01(x0, y0, seed), b = Hash01(x0 + 1, y0, seed);
  const float c = Hash01(x0, y0 + 1, seed), d = Hash01(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + 101u * i) * amp;
    // Dividing by the summed weights keeps the result in 0..1: four octaves total 0.9375. At least
    // one octave is needed, or the division is 0 / 0.
    total += amp;
    x = x * 2.03f + 17.1f;
    y = y * 2.03f + 5.3f;
    amp *= 0.5f;
  }
  return sum / total;
}

uint32_t NameSeed(const char* text) {
  uint32_t h = 2166136261u;
  for (; *text; ++text) h = (h ^ uint8_t(*text)) * 16777619u;
  return h;
}

void Glow(Canvas& c, float cx, float cy, float r, Rgba colour, float power, Blend mode) {
  const int x0 = std::max(0, int(cx - r) - 1), x1 = std::min(c.Width(), int(cx + r) + 2);
  const int y0 = std::max(0, int(cy - r) - 1), y1 = std::min(c.Height(), int(cy + r) + 2);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Distance as a fraction of r, which must be positive. With power 2, a pixel halfway out
      // gets coverage 0.25.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
      if (d >= 1) continue;
      c.Put(x, y, colour, std::pow(1 - d, power), mode);
    }
}

void GlowEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba colour, float power) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float d = std::hypot((x + 0.5f - cx) / rx, (y + 0.5f - cy) / ry);
      if (d >= 1) continue;
      c.Put(x, y, colour, std::pow(1 - d, power), Blend::Add);
    }
}

void Outline(Canvas& c, float width, Rgba colour) {
  const int w = c.Width(), h = c.Height(), r = int(std::ceil(width));
  // The grown alpha is collected first; painting during the scan would let new outline pixels grow
  // outlines of their own.
  std::vector<float> grown(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float best = 0;
      for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i) {
          if (!c.Inside(x + i, y + j)) continue;
          const float d = std::hypot(float(i), float(j));
          // With width 2, an opaque pixel 1 away counts fully and one 2 away counts half.
          const float k = Clamp01(width + 0.5f - d);
          best = std::max(best, c.At(x + i, y + j).a * k);
        }
      grown[size_t(y) * w + x] = best;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.Put(x, y, colour, grown[size_t(y) * w + x], Blend::Under);
}

static void BlurPlane(std::vector<float>& v, int w, int h, int radius) {
  std::vector<float> tmp(v.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0;
      int n = 0;
      for (int i = -radius; i <= radius; ++i) {
        const int xx = x + i;
        if (xx >= 0 && xx < w) s += v[size_t(y) * w + xx];
        // Cells outside count as zeros because n grows for them too. At the left edge of an
        // all-ones plane, the row pass with radius 1 gives 2/3.
        ++n;
      }
      tmp[size_t(y) * w + x] = s / n;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0;
      int n = 0;
      for (int j = -radius; j <= radius; ++j) {
        const int yy = y + j;
        if (yy >= 0 && yy < h) s += tmp[size_t(yy) * w + x];
        ++n;
      }
      v[size_t(y) * w + x] = s / n;
    }
}

void DropShadow(Canvas& c, float dx, float dy, float blur, Rgba colour) {
  const int w = c.Width(), h = c.Height();
  std::vector<float> a(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Looks back from the shadow to its source: with dx 3, pixel 10 reads alpha at 7.
      const int sx = int(std::lround(x - dx)), sy = int(std::lround(y - dy));
      if (c.Inside(sx, sy)) a[size_t(y) * w + x] = c.At(sx, sy).a;
    }
  // A blur below 1 leaves the shadow sharp, and fractions are cut off: 2.9 blurs by 2. The second
  // pass smooths the box profile.
  if (blur >= 1) {
    BlurPlane(a, w, h, int(blur));
    BlurPlane(a, w, h, int(blur));
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.Put(x, y, colour, a[size_t(y) * w + x], Blend::Under);
}

void Bevel(Canvas& c, float depth, float strength, float lx, float ly) {
  const int w = c.Width(), h = c.Height();
  std::vector<float> a(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = c.At(x, y).a;
  const int radius = std::max(1, int(depth));
  // Blurring turns the hard alpha edge into a slope that the differences below can measure. A
  // wider blur flattens it, which the factor depth offsets.
  BlurPlane(a, w, h, radius);
  auto A = [&](int x, int y) {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return a[size_t(y) * w + x];
  };
  const float len = std::hypot(lx, ly);
  lx /= len;
  ly /= len;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba& p = c.At(x, y);
      if (p.a <= 0) continue;
      const float gx = A(x + 1, y) - A(x - 1, y), gy = A(x, y + 1) - A(x, y - 1);
      // Uphill points inward; an edge whose inward side faces away from the light is lit.
      const float lit = -(gx * lx + gy * ly) * strength * depth;
      const float k = std::clamp(lit, -1.0f, 1.0f);
      if (k > 0) {
        p.r += (1 - p.r) * k * 0.8f;
        p.g += (1 - p.g) * k * 0.8f;
        p.b += (1 - p.b) * k * 0.8f;
      } else {
        p.r *= 1 + k * 0.7f;
        p.g *= 1 + k * 0.7f;
        p.b *= 1 + k * 0.7f;
      }
    }
}

void BoxBlur(Canvas& c, int radius, int passes) {
  const int w = c.Width(), h = c.Height();
  std::vector<float> pr(size_t(w) * h), pg(pr.size()), pb(pr.size()), pa(pr.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgba& p = c.At(x, y);
      const size_t i = size_t(y) * w + x;
      // Premultiplying keeps the unseen colour of transparent pixels from bleeding into the edges.
      pr[i] = p.r * p.a;
      pg[i] = p.g * p.a;
      pb[i] = p.b * p.a;
      pa[i] = p.a;
    }
  for (int k = 0; k < passes; ++k) {
    BlurPlane(pr, w, h, radius);
    BlurPlane(pg, w, h, radius);
    BlurPlane(pb, w, h, radius);
    BlurPlane(pa, w, h, radius);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      const float a = pa[i];
      c.At(x, y) = a > 1e-6f ? Rgba{pr[i] / a, pg[i] / a, pb[i] / a, a} : Rgba{};
    }
}

void Grain(Canvas& c, float scale, float amount, uint32_t seed, int octaves) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      Rgba& p = c.At(x, y);
      if (p.a <= 0) continue;
      // Centres the noise on zero, so amount 0.2 gives factors between 0.8 and 1.2.
      const float n = (Fbm(x / scale, y / scale, seed, octaves) - 0.5f) * 2 * amount;
      const float k = 1 + n;
      p.r = Clamp01(p.r * k);
      p.g = Clamp01(p.g * k);
      p.b = Clamp01(p.b * k);
    }
}

void MakeAdditive(Canvas& c) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      Rgba& p = c.At(x, y);
      const float r = p.r * p.a, g = p.g * p.a, b = p.b * p.a;
      // Red 0.8 and green 0.4 at alpha 0.5 premultiply to 0.4 and 0.2, giving (1, 0.5, 0) at alpha
      // 0.4. Colour times alpha, the light added, is unchanged.
      const float m = std::max({r, g, b});
      p = m > 1e-6f ? Rgba{r / m, g / m, b / m, m} : Rgba{};
    }
}

void DrawTransformed(Canvas& dst, const Canvas& src, float sx, float sy, float dx, float dy,
                     float angle, float scale, float alpha, Blend mode) {
  const float ca = std::cos(angle), sa = std::sin(angle);
  // Bounding box of the source corners after the transform.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  const float cx[4] = {0, float(src.Width()), 0, float(src.Width())};
  const float cy[4] = {0, 0, float(src.Height()), float(src.Height())};
  for (int i = 0; i < 4; ++i) {
    const float ux = (cx[i] - sx) * scale, uy = (cy[i] - sy) * scale;
    const float X = dx + ux * ca - uy * sa, Y = dy + ux * sa + uy * ca;
    minX = std::min(minX, X);
    maxX = std::max(maxX, X);
    minY = std::min(minY, Y);
    maxY = std::max(maxY, Y);
  }
  const int x0 = std::max(0, int(std::floor(minX)) - 1), x1 = std::min(dst.Width(), int(maxX) + 2);
  const int y0 = std::max(0, int(std::floor(minY)) - 1), y1 = std::min(dst.Height(), int(maxY) + 2);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f - dx, py = y + 0.5f - dy;
      // Mapping backwards from the target pixel leaves no holes when enlarging; scale must not be
      // zero. Sample mixes at most four source pixels, so strong shrinking skips some.
      const float ux = (px * ca + py * sa) / scale + sx, uy = (-px * sa + py * ca) / scale + sy;
      const Rgba s = src.Sample(ux, uy);
      if (s.a <= 0) continue;
      dst.Put(x, y, s, alpha, mode);
    }
}

void DrawAt(Canvas& dst, const Canvas& src, int x, int y, Blend mode, float alpha) {
  for (int j = 0; j < src.Height(); ++j)
    for (int i = 0; i < src.Width(); ++i) {
      const Rgba& s = src.At(i, j);
      if (s.a > 0) dst.Put(x + i, y + j, s, alpha, mode);
    }
}

void PutCel(Canvas& sheet, const Canvas& cel, int column, int row) {
  for (int j = 0; j < cel.Height(); ++j)
    for (int i = 0; i < cel.Width(); ++i) {
      // The cell size comes from this cel, so cels of one sheet must match in size. Pixels are
      // replaced, not blended.
      const int x = column * cel.Width() + i, y = row * cel.Height() + j;
      if (sheet.Inside(x, y)) sheet.At(x, y) = cel.At(i, j);
    }
}

void Tint(Canvas& c, Rgba t) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      Rgba& p = c.At(x, y);
      p.r *= t.r;
      p.g *= t.g;
      p.b *= t.b;
    }
}

std::vector<uint8_t> ToRgba8(const Canvas& c, bool opaque) {
  std::vector<uint8_t> out(size_t(c.Width()) * c.Height() * 4);
  auto q = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); };
  size_t i = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const Rgba& p = c.At(x, y);
      if (opaque) {
        // Flatten anything left translucent onto black.
        out[i++] = q(p.r * p.a);
        out[i++] = q(p.g * p.a);
        out[i++] = q(p.b * p.a);
        out[i++] = 255;
      } else {
        // Alpha under half a step rounds to 0, and the colour is zeroed with it.
        const bool clear = p.a < 0.5f / 255.0f;
        out[i++] = clear ? 0 : q(p.r);
        out[i++] = clear ? 0 : q(p.g);
        out[i++] = clear ? 0 : q(p.b);
        out[i++] = q(p.a);
      }
    }
  return out;
}

}  // namespace PictureGen
