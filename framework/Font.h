#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "framework/Rect.h"

namespace Moss {

class Graphics;

// Text alignment: -1 left, 0 centred, 1 right.
enum TextJustify : int { kJustifyLeft = -1, kJustifyCentre = 0, kJustifyRight = 1 };

// Where aligned text starts: left at x; centred at x + (width - textWidth) / 2 (the division
// truncates toward zero, so with width -1 the text centres on x); right at x + width - textWidth.
constexpr int AlignedTextStart(int x, int width, int textWidth, int justification) {
  if (justification == kJustifyCentre) return x + (width - textWidth) / 2;
  if (justification == kJustifyRight) return x + width - textWidth;
  return x;
}

// A font the renderer writes with. Positions are baselines: (x, y) is the pen point on the
// baseline of the first character.
class Font {
 public:
  virtual ~Font() = default;

  virtual int Height() const = 0;  // distance between baselines
  virtual int Ascent() const = 0;  // baseline below the top of a line
  virtual int LineSpacing() const { return Height(); }
  virtual int MeasureText(std::string_view text) const = 0;
  virtual int GlyphAdvance(char c) const = 0;
  // A copy of its own, so that changing its zoom leaves the original alone.
  virtual std::unique_ptr<Font> Duplicate() const = 0;
  // Writes the text in the graphics' pen colour and alpha, with its blend mode and clip.
  virtual void DrawText(Graphics& g, int x, int y, std::string_view text) const = 0;
  // The inked box of each glyph DrawText would write from the pen point (x, y), in its order; a
  // font that cannot tell gives the whole line's box.
  virtual void GlyphBoxes(std::string_view text, int x, int y, std::vector<Rect>& boxes) const {
    boxes.push_back(Rect(x, y - Ascent(), MeasureText(text), Height()));
  }
};

}  // namespace Moss
