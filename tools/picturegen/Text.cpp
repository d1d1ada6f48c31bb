/*
 * Draws styled text onto a Canvas with glyphs rendered by FreeType. RenderGlyph turns one
 * character into a coverage mask, TextWidth adds up the advances, and DrawText colours the masks
 * on a layer of its own, applies the effects there and then places the layer. DrawParagraph breaks
 * text into lines by TextWidth and hands each to DrawText. They all share the calling thread's
 * open faces, whose pixel size is set anew on each request. Text is read byte by byte, each byte
 * being one character code.
 */
#include "tools/picturegen/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <map>
#include <memory>

namespace PictureGen {

const char* FontFiles::SansBold() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }
const char* FontFiles::Sans() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* FontFiles::SerifBold() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
}
const char* FontFiles::SansCondensedBold() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
}
const char* FontFiles::SerifCondensedBold() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-Bold.ttf";
}
const char* FontFiles::StoryBold() {
  return "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Bold.otf";
}
const char* FontFiles::StoryRegular() {
  return "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";
}
const char* FontFiles::StoryItalic() {
  return "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf";
}
// A list kept by hand: a font added above has to be entered here as well.
std::vector<std::string> FontFiles::All() {
  return {SansBold(),           Sans(),      SerifBold(),    SansCondensedBold(),
          SerifCondensedBold(), StoryBold(), StoryRegular(), StoryItalic()};
}

namespace {

// One FreeType library and its faces per thread: FreeType objects are not shared across threads.
struct ThreadFaces {
  FT_Library library = nullptr;
  // Keyed by path alone, so one face serves all sizes of a font.
  std::map<std::string, FT_Face> faces;
  ThreadFaces() { FT_Init_FreeType(&library); }
  ~ThreadFaces() {
    // Faces go before the library, because FT_Done_FreeType releases the faces still open and they
    // would otherwise be freed twice.
    for (auto& [name, face] : faces) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  // Opens a font on first use and returns null if that fails. Failures aren't remembered, so each
  // further request tries again and prints the message again.
  FT_Face Face(const char* file, int size) {
    auto it = faces.find(file);
    if (it == faces.end()) {
      FT_Face face = nullptr;
      if (!library || FT_New_Face(library, file, 0, &face) != 0) {
        std::fprintf(stderr, "picturegen: cannot open font %s\n", file);
        return nullptr;
      }
      it = faces.emplace(file, face).first;
    }
    // Needed on cached faces too, since the last caller may have set another size. A face
    // therefore keeps the wanted size only until the next request for the same file.
    FT_Set_Pixel_Sizes(it->second, 0, FT_UInt(size));
    return it->second;
  }
};

ThreadFaces& Faces() {
  // Created on a thread's first use and destroyed when that thread ends.
  thread_local ThreadFaces faces;
  return faces;
}

bool IsDigit(unsigned code) { return code >= '0' && code <= '9'; }

// A digit's lining figure in the face, 0 when the face has none.
FT_UInt LiningFigure(FT_Face face, unsigned code) {
  static constexpr const char* kLining[10] = {"zero.lnum",  "one.lnum",  "two.lnum", "three.lnum",
                                              "four.lnum",  "five.lnum", "six.lnum", "seven.lnum",
                                              "eight.lnum", "nine.lnum"};
  // Looks the figure up by glyph name, which needs a face that carries names. Index 0 sends
  // RenderGlyph back to the ordinary character map.
  if (!IsDigit(code) || !FT_HAS_GLYPH_NAMES(face)) return 0;
  return FT_Get_Name_Index(face, kLining[code - '0']);
}

}  // namespace

// Returns a mask with ok set only after the last step; each failure leaves early with what g held
// at the start. Storybook bold digits call it once more with the regular face and extra weight: at
// 40 pixels, 1.8 on top of embolden. That face isn't the bold one, so the recursion ends there.
GlyphMask RenderGlyph(const char* fontFile, int pixelSize, unsigned code, float embolden) {
  GlyphMask g;
  FT_Face face = Faces().Face(fontFile, pixelSize);
  if (!face) return g;
  // The storybook serif's bold file has old-style figures only; its regular face, thickened to
  // the bold's weight, lends the lining ones.
  if (IsDigit(code) && std::string_view(fontFile) == FontFiles::StoryBold())
    return RenderGlyph(FontFiles::StoryRegular(), pixelSize, code, embolden + pixelSize * 0.045f);
  FT_UInt index = LiningFigure(face, code);
  if (index == 0) index = FT_Get_Char_Index(face, code);
  // Index 0 means the face lacks the character. Only a space may go on, as its advance is still
  // wanted.
  if (index == 0 && code != ' ') return g;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return g;
  float extraAdvance = 0;
  if (embolden > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    // FreeType measures in 64ths of a pixel, so 1.5 becomes 96. The outline has to be changed
    // before FT_Render_Glyph turns it into a bitmap.
    const FT_Pos strength = FT_Pos(std::lround(embolden * 64));
    FT_Outline_Embolden(&face->glyph->outline, strength);
    // Thickened strokes grow both ways; move the glyph back by half so it keeps its place.
    FT_Outline_Translate(&face->glyph->outline, -strength / 2, 0);
    extraAdvance = embolden;
  }
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bm = face->glyph->bitmap;
  g.width = int(bm.width);
  g.height = int(bm.rows);
  g.left = face->glyph->bitmap_left;
  // FreeType counts upwards from the baseline and the canvas downwards: a glyph reaching 10 pixels
  // up gets top -10.
  g.top = -face->glyph->bitmap_top;
  g.advance = face->glyph->advance.x / 64.0f + extraAdvance;
  g.cover.resize(size_t(g.width) * g.height);
  // Rows are stepped by pitch, which can be larger than the width, and 0 to 255 becomes 0 to 1.
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      g.cover[size_t(y) * g.width + x] = bm.buffer[y * bm.pitch + x] / 255.0f;
  g.ok = true;
  return g;
}

FaceMetrics Metrics(const char* fontFile, int pixelSize) {
  FaceMetrics m;
  FT_Face face = Faces().Face(fontFile, pixelSize);
  if (!face) return m;
  m.ascent = int(std::lround(face->size->metrics.ascender / 64.0));
  // The descender is negative below the baseline, so the sign is turned: -320 gives 5 pixels.
  m.descent = int(std::lround(-face->size->metrics.descender / 64.0));
  m.lineHeight = int(std::lround(face->size->metrics.height / 64.0));
  return m;
}

int KerningPixels(const char* fontFile, int pixelSize, unsigned first, unsigned second) {
  FT_Face face = Faces().Face(fontFile, pixelSize);
  if (!face || !FT_HAS_KERNING(face)) return 0;
  FT_Vector k{};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second),
                 FT_KERNING_DEFAULT, &k);
  return int(std::lround(k.x / 64.0));
}

// Must add up advance, tracking and kerning exactly as DrawText moves its pen, or centred and
// right-aligned text would shift. Tracking also counts after the last character: two letters with
// tracking 2 gain 4.
int TextWidth(const TextStyle& style, std::string_view text) {
  float w = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const GlyphMask g =
        RenderGlyph(style.font, style.size, static_cast<unsigned char>(text[i]), style.embolden);
    w += g.advance + style.tracking;
    if (i + 1 < text.size())
      w += KerningPixels(style.font, style.size, static_cast<unsigned char>(text[i]),
                         static_cast<unsigned char>(text[i + 1]));
  }
  return int(std::lround(w));
}

// y is the baseline. x is the middle for align 0, the right edge for 1 and the left edge
// otherwise.
void DrawText(Canvas& c, const TextStyle& style, float x, float y, std::string_view text,
              int align) {
  if (text.empty() || !style.font) return;
  const FaceMetrics m = Metrics(style.font, style.size);
  const int width = TextWidth(style, text);
  if (align == 0) x -= width / 2.0f;
  if (align == 1) x -= width;
  // Room around the text so that outline and shadow aren't cut off at the layer's edge. Outline 2,
  // blur 3 and a shadow offset of (1, 2) give 2 + 6 + 1 + 2 + 3 = 14.
  const int pad = int(std::ceil(style.outline + style.shadowBlur * 2 + std::fabs(style.shadowX) +
                                std::fabs(style.shadowY))) +
                  3;
  Canvas layer(width + 2 * pad + 4, m.ascent + m.descent + 2 * pad);
  const float baseline = float(pad + m.ascent);
  // The colour runs from top to bottom between here and the baseline. With ascent 20 and pad 14
  // that is from 18.4 to 34; pixels outside take the nearer end colour.
  const float capTop = baseline - m.ascent * 0.78f;
  float pen = float(pad);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned code = static_cast<unsigned char>(text[i]);
    const GlyphMask g = RenderGlyph(style.font, style.size, code, style.embolden);
    // Only the drawing position is rounded; pen keeps its fraction, so rounding errors don't add
    // up along the line.
    const int gx = int(std::lround(pen)) + g.left, gy = int(baseline) + g.top;
    for (int j = 0; j < g.height; ++j)
      for (int k = 0; k < g.width; ++k) {
        const float cover = g.cover[size_t(j) * g.width + k];
        if (cover <= 0) continue;
        const float t = Clamp01((gy + j + 0.5f - capTop) / (baseline - capTop));
        layer.Put(gx + k, gy + j, Mix(style.top, style.bottom, t), cover, Blend::Over);
      }
    pen += g.advance + style.tracking;
    if (i + 1 < text.size())
      pen += KerningPixels(style.font, style.size, code, static_cast<unsigned char>(text[i + 1]));
  }
  // The order matters: the bevel works on the bare letters, the outline goes round them, and the
  // shadow is cast by both.
  if (style.bevel > 0) Bevel(layer, 1.5f, style.bevel);
  if (style.outline > 0) Outline(layer, style.outline, style.outlineColour);
  if (style.shadowColour.a > 0 &&
      (style.shadowX != 0 || style.shadowY != 0 || style.shadowBlur > 0))
    DropShadow(layer, style.shadowX, style.shadowY, style.shadowBlur, style.shadowColour);
  const float ox = x - pad, oy = y - baseline;
  // Whole-pixel placement keeps the glyph edges as FreeType drew them.
  DrawAt(c, layer, int(std::lround(ox)), int(std::lround(oy)));
}

// Wraps at spaces, breaks at '\n' and returns the baseline for the line after the last one; empty
// text returns y unchanged.
float DrawParagraph(Canvas& c, const TextStyle& style, float x, float y, float width, float lineGap,
                    std::string_view text, int align) {
  std::string line;
  // With an empty line DrawText draws nothing but y still advances, so two '\n' in a row leave a
  // blank line.
  auto flush = [&]() {
    const float lx = align == 0 ? x + width / 2 : (align == 1 ? x + width : x);
    DrawText(c, style, lx, y, line, align);
    y += lineGap;
    line.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      flush();
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
    const std::string word(text.substr(i, j - i));
    const std::string candidate = line.empty() ? word : line + " " + word;
    // A word wider than the paragraph isn't split; it gets its own line and runs over the width.
    if (!line.empty() && TextWidth(style, candidate) > width) {
      flush();
      line = word;
    } else {
      line = candidate;
    }
    i = j;
    // Skips one space only. A second one yields an empty word, which keeps the extra space within
    // a line and drops it at a line's start.
    if (i < text.size() && text[i] == ' ') ++i;
  }
  if (!line.empty()) flush();
  return y;
}

}  // namespace PictureGen
