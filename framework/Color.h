#pragma once
#include <cstdint>

namespace Moss {

// A colour with 8-bit red, green, blue and alpha (255 opaque). Components given as int are clamped
// to 0..255, so a pen computed as "alpha x scale" never wraps around.
struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  constexpr Color() = default;
  constexpr Color(int red, int green, int blue, int alpha = 255)
      : r(Clamp(red)), g(Clamp(green)), b(Clamp(blue)), a(Clamp(alpha)) {}

  // The packed pixel value of this colour: 0xAARRGGBB (see MemoryImage.h for the layout).
  constexpr uint32_t ToArgb() const {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
  }
  static constexpr Color FromArgb(uint32_t argb) {
    return Color(int((argb >> 16) & 0xff), int((argb >> 8) & 0xff), int(argb & 0xff),
                 int(argb >> 24));
  }

  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return Color(255, 255, 255); }
  static constexpr Color Black() { return Color(0, 0, 0); }

 private:
  static constexpr uint8_t Clamp(int v) { return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }
};

}  // namespace Moss
