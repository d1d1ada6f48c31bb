/*
 * Checks the drawing calls of Graphics: copies, cels, stretches, sub-pixel and turned draws,
 * boxes, lines and the start of aligned text. Several tests draw on a plain background and then
 * work back from each target pixel to the source pixel that belongs there, with their own
 * arithmetic. Where pixels are mixed, PixelFormula gives the expected colour instead. One test
 * draws at random and looks only for pixels written outside the clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "framework/Resample.h"
#include "tests/framework/PixelFormula.h"

namespace {

using Moss::Color;
using Moss::Graphics;
using Moss::MemoryImage;
using Moss::Rect;
namespace F = PixelFormula;

constexpr uint32_t kBack = 0xff202020u;

// An opaque image whose pixel (x, y) is a distinct colour, so misplaced pixels show.
MemoryImage Numbered(int w, int h) {
  // The column goes in the red byte and the row in the green, both counted from 1: pixel (2, 1) is
  // 0xff03025a, so a wrong colour tells where it came from.
  MemoryImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.SetPixel(x, y, 0xff000000u | uint32_t((x + 1) << 16 | (y + 1) << 8 | 0x5a));
  return image;
}

MemoryImage Background(int w, int h) {
  MemoryImage target(w, h);
  target.Clear(kBack);
  target.FixAlphaKind(false, false);
  return target;
}

// Where each target pixel should come from: (sx, sy) of the source, or none (-1).
template <typename Map>
void ExpectCopied(const MemoryImage& target, const MemoryImage& source, Map map, const char* what) {
  for (int y = 0; y < target.Height(); ++y) {
    for (int x = 0; x < target.Width(); ++x) {
      auto [sx, sy] = map(x, y);
      // A negative sx alone marks a pixel the draw must leave as background; sy is then not looked
      // at. A failed ASSERT leaves this helper only, so the caller's loop goes on to its next
      // case.
      uint32_t want = sx < 0 ? kBack : source.GetPixel(sx, sy);
      ASSERT_EQ(target.GetPixel(x, y), want) << what << " at " << x << "," << y;
    }
  }
}

TEST(GraphicsDraw, BlitsAreClippedToBoxTargetAndSource) {
  MemoryImage source = Numbered(4, 3);
  struct Case {
    const char* name;
    int tx, ty;  // translation
    Rect clip;   // ClipToBox, in drawing coordinates; w 0 = none
    int x, y;    // draw position
    Rect part;   // source part
  } cases[] = {
      {"whole", 0, 0, {}, 1, 1, {0, 0, 4, 3}},
      {"off the left and top", 0, 0, {}, -2, -1, {0, 0, 4, 3}},
      {"off the right and bottom", 0, 0, {}, 4, 3, {0, 0, 4, 3}},
      {"far away", 0, 0, {}, 1 << 30, -(1 << 30), {0, 0, 4, 3}},
      {"clip box", 0, 0, {2, 1, 2, 2}, 1, 0, {0, 0, 4, 3}},
      {"translated clip", 3, 1, {-2, 0, 2, 2}, -2, -1, {0, 0, 4, 3}},
      {"part", 0, 0, {}, 0, 0, {1, 1, 2, 2}},
      {"part beyond the image", 0, 0, {}, 1, 1, {-1, 2, 7, 3}},
  };
  for (const Case& c : cases) {
    MemoryImage target = Background(6, 5);
    Graphics g(target);
    g.Translate(c.tx, c.ty);
    if (c.clip.w) g.ClipToBox(c.clip);
    g.BlitPartAt(&source, c.x, c.y, c.part);
    // ClipToBox takes drawing coordinates, so the translation is added to get target pixels: the
    // box (-2, 0, 2, 2) under a translation of (3, 1) covers columns 1 and 2, rows 1 and 2.
    Rect clipDevice =
        c.clip.w ? Rect(c.clip.x + c.tx, c.clip.y + c.ty, c.clip.w, c.clip.h) : Rect(0, 0, 6, 5);
    ExpectCopied(
        target, source,
        [&](int x, int y) -> std::pair<int, int> {
          // Undoes the translation and the draw position, then adds the part's corner. In the last
          // case target (2, 1) gives source (0, 2), while target column 1 gives sx = -1 and stays
          // background: a part reaching outside the image keeps its place and is not moved up to
          // the edge.
          long long sx = (long long)x - c.tx - c.x + c.part.x,
                    sy = (long long)y - c.ty - c.y + c.part.y;
          bool inPart =
              sx >= c.part.x && sy >= c.part.y && sx < c.part.Right() && sy < c.part.Bottom();
          bool inImage = sx >= 0 && sy >= 0 && sx < 4 && sy < 3;
          if (!clipDevice.Contains(x, y) || !inPart || !inImage) return {-1, -1};
          return {int(sx), int(sy)};
        },
        c.name);
  }
}

TEST(GraphicsDraw, CelsAreCutFromTheGrid) {
  MemoryImage sheet = Numbered(6, 4);
  sheet.SetCelGrid(3, 2);  // cels of 2 x 2
  struct Case {
    int column, row, index;
  } cases[] = {{0, 0, 0}, {2, 0, 2}, {1, 1, 4}, {2, 1, 5}};
  for (const Case& c : cases) {
    // Both calls must cut the same cel, since the index counts along the rows: column 1, row 1 of
    // three columns is 1 * 3 + 1 = 4.
    for (bool byIndex : {false, true}) {
      MemoryImage target = Background(4, 4);
      Graphics g(target);
      if (byIndex)
        g.BlitFrameByIndex(&sheet, 1, 1, c.index);
      else
        g.BlitFrame(&sheet, 1, 1, c.column, c.row);
      ExpectCopied(
          target, sheet,
          [&](int x, int y) -> std::pair<int, int> {
            if (x < 1 || y < 1 || x > 2 || y > 2) return {-1, -1};
            return {c.column * 2 + x - 1, c.row * 2 + y - 1};
          },
          byIndex ? "by index" : "by column and row");
    }
  }
}

TEST(GraphicsDraw, QuickStretchTakesTheNearestPixel) {
  MemoryImage source = Numbered(3, 2);
  struct Case {
    Rect dest;
  } cases[] = {{{0, 0, 6, 4}}, {{1, 1, 2, 1}}, {{-1, 0, 7, 3}}, {{2, 0, 1, 4}}};
  for (const Case& c : cases) {
    MemoryImage target = Background(6, 4);
    Graphics g(target);
    g.UseQuickStretch(true);
    g.BlitScaledTo(&source, c.dest);
    ExpectCopied(
        target, source,
        [&](int x, int y) -> std::pair<int, int> {
          if (!c.dest.Contains(x, y)) return {-1, -1};
          // The source pixel under the target pixel's centre.
          int i = x - c.dest.x, j = y - c.dest.y;
          // With the 3-pixel source drawn 2 wide, the centres fall at 0.75 and 2.25, so columns 0
          // and 2 are taken and 1 is skipped. Counting i from the box's own left edge, even when
          // that is off the target, keeps a clipped picture from shifting.
          return {int(std::floor((i + 0.5) * 3 / c.dest.w)),
                  int(std::floor((j + 0.5) * 2 / c.dest.h))};
        },
        "quick stretch");
  }
}

TEST(GraphicsDraw, SmoothStretchMixesNeighboursBilinearly) {
  MemoryImage source(2, 1);
  source.SetPixel(0, 0, 0xffff0000u);
  source.SetPixel(1, 0, 0x800000ffu);
  MemoryImage target = Background(4, 1);
  Graphics g(target);
  g.BlitScaledTo(&source, Rect(0, 0, 4, 1));
  // Sample points (i + 0.5) / 2 - 0.5: -0.25 (edge, clamped), 0.25, 0.75, 1.25 (edge).
  const uint32_t p = source.GetPixel(0, 0), q = source.GetPixel(1, 0);
  // The weights count 256ths towards the second pixel: 0.25 gives 64 and 0.75 gives 192. A source
  // one row high has no other row to mix with, so the pair is repeated and the vertical weight is
  // 0.
  const uint32_t sampled[4] = {p, F::Bilinear(p, q, p, q, 64, 0), F::Bilinear(p, q, p, q, 192, 0),
                               q};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(target.GetPixel(x, 0), F::Normal(kBack, sampled[x])) << x;
}

TEST(GraphicsDraw, SubpixelPositionSharesAPixelBetweenItsNeighbours) {
  MemoryImage dot(1, 1);
  dot.SetPixel(0, 0, 0xffc08040u);
  MemoryImage target = Background(4, 3);
  Graphics g(target);
  g.BlitAtSubpixel(&dot, 1.25f, 1.0f);
  // The dot covers three quarters of pixel 1 and one quarter of pixel 2.
  const uint32_t d = dot.GetPixel(0, 0);
  // Pixel 1 samples the picture at 1 - 1.25 = -0.25, between nothing on the left and the dot, with
  // 192/256 of the dot. Pixel 2 samples at 0.75, between the dot and nothing, which leaves the dot
  // 64/256.
  EXPECT_EQ(target.GetPixel(1, 1), F::Normal(kBack, F::Bilinear(0, d, 0, d, 192, 0)));
  EXPECT_EQ(target.GetPixel(2, 1), F::Normal(kBack, F::Bilinear(d, 0, d, 0, 192, 0)));
  EXPECT_EQ(F::A(target.GetPixel(1, 1)), 255u);
  EXPECT_EQ(target.GetPixel(0, 1), kBack);
  EXPECT_EQ(target.GetPixel(3, 1), kBack);
  EXPECT_EQ(target.GetPixel(1, 0), kBack);
  EXPECT_EQ(target.GetPixel(1, 2), kBack);
  // A whole-pixel position is an exact copy.
  MemoryImage exact = Background(4, 3);
  Graphics(exact).BlitAtSubpixel(&dot, 2.0f, 0.0f);
  EXPECT_EQ(exact.GetPixel(2, 0), d);
}

TEST(GraphicsDraw, RotationTurnsCounterClockwiseAboutTheCentre) {
  MemoryImage source = Numbered(3, 3);
  struct Case {
    float degrees;
    float scale;
  } cases[] = {{90, 1}, {180, 1}, {270, 1}, {0, 2}};
  for (const Case& c : cases) {
    MemoryImage target = Background(9, 9);
    Graphics g(target);
    // Taking the nearest pixel leaves colours unmixed, so a turned pixel can be compared exactly
    // with one source pixel.
    g.UseQuickStretch(true);
    g.BlitRotatedScaled(&source, 4.5f, 4.5f, c.degrees * 3.14159265358979f / 180.0f, c.scale);
    ExpectCopied(
        target, source,
        [&](int x, int y) -> std::pair<int, int> {
          // Offsets of the target pixel's centre from the turning point, turned back.
          double dx = x + 0.5 - 4.5, dy = y + 0.5 - 4.5, s = c.scale;
          int quarter = int(c.degrees) / 90;
          for (int k = 0; k < quarter; ++k) {  // undo a counter-clockwise quarter on screen
            // The target pixel above the centre has (dx, dy) = (0, -1) and becomes (1, 0), which
            // is the source's right-hand middle pixel.
            double t = dx;
            dx = -dy;
            dy = t;
          }
          // 1.5 is the middle of the 3 x 3 source. At scale 2 the columns 1 to 6 show it: dx = -3
          // gives 0, while dx = 3 gives exactly 3 and falls outside.
          int sx = int(std::floor(1.5 + dx / s)), sy = int(std::floor(1.5 + dy / s));
          if (sx < 0 || sy < 0 || sx > 2 || sy > 2) return {-1, -1};
          return {sx, sy};
        },
        "rotation");
  }
  // The right-hand middle pixel turned a quarter counter-clockwise lands above the centre.
  MemoryImage target = Background(9, 9);
  Graphics g(target);
  g.UseQuickStretch(true);
  g.BlitRotatedScaled(&source, 4.5f, 4.5f, 3.14159265f / 2, 1.0f);
  EXPECT_EQ(target.GetPixel(4, 3), source.GetPixel(2, 1));
}

TEST(GraphicsDraw, BoxesAndLinesStayInsideTheClip) {
  MemoryImage target = Background(8, 6);
  Graphics g(target);
  // Leaves columns 1 to 6 and rows 1 to 4 open to drawing, so a limit off by one would let part of
  // the first outline show.
  g.ClipToBox(1, 1, 6, 4);
  g.UsePenColor(Color(255, 255, 255));
  g.OutlineBox(0, 0, 8, 6);  // entirely on the clip's border: nothing shows
  g.OutlineBox(2, 2, 3, 2);
  g.DrawLine(-20, 4, 40, 4);  // clipped to columns 1..6
  g.DrawLine(6, 1, 6, 1);     // a single point
  std::vector<std::string> rows;
  for (int y = 0; y < 6; ++y) {
    std::string row;
    for (int x = 0; x < 8; ++x) row += target.GetPixel(x, y) == kBack ? '.' : '#';
    rows.push_back(row);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"........", "......#.", "..###...", "..###...",
                                            ".######.", "........"}));
}

TEST(GraphicsDraw, LinesIncludeBothEndsAndFollowTheSlope) {
  MemoryImage target = Background(5, 3);
  Graphics g(target);
  g.DrawLine(0, 0, 4, 2);
  // The rows are strung together, so the expected text reads as "#....", ".##.." and "...##".
  std::string lit;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) lit += target.GetPixel(x, y) == kBack ? '.' : '#';
  EXPECT_EQ(lit, "#.....##.....##");  // rows y = round(x / 2), halves away from zero
}

// Random draws of every kind at wild positions, sizes, clips and angles never touch a pixel
// outside the clip (the target's border here stays as it was).
TEST(GraphicsDraw, RandomDrawsNeverWriteOutsideTheClip) {
  Moss::RandomGenerator rng(11);
  auto r = [&](int lo, int hi) { return lo + rng.Next() % (hi - lo + 1); };
  MemoryImage sprite(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) sprite.SetPixel(x, y, 0x80ffffffu);
  sprite.SetCelGrid(2, 2);
  MemoryImage target = Background(16, 12);
  for (int i = 0; i < 3000; ++i) {
    Graphics g(target);
    g.Translate(r(-20, 20), r(-20, 20));
    Rect clip(r(-30, 30), r(-30, 30), r(-5, 30), r(-5, 30));
    g.ClipToBox(clip);
    Rect device = Rect(clip.x + g.TranslationX(), clip.y + g.TranslationY(), clip.w, clip.h)
                      .Intersect(Rect(2, 2, 12, 8));
    g.ClipToTarget();
    // The box is cut to the inner 12 x 8 pixels, leaving a border two wide. It was worked out in
    // target pixels, so the translation is taken off again for ClipToBox, which adds it.
    g.ClipToBox(device.x - g.TranslationX(), device.y - g.TranslationY(), device.w, device.h);
    g.UseBlendMode(r(0, 1));
    g.TintImagesWithPen(r(0, 1));
    g.UseQuickStretch(r(0, 1));
    g.UsePenColor(Color(255, 0, 0, r(0, 255)));
    int x = r(-40, 40), y = r(-40, 40);
    // The ranges reach beyond the valid ones: cels -1 to 3 where the grid has 0 and 1, indices -2
    // to 6 where it has four cels, and negative widths and heights. Such draws must leave the
    // border alone too.
    switch (r(0, 8)) {
      case 0: g.BlitAt(&sprite, x, y); break;
      case 1: g.BlitAtSubpixel(&sprite, x + r(0, 99) / 100.0f, y - r(0, 99) / 100.0f); break;
      case 2: g.BlitPartAt(&sprite, x, y, Rect(r(-9, 9), r(-9, 9), r(-3, 12), r(-3, 12))); break;
      case 3: g.BlitFrame(&sprite, x, y, r(-1, 3), r(-1, 3)); break;
      case 4: g.BlitFrameByIndex(&sprite, x, y, r(-2, 6)); break;
      case 5: g.BlitScaledTo(&sprite, Rect(x, y, r(-3, 60), r(-3, 60))); break;
      case 6:
        g.BlitRotatedScaled(&sprite, float(x), float(y), r(0, 628) / 100.0f, r(1, 400) / 100.0f);
        break;
      case 7: g.PaintBox(x, y, r(-5, 60), r(-5, 60)); break;
      case 8: g.DrawLine(x, y, r(-90, 90), r(-90, 90)); break;
    }
    for (int py = 0; py < 12; ++py)
      for (int px = 0; px < 16; ++px)
        if (px < 2 || py < 2 || px >= 14 || py >= 10) {
          ASSERT_EQ(target.GetPixel(px, py), kBack) << i;
        }
  }
}

TEST(GraphicsDraw, AlignedTextStartsWhereTheRuleSays) {
  struct Case {
    int x, width, textWidth, justification, start;
  } cases[] = {
      {100, 50, 20, Moss::kJustifyLeft, 100},   {100, 50, 20, Moss::kJustifyCentre, 115},
      {100, 50, 21, Moss::kJustifyCentre, 114}, {100, -1, 20, Moss::kJustifyCentre, 90},
      {100, -1, 21, Moss::kJustifyCentre, 89},  {100, 0, 21, Moss::kJustifyCentre, 90},
      {480, -1, 60, Moss::kJustifyRight, 419},  {100, 50, 20, Moss::kJustifyRight, 130},
  };
  // The rows fit x + (width - textWidth) / 2 for centring, with the division cutting towards zero,
  // and x + width - textWidth for the right. A width of -1 goes in as it stands: 100 + (-1 - 21) /
  // 2 = 89, and 480 - 1 - 60 = 419.
  for (const Case& c : cases) {
    EXPECT_EQ(Moss::AlignedTextStart(c.x, c.width, c.textWidth, c.justification), c.start)
        << c.x << " " << c.width << " " << c.textWidth << " " << c.justification;
  }
}

}  // namespace

namespace {

namespace F = PixelFormula;

// The resampler's own bilinear mix against the formula, over random neighbours and weights
// (opaque, transparent and mixed), so its short cuts stay exact.
TEST(GraphicsDraw, BilinearMixMatchesTheFormula) {
  Moss::RandomGenerator rng(21);
  auto pixel = [&] {
    uint32_t a = uint32_t(rng.Next()) & 255;
    switch (rng.Next() % 4) {
      case 0: a = 255; break;
      case 1: a = 0; break;
      default: break;
    }
    return F::Pack(a, rng.Next() & 255, rng.Next() & 255, rng.Next() & 255);
  };
  for (int i = 0; i < 200000; ++i) {
    uint32_t p[4] = {pixel(), pixel(), pixel(), pixel()};
    // Every third set is made wholly opaque; random alphas alone would seldom give four solid
    // pixels together.
    if (i % 3 == 0)
      p[0] |= 0xff000000u, p[1] |= 0xff000000u, p[2] |= 0xff000000u, p[3] |= 0xff000000u;
    // Weights run from 0 to 256 inclusive, so both ends, where one neighbour counts for nothing,
    // are covered.
    uint32_t fu = uint32_t(rng.Next()) % 257, fv = uint32_t(rng.Next()) % 257;
    ASSERT_EQ(Moss::Resample::Bilinear(p[0], p[1], p[2], p[3], fu, fv),
              F::Bilinear(p[0], p[1], p[2], p[3], fu, fv))
        << i;
  }
}

}  // namespace

namespace {

// Sub-pixel draws of a random picture at random fractional positions: every target pixel is the
// bilinear sample of the picture at (pixel - position), laid over the background.
TEST(GraphicsDraw, SubpixelDrawsSampleThePictureAtTheirOffset) {
  Moss::RandomGenerator rng(5);
  MemoryImage picture(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      picture.SetPixel(x, y,
                       F::Pack(uint32_t(rng.Next()) % 2 ? 255 : rng.Next() & 255, rng.Next() & 255,
                               rng.Next() & 255, rng.Next() & 255));
  auto at = [&](int64_t x, int64_t y) -> uint32_t {
    return x < 0 || y < 0 || x >= 4 || y >= 3 ? 0 : picture.GetPixel(int(x), int(y));
  };
  for (int trial = 0; trial < 60; ++trial) {
    // Positions are kept in whole 256ths, from -1 to just under 5 across and just under 4 down,
    // and such values convert to float without rounding.
    const int64_t x256 = rng.Next() % 1536 - 256, y256 = rng.Next() % 1280 - 256;
    MemoryImage target = Background(7, 6);
    Graphics g(target);
    g.BlitAtSubpixel(&picture, x256 / 256.0f, y256 / 256.0f);
    for (int j = 0; j < 6; ++j) {
      for (int i = 0; i < 7; ++i) {
        const int64_t u = i * 256 - x256, v = j * 256 - y256;
        // The shift rounds down for negative offsets too, and u & 255 is the matching positive
        // fraction: u = -64 gives u0 = -1 and 192.
        const int64_t u0 = u >> 8, v0 = v >> 8;
        uint32_t sample = F::Bilinear(at(u0, v0), at(u0 + 1, v0), at(u0, v0 + 1),
                                      at(u0 + 1, v0 + 1), uint32_t(u & 255), uint32_t(v & 255));
        ASSERT_EQ(target.GetPixel(i, j), F::Normal(kBack, sample))
            << "position " << x256 << "/256, " << y256 << "/256 pixel " << i << "," << j;
      }
    }
  }
}

}  // namespace
