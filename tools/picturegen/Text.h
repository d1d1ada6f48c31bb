#pragma once
// Text through FreeType, for the image fonts and for the words painted into pictures (button
// signs, help pages, tips). Faces are opened once per thread, so painters may run in parallel.
#include <string>
#include <string_view>
#include <vector>

#include "tools/picturegen/Canvas.h"

namespace PictureGen {

// The font files the game's looks are made from (Debian's fonts-dejavu-core, fonts-dejavu-extra
// and fonts-ebgaramond).
struct FontFiles {
  static const char* SansBold();
  static const char* Sans();
  static const char* SerifBold();
  static const char* SansCondensedBold();
  static const char* SerifCondensedBold();
  static const char* StoryBold();  // EB Garamond bold: the storybook serif
  static const char* StoryRegular();
  static const char* StoryItalic();
  static std::vector<std::string> All();
};

// A glyph's coverage, 0..1, with its top-left relative to the pen point on the baseline.
struct GlyphMask {
  int width = 0, height = 0;
  int left = 0, top = 0;  // top is negative above the baseline
  float advance = 0;
  std::vector<float> cover;
  bool ok = false;
};

struct FaceMetrics {
  int ascent = 0, descent = 0, lineHeight = 0;
};

// Digits come as lining figures wherever the face carries them as alternates (a face whose plain
// digits are old-style would make 1 read as "ı" and 0 as "o"). embolden thickens every stroke by
// that many pixels, for a bold weight of a face whose bold file lacks letters.
GlyphMask RenderGlyph(const char* fontFile, int pixelSize, unsigned code, float embolden = 0);
FaceMetrics Metrics(const char* fontFile, int pixelSize);
// Extra advance FreeType's kerning table gives a pair (0 when the face has none).
int KerningPixels(const char* fontFile, int pixelSize, unsigned first, unsigned second);

struct TextStyle {
  const char* font = nullptr;
  int size = 16;
  Rgba top{1, 1, 1, 1};     // fill colour at the top of the letters
  Rgba bottom{1, 1, 1, 1};  // and at the baseline
  float outline = 0;        // width of a dark rim
  Rgba outlineColour{0, 0, 0, 1};
  float shadowX = 0, shadowY = 0, shadowBlur = 0;
  Rgba shadowColour{0, 0, 0, 0.6f};
  float tracking = 0;  // extra pixels between letters
  float bevel = 0;     // relief lighting of the letters
  float embolden = 0;  // extra stroke width in pixels (RenderGlyph)
};

int TextWidth(const TextStyle& style, std::string_view text);
// Writes text at baseline y; align -1 left from x, 0 centred on x, 1 right-aligned at x.
void DrawText(Canvas& c, const TextStyle& style, float x, float y, std::string_view text,
              int align = -1);
// Breaks text into lines no wider than width (on blanks) and writes them lineGap apart.
// Returns the baseline after the last line.
float DrawParagraph(Canvas& c, const TextStyle& style, float x, float y, float width, float lineGap,
                    std::string_view text, int align = -1);

}  // namespace PictureGen
