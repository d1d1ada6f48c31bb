#include "tools/picturegen/FontBaker.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tools/picturegen/Output.h"

namespace PictureGen {

std::vector<FontLook> GameFontLooks() {
  std::vector<FontLook> looks;
  {  // Panel numbers: seven digits and two commas fit the panel's 104 pixels, and the two digits
     // of the lives and coins, written from x 734, end before the golden wing at 755.
    FontLook f{"Score", {}, 0};
    f.style.font = FontFiles::SansCondensedBold();
    f.style.size = 16;
    f.style.top = Col(255, 255, 255);
    f.style.bottom = Col(196, 204, 222);
    f.style.outline = 1.6f;
    f.style.outlineColour = Col(18, 16, 30);
    f.style.shadowX = 1;
    f.style.shadowY = 2;
    f.style.shadowBlur = 1;
    f.style.shadowColour = Col(0, 0, 0, 0.7f);
    looks.push_back(f);
  }
  {  // Small labels: panel captions, the level caption, hints, the tip's Close; the serif of the
     // text buttons, condensed and a size up: "Click here to change player..." stays within the
     // menu's 197 pixels that answer the pointer.
    FontLook f{"Label", {}, 0};
    f.style.font = FontFiles::SerifCondensedBold();
    f.style.size = 12;
    f.style.shadowX = 1;
    f.style.shadowY = 1;
    f.style.shadowColour = Col(0, 0, 0, 0.75f);
    looks.push_back(f);
  }
  {  // Gold: rising texts and the version line; baked in gold so a white pen shows gold.
    FontLook f{"Gold", {}, 0};
    f.style.font = FontFiles::SerifBold();
    f.style.size = 17;
    f.style.top = Col(255, 250, 200);
    f.style.bottom = Col(214, 146, 28);
    f.style.outline = 1.2f;
    f.style.outlineColour = Col(70, 38, 6);
    f.style.shadowX = 1;
    f.style.shadowY = 1;
    f.style.shadowColour = Col(0, 0, 0, 0.6f);
    f.style.bevel = 0.5f;
    looks.push_back(f);
  }
  {  // Button: labels, dialog lines, names, the story and the hiscore rows. The story is written
     // 21 pixels a line through a band 12 above and 12 below the pen's baseline, while the line
     // above stays uncovered down to 10 above it: letters may rise 9 above the baseline and
     // hang 11 below it. A serif with a tall x-height stays readable within that.
    FontLook f{"Button", {}, 20};
    f.style.font = FontFiles::SerifBold();
    f.style.size = 11;
    f.style.shadowX = 1;
    f.style.shadowY = 1;
    f.style.shadowColour = Col(0, 0, 0, 0.45f);
    looks.push_back(f);
  }
  {  // Dialog titles and the big banners. The tip dialog writes its title on baseline 14 of its
     // frame, so letters and rim rise at most 12 above the baseline. The storybook serif's bold
     // file holds only ASCII and old-style figures: its regular face, thickened, has them all.
    FontLook f{"DialogHead", {}, 0};
    f.style.font = FontFiles::StoryRegular();
    f.style.embolden = 0.7f;
    f.style.size = 14;
    f.style.top = Col(255, 255, 255);
    f.style.bottom = Col(222, 214, 200);
    f.style.outline = 0.6f;
    f.style.outlineColour = Col(32, 20, 10, 0.9f);
    f.style.shadowX = 1;
    f.style.shadowY = 2;
    f.style.shadowBlur = 0;
    f.style.shadowColour = Col(0, 0, 0, 0.6f);
    looks.push_back(f);
  }
  {  // Map titles: "Drummelvale - Zevir's Cave" fits the title ribbon.
    FontLook f{"Map", {}, 0};
    f.style.font = FontFiles::StoryRegular();
    f.style.embolden = 1.3f;
    f.style.size = 30;
    f.style.top = Col(255, 255, 255);
    f.style.bottom = Col(236, 226, 204);
    f.style.outline = 1.6f;
    f.style.outlineColour = Col(40, 24, 8);
    f.style.shadowX = 2;
    f.style.shadowY = 2;
    f.style.shadowBlur = 1;
    f.style.shadowColour = Col(0, 0, 0, 0.55f);
    f.style.bevel = 0.35f;
    looks.push_back(f);
  }
  return looks;
}

namespace {

struct BakedGlyph {
  unsigned code = 0;
  Canvas cel;
  int offsetX = 0, offsetY = 0;  // cel top-left relative to the pen point on the baseline
  int advance = 0;
  int x = 0, y = 0;  // place in the sheet
};

// Styles one glyph the way DrawText styles a word, then trims it to its visible pixels.
BakedGlyph Bake(const TextStyle& s, unsigned code, float capHeight) {
  BakedGlyph b;
  b.code = code;
  const GlyphMask g = RenderGlyph(s.font, s.size, code, s.embolden);
  if (!g.ok) return b;  // the face lacks it: no record, so the game refuses it where typed
  b.advance = int(std::lround(g.advance + s.tracking));
  const int pad = int(std::ceil(s.outline + s.shadowBlur * 2 +
                                std::max(std::fabs(s.shadowX), std::fabs(s.shadowY)))) +
                  2;
  Canvas c(std::max(1, g.width) + 2 * pad, std::max(1, g.height) + 2 * pad);
  const float baseline = float(pad - g.top);  // baseline row inside the cel
  for (int j = 0; j < g.height; ++j)
    for (int k = 0; k < g.width; ++k) {
      const float cover = g.cover[size_t(j) * g.width + k];
      if (cover <= 0) continue;
      const float t = Clamp01((pad + j + 0.5f - (baseline - capHeight)) / capHeight);
      c.Put(pad + k, pad + j, Mix(s.top, s.bottom, t), cover);
    }
  if (s.bevel > 0) Bevel(c, 1.5f, s.bevel);
  if (s.outline > 0) Outline(c, s.outline, s.outlineColour);
  if (s.shadowColour.a > 0 && (s.shadowX != 0 || s.shadowY != 0 || s.shadowBlur > 0))
    DropShadow(c, s.shadowX, s.shadowY, s.shadowBlur, s.shadowColour);
  // Trim.
  int x0 = c.Width(), y0 = c.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.At(x, y).a >= 1.0f / 255) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) {  // blank (space): one clear pixel keeps the rectangle valid
    b.cel = Canvas(1, 1);
    b.offsetX = 0;
    b.offsetY = -1;
    return b;
  }
  b.cel = Canvas(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) b.cel.At(x - x0, y - y0) = c.At(x, y);
  b.offsetX = g.left - pad + x0;
  b.offsetY = g.top - pad + y0;
  return b;
}

}  // namespace

bool BakeFont(const FontLook& look, const std::string& dataDir) {
  const TextStyle& s = look.style;
  const FaceMetrics m = Metrics(s.font, s.size);
  if (m.lineHeight <= 0) return false;
  const float capHeight = m.ascent * 0.72f;
  std::vector<BakedGlyph> glyphs;
  for (unsigned code = 32; code <= 255; ++code) {
    if (code >= 127 && code < 160) continue;  // control codes have no glyphs
    BakedGlyph b = Bake(s, code, capHeight);
    if (b.cel.Width() == 0) continue;
    glyphs.push_back(std::move(b));
  }
  // Shelf packing, tallest first, one clear pixel between glyphs.
  std::vector<size_t> order(glyphs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return glyphs[a].cel.Height() > glyphs[b].cel.Height();
  });
  const int sheetWidth = s.size >= 24 ? 512 : 256;
  int x = 1, y = 1, shelf = 0;
  for (size_t i : order) {
    BakedGlyph& g = glyphs[i];
    if (x + g.cel.Width() + 1 > sheetWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    g.x = x;
    g.y = y;
    x += g.cel.Width() + 1;
    shelf = std::max(shelf, g.cel.Height());
  }
  const int sheetHeight = y + shelf + 1;
  Canvas sheet(sheetWidth, sheetHeight);
  for (const BakedGlyph& g : glyphs) DrawAt(sheet, g.cel, g.x, g.y);

  std::string text = "# " + look.name + " image font, baked from " +
                     std::filesystem::path(s.font).filename().string() + " at " +
                     std::to_string(s.size) + " pixels\n";
  text += "image " + look.name + "\n";
  // Widgets set a line's baseline this far below its top (a button's label, a name field): half a
  // line plus half the capitals' height puts the capitals in the line's middle.
  const int lineHeight = look.lineHeight ? look.lineHeight : m.lineHeight;
  int capRise = m.ascent;
  for (const BakedGlyph& g : glyphs)
    if (g.code == 'H') capRise = -g.offsetY;
  text += "lineheight " + std::to_string(lineHeight) + "\n";
  text += "ascent " + std::to_string((lineHeight + capRise + 1) / 2) + "\n";
  for (const BakedGlyph& g : glyphs) {
    char line[128];
    std::snprintf(line, sizeof line, "glyph %u %d %d %d %d %d %d %d\n", g.code, g.x, g.y,
                  g.cel.Width(), g.cel.Height(), g.offsetX, g.offsetY, g.advance);
    text += line;
  }
  for (unsigned a = 32; a < 127; ++a)
    for (unsigned b = 32; b < 127; ++b) {
      const int k = KerningPixels(s.font, s.size, a, b);
      if (k != 0)
        text +=
            "kern " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(k) + "\n";
    }
  const std::string base = dataDir + "/fonts/" + look.name;
  return StorePicture(sheet, base + ".png", false) && StoreText(base + ".txt", text);
}

}  // namespace PictureGen
