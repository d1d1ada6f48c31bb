#pragma once
#include <cstdint>

namespace Moss::Compositor {

// How one row of source pixels is laid onto a row of the target (the pixel rules of Graphics.h).
struct SpanMode {
  int blend = 0;          // kBlendNormal or kBlendAdditive
  bool tint = false;      // multiply the source by the pen
  uint32_t penR = 255, penG = 255, penB = 255, penA = 255;
  bool sourceOpaque = false;  // every source pixel has alpha 255
  bool targetOpaque = false;  // every target pixel has alpha 255
};

// round(x / 255) for 0 <= x <= 255 * 255 + 255, without a division.
constexpr uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Lays a block of w x h source pixels onto the target; strides count pixels.
void Rows(uint32_t* target, int targetStride, const uint32_t* source, int sourceStride, int w, int h,
          const SpanMode& mode);
// Lays n source pixels onto n target pixels.
void Span(uint32_t* target, const uint32_t* source, int n, const SpanMode& mode);
// Lays one colour onto n target pixels (tinting does not apply).
void Fill(uint32_t* target, int n, uint32_t argb, int blend, bool targetOpaque);
// One pixel by the general rule, for lines and tests of the fast paths.
uint32_t Blend(uint32_t target, uint32_t source, int blend);

}  // namespace Moss::Compositor
