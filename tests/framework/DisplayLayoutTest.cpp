// The frame's place in a window's output, the pointer mapping through it and the scaling of
// changed parts.
#include <gtest/gtest.h>

#include <vector>

#include "framework/DisplayLayout.h"
#include "framework/Random.h"

namespace {

using Moss::DisplayLayout;
using Moss::Rect;

struct FitCase {
  int outputWidth, outputHeight;
  Rect place;
  // True when the place is an exact multiple of the 800 x 600 frame: 1600 x 1200 is twice its
  // size, while 1680 x 1260 is 2.1 times and so not whole. Bars do not matter to it.
  bool whole;
};

// Height or width may set the scale. For 1920 x 1080 the height allows 1080 / 600 = 1.8 and the
// width 2.4, so the smaller gives a place of 1440 x 1080, and the 480 columns left over are split
// into bars of 240.
constexpr FitCase kFits[] = {
    {800, 600, Rect(0, 0, 800, 600), true},         // a window
    {1024, 768, Rect(0, 0, 1024, 768), false},      // the same shape, larger
    {1920, 1080, Rect(240, 0, 1440, 1080), false},  // bars left and right
    {1600, 1200, Rect(0, 0, 1600, 1200), true},    {1680, 1260, Rect(0, 0, 1680, 1260), false},
    {800, 1000, Rect(0, 200, 800, 600), true},  // bars above and below
    {640, 480, Rect(0, 0, 640, 480), false},    // smaller than the frame
    {3000, 1200, Rect(700, 0, 1600, 1200), true},
};

TEST(DisplayLayout, FitsTheFrameWithItsAspectKept) {
  for (const FitCase& c : kFits) {
    const DisplayLayout layout = DisplayLayout::Fit(800, 600, c.outputWidth, c.outputHeight);
    EXPECT_EQ(layout.place, c.place) << c.outputWidth << " x " << c.outputHeight;
    EXPECT_EQ(layout.IsWholeScale(), c.whole) << c.outputWidth << " x " << c.outputHeight;
  }
  // An output without pixels has to give an empty layout.
  EXPECT_TRUE(DisplayLayout::Fit(800, 600, 0, 0).IsEmpty());
}

TEST(DisplayLayout, ThePointerLandsOnThePixelShownUnderIt) {
  for (const FitCase& c : kFits) {
    const DisplayLayout layout = DisplayLayout::Fit(800, 600, c.outputWidth, c.outputHeight);
    // Only the 640 x 480 case is smaller than the frame; a place of the frame's own size counts as
    // upscaled here.
    const bool upscaled = layout.place.w >= 800;
    // Every output pixel of the place points into the frame, in order, each frame pixel at least
    // once when the frame is not shrunk; a warp to a frame pixel comes back as that pixel.
    int lastX = -1;
    for (int ox = layout.place.x; ox < layout.place.Right(); ++ox) {
      int fx = 0, fy = 0;
      ASSERT_TRUE(layout.ToFrame(ox, layout.place.y, fx, fy)) << c.outputWidth << " at " << ox;
      // Starting from -1 and moving on by at most one, no frame column can be skipped. When shrunk
      // to 640 columns each step is 800 / 640 = 1.25 frame pixels, so skips are allowed, but never
      // a step back.
      ASSERT_TRUE(fx == lastX || fx == lastX + 1 || !upscaled) << c.outputWidth << " at " << ox;
      ASSERT_GE(fx, lastX);
      lastX = fx;
    }
    // The last output column must reach the frame's last one even when shrunk: the centre of
    // column 639 lies at 639.5 * 1.25 = 799.4, though its left edge is at 798.75.
    EXPECT_EQ(lastX, 799) << c.outputWidth;
    // With fewer output pixels than frame pixels, several frame pixels share one output pixel, so
    // the way there and back cannot give each of them again.
    if (!upscaled) continue;
    for (int f = 0; f < 800; ++f) {
      int ox = 0, oy = 0, fx = -1, fy = -1;
      // Walks the frame's diagonal to test both axes in one loop; the row stays in range, as 799 *
      // 600 / 800 rounds down to 599.
      layout.ToOutput(f, f * 600 / 800, ox, oy);
      ASSERT_TRUE(layout.ToFrame(ox, oy, fx, fy));
      ASSERT_EQ(fx, f) << c.outputWidth << " x " << c.outputHeight;
      ASSERT_EQ(fy, f * 600 / 800) << c.outputWidth << " x " << c.outputHeight;
    }
    // In the bars the pointer is outside the frame.
    int fx = 0, fy = 0;
    // One pixel left of the place must map to -1, not 0, so the mapping has to round down rather
    // than towards zero: at scale 1.8 its centre lies at about -0.28. As fx starts at 0, this also
    // shows that it is set when ToFrame returns false.
    if (layout.place.x > 0) {
      EXPECT_FALSE(layout.ToFrame(layout.place.x - 1, 10, fx, fy));
      EXPECT_EQ(fx, -1);
    }
  }
}

std::vector<uint32_t> Noise(int w, int h, uint32_t seed) {
  Moss::RandomGenerator rng(seed);
  std::vector<uint32_t> pixels(size_t(w) * h);
  for (uint32_t& p : pixels) p = 0xff000000u | (rng.Next() & 0xffffffu);
  return pixels;
}

TEST(DisplayLayout, ScalingOnlyAChangedPartGivesTheWholeFramesPixels) {
  for (const FitCase& c : kFits) {
    const DisplayLayout layout = DisplayLayout::Fit(800, 600, c.outputWidth, c.outputHeight);
    std::vector<uint32_t> frame = Noise(800, 600, 3);
    const size_t outputSize = size_t(c.outputWidth) * c.outputHeight;
    std::vector<uint32_t> kept(outputSize, 0), fresh(outputSize, 0);
    ScaleFrameArea(layout, frame.data(), 800, Rect(0, 0, 800, 600), kept.data(), c.outputWidth);
    const Rect change(123, 77, 40, 31);
    const std::vector<uint32_t> patch = Noise(change.w, change.h, 5);
    for (int y = 0; y < change.h; ++y)
      for (int x = 0; x < change.w; ++x)
        frame[size_t(change.y + y) * 800 + change.x + x] = patch[size_t(y) * change.w + x];
    // A smooth scale blends neighbouring frame pixels, so output pixels just beside the change may
    // depend on it too. The call must redraw these as well, or kept would still show the old blend
    // there.
    ScaleFrameArea(layout, frame.data(), 800, change, kept.data(), c.outputWidth);
    ScaleFrameArea(layout, frame.data(), 800, Rect(0, 0, 800, 600), fresh.data(), c.outputWidth);
    // Both buffers began as zeros and are compared whole, so a stray write into the bars by only
    // one of the two ways would show as well.
    ASSERT_EQ(kept, fresh) << c.outputWidth << " x " << c.outputHeight;
    if (layout.IsWholeScale()) {
      // Whole scales show each output pixel's own frame pixel.
      for (int oy = layout.place.y; oy < layout.place.Bottom(); oy += 7) {
        for (int ox = layout.place.x; ox < layout.place.Right(); ox += 5) {
          int fx = 0, fy = 0;
          layout.ToFrame(ox, oy, fx, fy);
          ASSERT_EQ(fresh[size_t(oy) * c.outputWidth + ox], frame[size_t(fy) * 800 + fx]);
        }
      }
    }
  }
}

TEST(DisplayLayout, SmoothScalingKeepsAPlainColourPlain) {
  const DisplayLayout layout = DisplayLayout::Fit(800, 600, 1024, 768);
  std::vector<uint32_t> frame(800 * 600, 0xff336699u), out(1024 * 768, 0);
  // Both weights of a blend add up to 256, so equal colours give c * 256 >> 8 = c, and rounding
  // down loses nothing. The returned rectangle is the output area written, here all of it.
  EXPECT_EQ(ScaleFrameArea(layout, frame.data(), 800, Rect(0, 0, 800, 600), out.data(), 1024),
            Rect(0, 0, 1024, 768));
  for (uint32_t p : out) ASSERT_EQ(p, 0xff336699u);
}

// The smooth scale by its rule, pixel by pixel: the sample point (i + 0.5) * frame / place - 0.5
// in 1/256 steps, clamped at the edges, then a blend across and a blend down, each rounding down.
TEST(DisplayLayout, SmoothScalingFollowsItsRule) {
  // The two neighbouring frame pixels to blend along one axis. The second counts weight / 256 and
  // the first the rest.
  struct Tap {
    int first, second, weight;
  };
  auto tap = [](int rel, int frame, int place) {
    const int64_t num = (2 * int64_t(rel) + 1) * frame * 256, den = 2 * int64_t(place);
    // For output column 1 of 1024, num / den is 614400 / 2048 = 300, and less the half pixel of
    // 128 it is 172: pixels 0 and 1, with weight 172 for the second.
    const int64_t u = num / den - 128;
    if (u <= 0) return Tap{0, 0, 0};
    const int first = int(u >> 8);
    // Without this the second tap would be one past the frame. Column 1023 of 1024 gives u =
    // 204572, so first is 799 and the edge pixel is used alone.
    if (first >= frame - 1) return Tap{frame - 1, frame - 1, 0};
    return Tap{first, first + 1, int(u & 255)};
  };
  for (const auto& size : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{1013, 700}}) {
    const DisplayLayout layout = DisplayLayout::Fit(800, 600, size.first, size.second);
    const std::vector<uint32_t> frame = Noise(800, 600, 11);
    std::vector<uint32_t> out(size_t(size.first) * size.second, 0);
    ScaleFrameArea(layout, frame.data(), 800, Rect(0, 0, 800, 600), out.data(), size.first);
    const Rect& p = layout.place;
    for (int oy = p.y; oy < p.Bottom(); oy += 3) {
      const Tap ty = tap(oy - p.y, 600, p.h);
      for (int ox = p.x; ox < p.Right(); ox += 7) {
        const Tap tx = tap(ox - p.x, 800, p.w);
        uint32_t expected = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          auto c = [&](int x, int y) { return int(frame[size_t(y) * 800 + x] >> shift) & 255; };
          // The blend across drops its fraction before the blend down starts, so doing the two in
          // the other order could give a channel one less or more.
          const int top =
              (c(tx.first, ty.first) * (256 - tx.weight) + c(tx.second, ty.first) * tx.weight) >> 8;
          const int bottom =
              (c(tx.first, ty.second) * (256 - tx.weight) + c(tx.second, ty.second) * tx.weight) >>
              8;
          expected |= uint32_t((top * (256 - ty.weight) + bottom * ty.weight) >> 8) << shift;
        }
        ASSERT_EQ(out[size_t(oy) * size.first + ox], expected)
            << size.first << " x " << size.second << " at " << ox << ", " << oy;
      }
    }
  }
}

}  // namespace

namespace {

struct BandCase {
  const char* what;
  std::vector<Rect> parts;
  std::vector<Rect> bands;
};

TEST(DisplayLayout, ChangedPartsGoOutAsFewRowBands) {
  // Bands may not share rows, so the tiles side by side must join, though their band of 6912
  // pixels holds only 1024 changed ones. Joining the wide band and the narrow column would make
  // 345600 pixels out of 32000. The empty part in the last case must not stretch the band to the
  // corner.
  const BandCase cases[] = {
      {"nothing", {}, {}},
      {"one part", {Rect(16, 32, 48, 16)}, {Rect(16, 32, 48, 16)}},
      {"tiles side by side in a row",
       {Rect(0, 0, 16, 16), Rect(64, 0, 16, 16), Rect(400, 0, 32, 16)},
       {Rect(0, 0, 432, 16)}},
      {"rows of tiles one above the other",
       {Rect(32, 0, 16, 16), Rect(48, 16, 32, 16), Rect(16, 32, 16, 16)},
       {Rect(16, 0, 64, 48)}},
      {"parts far apart stay apart",
       {Rect(0, 0, 16, 16), Rect(0, 400, 16, 16)},
       {Rect(0, 0, 16, 16), Rect(0, 400, 16, 16)}},
      {"a narrow column under a wide band costs too much to join",
       {Rect(0, 0, 800, 32), Rect(0, 32, 16, 400)},
       {Rect(0, 0, 800, 32), Rect(0, 32, 16, 400)}},
      {"overlapping parts",
       {Rect(10, 10, 100, 100), Rect(50, 50, 100, 100), Rect(0, 0, 0, 5)},
       {Rect(10, 10, 140, 140)}},
  };
  for (const BandCase& c : cases) {
    std::vector<Rect> bands;
    Moss::RowBands(c.parts, bands);
    EXPECT_EQ(bands, c.bands) << c.what;
  }
}

TEST(DisplayLayout, RowBandsCoverEveryPartOnceTopToBottom) {
  Moss::RandomGenerator rng(21);
  for (int round = 0; round < 200; ++round) {
    std::vector<Rect> parts;
    const int count = 1 + rng.Next() % 64;
    for (int i = 0; i < count; ++i) {
      parts.push_back(Rect(int(rng.Next() % 50) * 16, int(rng.Next() % 38) * 16,
                           16 * (1 + int(rng.Next() % 4)), 16 * (1 + int(rng.Next() % 3))));
    }
    std::vector<Rect> bands;
    // The third argument is left to chance because order and coverage must hold whatever its
    // value.
    Moss::RowBands(parts, bands, int(rng.Next() % 30000));
    // Bands that share no row cannot overlap. The sum below therefore reaches a part's full area
    // only if each of its pixels is covered; a pixel counted twice could otherwise hide a gap.
    for (size_t i = 1; i < bands.size(); ++i) ASSERT_LE(bands[i - 1].Bottom(), bands[i].y);
    for (const Rect& part : parts) {
      int covered = 0;
      for (const Rect& band : bands) {
        const Rect in = part.Intersect(band);
        if (!in.IsEmpty()) covered += in.w * in.h;
      }
      ASSERT_EQ(covered, part.w * part.h) << "round " << round;
    }
  }
}

}  // namespace
