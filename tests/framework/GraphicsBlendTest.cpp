/*
 * Checks the blend loops behind Graphics pixel by pixel, mostly against the arithmetic in
 * PixelFormula. The blit tests on random pixels share one path: fill a source and a target from a
 * fixed seed, keep a copy of the target, draw, then work out each wanted pixel from that copy and
 * the source. The GraphicsBlend tests run once for each setting of a static compositor switch,
 * which the fixture sets before a test and clears after it. The other tests leave the switch
 * alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/Compositor.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "tests/framework/PixelFormula.h"

namespace {

using Moss::Color;
using Moss::MemoryImage;
namespace F = PixelFormula;

// The largest product of two bytes is 255 * 255 = 65025. The loop runs 255 further, to 65280, so a
// product with one more byte added to it is covered too.
TEST(Compositor, Div255RoundsEveryProductExactly) {
  for (uint32_t x = 0; x <= 255 * 255 + 255; ++x) {
    ASSERT_EQ(Moss::Compositor::Div255(x), F::RoundDiv(x, 255)) << x;
  }
}

struct DrawCase {
  const char* name;
  int blend;
  bool tint;
};
constexpr DrawCase kDrawCases[] = {
    {"normal", Moss::kBlendNormal, false},
    {"additive", Moss::kBlendAdditive, false},
    {"tinted", Moss::kBlendNormal, true},
    {"tinted additive", Moss::kBlendAdditive, true},
};

// Tinting comes first and changes only the source pixel; the tinted result is then blended over
// the target. The pen plays no part when the case is untinted.
uint32_t Expected(const DrawCase& c, uint32_t d, uint32_t s, const Color& pen) {
  if (c.tint) s = F::Tint(s, pen);
  return c.blend == Moss::kBlendAdditive ? F::Additive(d, s) : F::Normal(d, s);
}

// Rows of random pixels (odd lengths, so every loop has a tail, and a few longer than one chunk of
// the fast loops) over opaque and translucent targets, drawn with BlitAt by both builds of the
// blend loops, compared pixel by pixel with the formula.
class GraphicsBlend : public testing::TestWithParam<bool> {
 protected:
  // The switch is static and outlives the test, so TearDown must clear it or later tests in the
  // same process would run on the baseline loops.
  void SetUp() override { Moss::Compositor::UseBaselineLoopsOnly(GetParam()); }
  void TearDown() override { Moss::Compositor::UseBaselineLoopsOnly(false); }
};

// The generator names the two runs, so a failure says which build of the loops it came from
// instead of showing an index.
INSTANTIATE_TEST_SUITE_P(LoopBuilds, GraphicsBlend, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Baseline" : "Fastest";
                         });

TEST_P(GraphicsBlend, EveryModeMatchesTheFormula) {
  Moss::RandomGenerator rng(7);
  auto rnd = [&] { return uint32_t(rng.Next()) & 255; };
  // The order in which the rnd() arguments are evaluated is up to the compiler, so the same seed
  // may give other pixels elsewhere. That does no harm, as expected values come from pixels read
  // back from the images.
  auto pixel = [&](bool opaque) {
    uint32_t a = opaque ? 255 : rnd();
    // Two values of k in eight force the alpha to 0 or 255. A random byte alone would hit one of
    // these ends only about once in 128 pixels.
    int k = rng.Next() % 8;
    if (k == 0) a = 0;
    if (k == 1) a = 255;
    return F::Pack(a, rnd(), rnd(), rnd());
  };
  for (const DrawCase& c : kDrawCases) {
    for (bool targetOpaque : {true, false}) {
      for (bool sourceOpaque : {true, false}) {
        for (int trial = 0; trial < 40; ++trial) {
          // Trials 9, 19, 29 and 39 use rows of 250 to 649 pixels; the others use 1 to 71.
          const int n = trial % 10 == 9 ? 250 + rng.Next() % 400 : 1 + rng.Next() % 71;
          MemoryImage source(n, 1), target(n, 1);
          for (int x = 0; x < n; ++x) {
            source.SetPixel(x, 0, pixel(sourceOpaque));
            target.SetPixel(x, 0, pixel(targetOpaque));
          }
          if (targetOpaque) target.FixAlphaKind(false, false);
          // The draw overwrites the target, and the formula needs the old pixels, so they are
          // copied first.
          std::vector<uint32_t> before = target.PixelVector();
          // Every fifth trial has a pen of full alpha, and every seventh replaces the pen by
          // white.
          Color pen = Color(int(rnd()), int(rnd()), int(rnd()), trial % 5 == 0 ? 255 : int(rnd()));
          if (trial % 7 == 0) pen = Color::White();
          Moss::Graphics g(target);
          g.UseBlendMode(c.blend);
          g.TintImagesWithPen(c.tint);
          g.UsePenColor(pen);
          g.BlitAt(&source, 0, 0);
          for (int x = 0; x < n; ++x) {
            ASSERT_EQ(target.GetPixel(x, 0),
                      Expected(c, before[size_t(x)], source.GetPixel(x, 0), pen))
                << c.name << " targetOpaque " << targetOpaque << " sourceOpaque " << sourceOpaque
                << " x " << x << " source " << std::hex << source.GetPixel(x, 0) << " target "
                << before[size_t(x)];
          }
        }
      }
    }
  }
}

// Sprites are mostly runs of clear and of solid pixels, which the fast loops treat by the block.
// Runs of random lengths (so blocks start and end everywhere inside them) on rows of many widths,
// drawn at several offsets into a wider opaque target, each pixel checked against the formula.
TEST_P(GraphicsBlend, RunsOfClearAndSolidPixelsMatchTheFormula) {
  Moss::RandomGenerator rng(11);
  auto rnd = [&] { return uint32_t(rng.Next()) & 255; };
  for (const DrawCase& c : kDrawCases) {
    for (int w = 1; w <= 40; ++w) {
      // The offset is 0 to 8 and the target is 16 wider than the source, so at least 8 columns
      // stay free on the right to catch writes past the end.
      const int h = 3, offset = w % 9;
      MemoryImage source(w, h), target(w + 16, h);
      uint32_t alpha = 0;
      for (int y = 0; y < h; ++y) {
        // A run of 3 covers x, x + 1 and x + 2; at x + 3 the counter is back at 0 and a new run is
        // chosen. Starting at 0 makes each row begin with a fresh run.
        for (int x = 0, run = 0; x < w; ++x, --run) {
          if (run <= 0) {
            run = 1 + rng.Next() % 12;
            int kind = rng.Next() % 3;
            alpha = kind == 0 ? 0u : kind == 1 ? 255u : 1 + rnd() % 254;
          }
          // A translucent run draws a new alpha from 1 to 254 for each pixel, so it never turns
          // clear or solid halfway. Clear and solid runs keep their alpha, but their colours are
          // still random.
          uint32_t a = alpha > 0 && alpha < 255 ? 1 + rnd() % 254 : alpha;
          source.SetPixel(x, y, F::Pack(a, rnd(), rnd(), rnd()));
        }
        for (int x = 0; x < w + 16; ++x) target.SetPixel(x, y, F::Pack(255, rnd(), rnd(), rnd()));
      }
      target.FixAlphaKind(false, false);
      std::vector<uint32_t> before = target.PixelVector();
      const Color pen =
          w % 2 ? Color::White() : Color(int(rnd()), int(rnd()), int(rnd()), int(rnd()));
      Moss::Graphics g(target);
      g.UseBlendMode(c.blend);
      g.TintImagesWithPen(c.tint);
      g.UsePenColor(pen);
      g.BlitAt(&source, offset, 0);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w + 16; ++x) {
          uint32_t old = before[size_t(y) * (w + 16) + x];
          bool inside = x >= offset && x < offset + w;
          // Columns the source does not reach must keep their old value exactly.
          uint32_t want = inside ? Expected(c, old, source.GetPixel(x - offset, y), pen) : old;
          ASSERT_EQ(target.GetPixel(x, y), want)
              << c.name << " width " << w << " x " << x << " y " << y;
        }
      }
    }
  }
}

// An opaque picture put back (a background over a few cells, a whole row) is its pixels exactly,
// at every width and offset, and nothing beside it changes.
TEST_P(GraphicsBlend, OpaqueCopiesOfEveryWidthWriteExactlyTheirPixels) {
  Moss::RandomGenerator rng(5);
  // Widths go up one by one to 40, then 47, 54 and so on to 89, which keeps the test short while
  // still varying the tail.
  for (int w = 1; w <= 90; w += (w < 40 ? 1 : 7)) {
    const int h = 2, offset = w % 11, wide = w + 24;
    MemoryImage source(w, h), target(wide, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) source.SetPixel(x, y, 0xff000000u | uint32_t(rng.Next()));
      for (int x = 0; x < wide; ++x) target.SetPixel(x, y, 0xff000000u | uint32_t(rng.Next()));
    }
    source.FixAlphaKind(false, false);
    target.FixAlphaKind(false, false);
    const std::vector<uint32_t> before = target.PixelVector();
    // No mode, tint or pen is set here, so the state a new Graphics starts with must already give
    // a plain copy.
    Moss::Graphics g(target);
    g.BlitAt(&source, offset, 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < wide; ++x) {
        const bool inside = x >= offset && x < offset + w;
        ASSERT_EQ(target.GetPixel(x, y),
                  inside ? source.GetPixel(x - offset, y) : before[size_t(y) * wide + x])
            << "width " << w << " x " << x << " y " << y;
      }
    }
  }
}

TEST(GraphicsPaint, PaintBoxBlendsThePenInEachMode) {
  struct Case {
    int blend;
    Color pen;
    uint32_t target;
  } cases[] = {
      {Moss::kBlendNormal, Color(200, 100, 50, 255), 0xff102030u},
      {Moss::kBlendNormal, Color(200, 100, 50, 48), 0xff102030u},
      {Moss::kBlendNormal, Color(0, 0, 0, 48), 0x80ffffffu},
      {Moss::kBlendNormal, Color(9, 9, 9, 0), 0xff102030u},
      {Moss::kBlendAdditive, Color(200, 100, 50, 128), 0xff8090a0u},
      {Moss::kBlendAdditive, Color(255, 255, 255, 255), 0x00000000u},
  };
  for (const Case& c : cases) {
    MemoryImage target(3, 2);
    target.Clear(c.target);
    Moss::Graphics g(target);
    g.UseBlendMode(c.blend);
    g.UsePenColor(c.pen);
    g.PaintBox(0, 0, 3, 2);
    // A painted box must equal blending one source pixel made of the pen's own colour and alpha,
    // so the blit formulas serve here unchanged.
    uint32_t want = c.blend == Moss::kBlendAdditive ? F::Additive(c.target, c.pen.ToArgb())
                                                    : F::Normal(c.target, c.pen.ToArgb());
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(target.GetPixel(x, y), want) << std::hex << c.target;
  }
}

// A fully opaque untinted copy is a plain copy, and tinting with opaque white changes nothing.
TEST(GraphicsPaint, OpaqueCopiesAndWhiteTintKeepPixelsExactly) {
  MemoryImage source(5, 1);
  // The largest value, 4 * 0x112233 = 0x4488cc, stays below the alpha byte. None of the five
  // pixels equals the grey fill, so a pixel left undrawn would show.
  for (int x = 0; x < 5; ++x) source.SetPixel(x, 0, 0xff000000u | uint32_t(x * 0x112233));
  for (bool tint : {false, true}) {
    MemoryImage target(5, 1);
    target.Clear(0xff777777u);
    target.FixAlphaKind(false, false);
    Moss::Graphics g(target);
    // The pen is never set, so the tinted pass also relies on a new Graphics starting with an
    // opaque white pen.
    g.TintImagesWithPen(tint);
    g.BlitAt(&source, 0, 0);
    EXPECT_EQ(target.PixelVector(), source.PixelVector());
  }
}

}  // namespace
