#pragma once
#include <string_view>

#include "framework/Font.h"

namespace Moss {

// A small built-in bitmap font (printable ASCII, 5 x 7 glyphs in a 6-pixel cell) for the diagnostic
// overlays, which need a font before any data is read. The size argument only keeps call sites
// readable; the font has one size.
class SysFont : public Font {
 public:
  SysFont() = default;
  explicit SysFont(int /*pointSize*/) {}
  SysFont(std::string_view /*face*/, int /*pointSize*/) {}

  int Height() const override { return kHeight; }
  int Ascent() const override { return kAscent; }
  int MeasureText(std::string_view text) const override;
  int GlyphAdvance(char c) const override;
  std::unique_ptr<Font> Duplicate() const override;
  void DrawText(Graphics& g, int x, int y, std::string_view text) const override;
  void GlyphBoxes(std::string_view text, int x, int y, std::vector<Rect>& boxes) const override;

  static constexpr int kHeight = 10;
  static constexpr int kAscent = 8;
  static constexpr int kAdvance = 6;
};

}  // namespace Moss
