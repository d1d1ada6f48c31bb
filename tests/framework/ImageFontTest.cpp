/*
 * Loads a small picture font from a text descriptor and checks its measuring, tinted drawing and
 * zoom, then feeds it damaged descriptors. The built-in SysFont gets a check of its own at the
 * end. Drawing tests paint on an opaque black image and compare pixels, with the blended values
 * worked out by PixelFormula. The log sink is shared by the whole process, so tests that replace
 * it put null back when done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "framework/Log.h"
#include "framework/MemoryImage.h"
#include "framework/SysFont.h"
#include "tests/TestPaths.h"
#include "tests/framework/PixelFormula.h"

namespace {

using Moss::Color;
using Moss::ImageFont;
using Moss::MemoryImage;
namespace F = PixelFormula;

constexpr uint32_t kBack = 0xff000000u;

std::string TinyPath() { return (MossTest::SourceDir() / "tests/data/fonts/Tiny.txt").string(); }

// Declares the image opaque after clearing it, so text is blended onto a solid background.
MemoryImage Black(int w, int h) {
  MemoryImage target(w, h);
  target.Clear(kBack);
  target.FixAlphaKind(false, false);
  return target;
}

// Tiny: 'A' 3 x 5 solid white (offset 0, -5, advance 4), 'B' 2 x 5 gold at half alpha (offset 1,
// -4, advance 3), '?' a white top bar (advance 4), kerning A-B -1; line height 7, ascent 5.
TEST(ImageFont, ReadsTheDescriptorAndMeasuresWithKerning) {
  ImageFont font(TinyPath());
  ASSERT_TRUE(font.IsLoaded());
  EXPECT_EQ(font.Height(), 7);
  EXPECT_EQ(font.Ascent(), 5);
  // Kerning applies to the pair in its order: "AB" is 4 - 1 + 3 = 6, but "BA" is 3 + 4 = 7. An
  // unknown character counts as '?', so "xB" is 4 + 3 = 7.
  struct Case {
    const char* text;
    int width;
  } cases[] = {{"", 0}, {"A", 4}, {"AB", 6}, {"BA", 7}, {"AAB", 10}, {"x", 4}, {"xB", 7}};
  for (const Case& c : cases) EXPECT_EQ(font.MeasureText(c.text), c.width) << c.text;
  EXPECT_EQ(font.GlyphAdvance('A'), 4);
  EXPECT_EQ(font.GlyphAdvance('z'), 4);  // no glyph: advances as '?'
}

TEST(ImageFont, DrawsGlyphsOnTheBaselineTintedByThePen) {
  ImageFont font(TinyPath());
  ASSERT_TRUE(font.IsLoaded());
  MemoryImage target = Black(12, 8);
  Moss::Graphics g(target);
  g.UseFont(&font);
  const Color pen(200, 100, 50, 255);
  g.UsePenColor(pen);
  g.PrintText("AB", 1, 6);
  EXPECT_FALSE(g.IsTintingImages());  // the font restores the graphics' tinting
  // The glyph pixel is tinted by the pen first and then blended over the background; 'B' keeps its
  // own alpha of 0x80 through this.
  const uint32_t a = F::Normal(kBack, F::Tint(0xffffffffu, pen));
  const uint32_t b = F::Normal(kBack, F::Tint(0x80c8a028u, pen));
  // Every pixel is compared, so column 4, the gap between the glyphs, and all the surroundings
  // must stay background.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      uint32_t want = kBack;
      if (x >= 1 && x < 4 && y >= 1 && y < 6) want = a;  // 'A' at pen 1, top 6 - 5
      if (x >= 5 && x < 7 && y >= 2 && y < 7) want = b;  // 'B' at pen 1 + 4 - 1, +1, top 6 - 4
      ASSERT_EQ(target.GetPixel(x, y), want) << x << "," << y;
    }
  }
}

TEST(ImageFont, ZoomScalesMetricsAndCopiesKeepTheirOwn) {
  ImageFont font(TinyPath());
  ASSERT_TRUE(font.IsLoaded());
  // The copy is taken before the zoom changes and must go on measuring at full size.
  std::unique_ptr<Moss::Font> copy = font.Duplicate();
  font.SetZoom(0.75f);
  EXPECT_EQ(font.MeasureText("AB"), 4);  // (4 - 1 + 3) x 0.75 = 4.5
  // 7 x 0.75 = 5.25, reported as 5.
  EXPECT_EQ(font.Height(), 5);
  EXPECT_EQ(copy->MeasureText("AB"), 6);
  // A new zoom replaces the old one and doesn't multiply with it: the 3 x 5 glyph becomes 6 x 10,
  // not 4.5 x 7.5.
  font.SetZoom(2.0f);
  MemoryImage target = Black(10, 12);
  Moss::Graphics g(target);
  g.UseFont(&font);
  g.PrintText("A", 0, 10);
  EXPECT_EQ(target.GetPixel(0, 0), 0xffffffffu);  // 6 x 10 at (0, 10 - 10)
  EXPECT_EQ(target.GetPixel(5, 9), 0xffffffffu);
  EXPECT_EQ(target.GetPixel(6, 5), kBack);
  EXPECT_EQ(target.GetPixel(2, 10), kBack);
}

// Each text has a single fault, must be refused and must log exactly one line. The picture is 8 x
// 5, so the glyph at x 6 with width 3 would reach column 9.
TEST(ImageFont, DamagedDescriptorsAreRejectedWithALogLine) {
  auto picture = std::make_shared<MemoryImage>(8, 5);
  const char* cases[] = {
      "lineheight 7\nascent 5\nglyph 65 0 0 3 5 0 -5 x\n",    // bad number
      "lineheight 7\nascent 5\nglyph 65 0 0 3 5 0 -5\n",      // missing field
      "lineheight 7\nascent 5\nglyph 65 6 0 3 5 0 -5 4\n",    // outside the picture
      "lineheight 7\nascent 5\nglyph 300 0 0 3 5 0 -5 4\n",   // code out of range
      "lineheight 7\nascent 5\nglyph 65 0 0 3 5 0 -5 4 9\n",  // extra field
      "lineheight 7\nglyph 65 0 0 3 5 0 -5 4\n",              // no ascent
      "lineheight -7\nascent 5\n",                            // negative height
      "lineheight 7\nascent 5\nkern 65 66\n",                 // short kern
      "lineheight 7\nascent 5\nwidth 9\n",                    // unknown record
      "lineheight 7\nlineheight 8\nascent 5\n",               // twice
  };
  for (const char* text : cases) {
    std::vector<std::string> lines;
    Moss::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    ImageFont font;
    EXPECT_FALSE(font.LoadFromText(text, picture, "bad.txt")) << text;
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(lines.size(), 1u) << text;
    // The sink holds a reference to this round's lines, so it has to go before they do.
    Moss::SetLogSink(nullptr);
  }
  ImageFont good;
  // Comments, blank lines and CRLF endings are accepted, and a glyph may fill the picture exactly.
  EXPECT_TRUE(good.LoadFromText("# fine\r\n\nlineheight 7\r\nascent 5\nglyph 65 0 0 8 5 0 -5 9\n",
                                picture, "ok.txt"));
}

TEST(ImageFont, AMissingDescriptorOrPictureFailsToLoad) {
  Moss::SetLogSink([](std::string_view) {});
  EXPECT_FALSE(ImageFont((MossTest::ScratchDir() / "none.txt").string()).IsLoaded());
  ImageFont font;
  EXPECT_FALSE(font.LoadFromText("image Nowhere\nlineheight 7\nascent 5\n", TinyPath()));
  // A descriptor of comments past a megabyte is damage, refused without being read whole.
  const std::filesystem::path huge = MossTest::ScratchDir() / "Huge.txt";
  // The lines after the long comment are valid, so size alone can cause the refusal. The temporary
  // stream closes at the end of this statement, so the file is complete before the font opens it.
  std::ofstream(huge) << std::string(1 << 20, '#') << "\nlineheight 7\nascent 5\n";
  EXPECT_FALSE(ImageFont(huge.string()).IsLoaded());
  Moss::SetLogSink(nullptr);
}

TEST(SysFont, WritesInsideItsLineBoxInThePen) {
  Moss::SysFont font(8);
  EXPECT_EQ(font.MeasureText("FPS: 60"), 7 * Moss::SysFont::kAdvance);
  MemoryImage target = Black(40, 12);
  Moss::Graphics g(target);
  g.UseFont(&font);
  g.UsePenColor(Color(255, 255, 255));
  // With the baseline at Ascent the text has to fit in the rows above it, starting from row 0.
  g.PrintText("FPS", 2, font.Ascent());
  int lit = 0;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 40; ++x) {
      uint32_t p = target.GetPixel(x, y);
      if (p == kBack) continue;
      ++lit;
      EXPECT_EQ(p, 0xffffffffu);
      EXPECT_GE(x, 2);
      EXPECT_LT(x, 2 + 3 * Moss::SysFont::kAdvance);
      EXPECT_LT(y, font.Ascent());
    }
  }
  // Without a minimum of lit pixels, a font that draws nothing would pass the checks above.
  EXPECT_GT(lit, 20);
}

}  // namespace
