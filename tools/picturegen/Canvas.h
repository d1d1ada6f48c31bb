#pragma once
// A float RGBA painting surface and the anti-aliased primitives the picture painters share.
// Colours are straight (not premultiplied) with components 0..1. Shapes are signed distance
// functions in pixels (negative inside); a pixel is covered by clamp(0.5 - d) sampled at its
// centre, which gives one-pixel soft edges at any angle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace PictureGen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba Col(int r, int g, int b, float a = 1.0f) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
inline Rgba Mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}
inline Rgba Scale(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Smooth(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

enum class Blend { Over, Add, Under, Erase };

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height) : mWidth(width), mHeight(height), mPixels(size_t(width) * height) {}

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  Rgba& At(int x, int y) { return mPixels[size_t(y) * mWidth + x]; }
  const Rgba& At(int x, int y) const { return mPixels[size_t(y) * mWidth + x]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }

  // Composites colour c with extra coverage k onto one pixel.
  void Put(int x, int y, Rgba c, float k, Blend mode = Blend::Over);
  // Bilinear sample with transparent outside, premultiplied internally so edges stay clean.
  Rgba Sample(float x, float y) const;

  void Clear(Rgba c) { std::fill(mPixels.begin(), mPixels.end(), c); }

 private:
  int mWidth = 0, mHeight = 0;
  std::vector<Rgba> mPixels;
};

// ---- signed distance helpers (pixels; negative inside)
// -------------------------------------------
float SdCircle(float x, float y, float cx, float cy, float r);
float SdEllipse(float x, float y, float cx, float cy, float rx, float ry);
float SdBox(float x, float y, float cx, float cy, float hw, float hh, float radius = 0);
float SdSegment(float x, float y, float ax, float ay, float bx, float by, float r);
float SdPolygon(float x, float y, const std::vector<float>& xy);  // x0 y0 x1 y1 ...
inline float SdUnion(float a, float b) { return std::min(a, b); }
inline float SdCut(float a, float b) { return std::max(a, -b); }
inline float SdIntersect(float a, float b) { return std::max(a, b); }
inline float SdSmoothUnion(float a, float b, float k) {
  const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return b + (a - b) * h - k * h * (1 - h);
}

using Sdf = std::function<float(float, float)>;
using Shader = std::function<Rgba(float, float)>;

// Fills the shape inside the box (x0, y0)..(x1, y1) with the shader's colour.
void Fill(Canvas& c, const Sdf& sdf, const Shader& shader, Blend mode = Blend::Over,
          float x0 = -1e9f, float y0 = -1e9f, float x1 = 1e9f, float y1 = 1e9f);
inline void Fill(Canvas& c, const Sdf& sdf, Rgba colour, Blend mode = Blend::Over) {
  Fill(
      c, sdf, [colour](float, float) { return colour; }, mode);
}
// Every pixel through the shader (gradients, skies).
void Paint(Canvas& c, const Shader& shader, Blend mode = Blend::Over);

// ---- noise (deterministic, seedable)
// -------------------------------------------------------------
float Hash01(int x, int y, uint32_t seed);
float ValueNoise(float x, float y, uint32_t seed);        // 0..1, smooth
float Fbm(float x, float y, uint32_t seed, int octaves);  // 0..1, fractal sum

// A small deterministic generator for painters (never the game's generator).
// Take one draw per statement: C++ leaves the order of a call's arguments and of an operator's
// operands open, and gcc and clang choose differently, which would paint different pictures.
class Dice {
 public:
  explicit Dice(uint32_t seed) : mState(seed * 2654435761u + 12345u) {}
  uint32_t Next() {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return mState;
  }
  float Unit() { return (Next() & 0xffffff) / float(0x1000000); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Int(int n) { return int(Next() % uint32_t(n)); }

 private:
  uint32_t mState;
};
uint32_t NameSeed(const char* text);

// ---- effects
// ------------------------------------------------------------------------------------- A soft
// round light: colour scaled by (1 - d / r) ^ power, added (or composited) at (cx, cy).
void Glow(Canvas& c, float cx, float cy, float r, Rgba colour, float power = 2.0f,
          Blend mode = Blend::Add);
void GlowEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba colour,
                 float power = 2.0f);
// A dark band around everything opaque, width in pixels.
void Outline(Canvas& c, float width, Rgba colour);
// Blurred, offset copy of the alpha under the picture.
void DropShadow(Canvas& c, float dx, float dy, float blur, Rgba colour);
// Lights the picture from its own alpha relief: edges facing (lx, ly) brighten, the others darken.
void Bevel(Canvas& c, float depth, float strength, float lx = -0.6f, float ly = -0.8f);
void BoxBlur(Canvas& c, int radius, int passes = 2);
// Darkens or lightens the colour by value noise, keeping alpha (grain for wood, stone, bark).
void Grain(Canvas& c, float scale, float amount, uint32_t seed, int octaves = 4);
// Turns a painted light picture into an additive one: colour premultiplied, alpha = brightness.
void MakeAdditive(Canvas& c);

// ---- composing
// ------------------------------------------------------------------------------------ Draws src
// with its (sx, sy) point placed on (dx, dy), turned by angle radians and scaled.
void DrawTransformed(Canvas& dst, const Canvas& src, float sx, float sy, float dx, float dy,
                     float angle = 0, float scale = 1, float alpha = 1, Blend mode = Blend::Over);
void DrawAt(Canvas& dst, const Canvas& src, int x, int y, Blend mode = Blend::Over,
            float alpha = 1);
// Copies a cel-sized canvas into cel (column, row) of a sheet.
void PutCel(Canvas& sheet, const Canvas& cel, int column, int row);
// Multiplies colour by a tint (alpha kept).
void Tint(Canvas& c, Rgba tint);

// 8-bit RGBA rows, top first, for the picture writer. Opaque pictures get alpha 255 everywhere.
std::vector<uint8_t> ToRgba8(const Canvas& c, bool opaque);

}  // namespace PictureGen
