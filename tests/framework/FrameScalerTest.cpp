// The fast scaler against the plain one: every set of loops gives the plain loops' pixels, for
// whole frames and for parts of them, whatever the window's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "framework/DisplayLayout.h"
#include "framework/FrameScaler.h"
#include "framework/Random.h"

namespace {

using Moss::DisplayLayout;
using Moss::FrameScaler;
using Moss::Rect;

std::vector<uint32_t> Noise(int w, int h, uint32_t seed) {
  Moss::RandomGenerator rng(seed);
  std::vector<uint32_t> pixels(size_t(w) * h);
  // Every channel's whole range, alpha too, so no lane can overflow unseen.
  for (uint32_t& p : pixels)
    p = uint32_t(rng.Next()) << 17 ^ uint32_t(rng.Next()) << 2 ^ rng.Next();
  return pixels;
}

struct Output {
  int width, height;
};
constexpr Output kOutputs[] = {
    {1024, 768},                                           // the usual full screen
    {1920, 1080}, {1013, 700},  {1280, 1024}, {640, 480},  // smaller than the frame
    {400, 300},  // half: the pairs lie further apart than eight pixels hold
    {801, 601},   {2560, 1440},
};

const Rect kAreas[] = {
    Rect(0, 0, 800, 600), Rect(123, 77, 40, 31), Rect(0, 0, 1, 1), Rect(799, 599, 1, 1),
    Rect(0, 300, 800, 48), Rect(5, 0, 7, 600), Rect(792, 17, 8, 9), Rect(-20, -20, 60, 50),
    // Runs of tiles as a menu passes them on, rows narrower than a group and not whole groups.
    Rect(16, 32, 16, 16), Rect(48, 32, 32, 16), Rect(784, 584, 16, 16), Rect(401, 203, 3, 2),
    Rect(900, 700, 10, 10),  // beyond the frame: nothing
};

constexpr FrameScaler::Loops kLoops[] = {FrameScaler::Loops::Plain, FrameScaler::Loops::Sse2,
                                         FrameScaler::Loops::Avx2, FrameScaler::Loops::Best};

TEST(FrameScaler, EveryLoopGivesThePlainScalesPixels) {
  const std::vector<uint32_t> frame = Noise(800, 600, 7);
  for (const Output& o : kOutputs) {
    const DisplayLayout layout = DisplayLayout::Fit(800, 600, o.width, o.height);
    const size_t size = size_t(o.width) * o.height;
    for (const Rect& area : kAreas) {
      std::vector<uint32_t> plain(size, 0x12345678u);
      const Rect expected = ScaleFrameArea(layout, frame.data(), 800, area, plain.data(), o.width);
      for (FrameScaler::Loops loops : kLoops) {
        FrameScaler scaler;
        scaler.UseLoops(loops);
        std::vector<uint32_t> fast(size, 0x12345678u);
        ASSERT_EQ(scaler.Scale(layout, frame.data(), 800, area, fast.data(), o.width), expected);
        ASSERT_TRUE(fast == plain)
            << o.width << " x " << o.height << ", loops " << int(loops) << ", area " << area.x
            << "," << area.y << " " << area.w << "x" << area.h;
      }
    }
  }
}

// A frame's pieces in one go: each as Scale draws it, and the output rectangles written named in
// their order, without the empty ones.
TEST(FrameScaler, ScalesAListOfPiecesAsOneAtATime) {
  const std::vector<uint32_t> frame = Noise(800, 600, 8);
  const std::vector<Rect> areas(std::begin(kAreas) + 1, std::end(kAreas));
  for (const Output& o : kOutputs) {
    const DisplayLayout layout = DisplayLayout::Fit(800, 600, o.width, o.height);
    const size_t size = size_t(o.width) * o.height;
    std::vector<uint32_t> plain(size, 0x12345678u);
    std::vector<Rect> expected;
    for (const Rect& area : areas) {
      const Rect out = ScaleFrameArea(layout, frame.data(), 800, area, plain.data(), o.width);
      if (!out.IsEmpty()) expected.push_back(out);
    }
    for (FrameScaler::Loops loops : kLoops) {
      FrameScaler scaler;
      scaler.UseLoops(loops);
      std::vector<uint32_t> fast(size, 0x12345678u);
      std::vector<Rect> written = {Rect(1, 2, 3, 4)};  // kept: the pieces are added after it
      scaler.ScaleParts(layout, frame.data(), 800, areas, fast.data(), o.width, written);
      ASSERT_EQ(written.size(), expected.size() + 1) << o.width << " x " << o.height;
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), written.begin() + 1));
      ASSERT_TRUE(fast == plain) << o.width << " x " << o.height << ", loops " << int(loops);
    }
  }
}

// The display scales only what changed in a frame onto what it showed before: frame after frame,
// that must leave the screen just as scaling every frame whole would.
TEST(FrameScaler, ScalingTheChangedPiecesKeepsTheWholeScaledFrame) {
  constexpr Output kScreens[] = {{1024, 768}, {1013, 700}, {640, 480}, {1920, 1080}};
  for (const Output& o : kScreens) {
    const DisplayLayout layout = DisplayLayout::Fit(800, 600, o.width, o.height);
    std::vector<uint32_t> frame = Noise(800, 600, 21);
    std::vector<uint32_t> shown(size_t(o.width) * o.height, 0), whole(shown.size(), 0);
    FrameScaler scaler;
    scaler.Scale(layout, frame.data(), 800, Rect(0, 0, 800, 600), shown.data(), o.width);
    Moss::RandomGenerator rng(4);
    std::vector<Rect> changed, written;
    for (int n = 0; n < 30; ++n) {
      changed.clear();
      for (int k = 0; k < 12; ++k) {
        // Pieces of any size, the frame's edges and single pixels too.
        const int w = 1 + int(rng.Next() % 40), h = 1 + int(rng.Next() % 24);
        const Rect piece(int(rng.Next() % unsigned(800 - w + 1)),
                         int(rng.Next() % unsigned(600 - h + 1)), w, h);
        for (int y = piece.y; y < piece.Bottom(); ++y) {
          for (int x = piece.x; x < piece.Right(); ++x)
            frame[size_t(y) * 800 + x] ^= uint32_t(rng.Next()) << 9 | 0x80u;
        }
        changed.push_back(piece);
      }
      scaler.ScaleParts(layout, frame.data(), 800, changed, shown.data(), o.width, written);
      ScaleFrameArea(layout, frame.data(), 800, Rect(0, 0, 800, 600), whole.data(), o.width);
      ASSERT_TRUE(shown == whole) << o.width << " x " << o.height << ", frame " << n;
    }
  }
}

TEST(FrameScaler, WorksOutItsTapsOncePerLayout) {
  const std::vector<uint32_t> frame = Noise(800, 600, 9);
  std::vector<uint32_t> out(1920 * 1080, 0);
  FrameScaler scaler;
  const DisplayLayout large = DisplayLayout::Fit(800, 600, 1024, 768);
  for (int i = 0; i < 10; ++i)
    scaler.Scale(large, frame.data(), 800, Rect(i * 16, i * 16, 64, 64), out.data(), 1024);
  EXPECT_EQ(scaler.TapsWorkedOut(), 1);
  const DisplayLayout wide = DisplayLayout::Fit(800, 600, 1920, 1080);
  scaler.Scale(wide, frame.data(), 800, Rect(0, 0, 800, 600), out.data(), 1920);
  scaler.Scale(wide, frame.data(), 800, Rect(3, 4, 5, 6), out.data(), 1920);
  EXPECT_EQ(scaler.TapsWorkedOut(), 2);
  // Back to the first size: its taps again, and still its pixels.
  std::vector<uint32_t> fast(1024 * 768, 0), plain(1024 * 768, 0);
  scaler.Scale(large, frame.data(), 800, Rect(0, 0, 800, 600), fast.data(), 1024);
  ScaleFrameArea(large, frame.data(), 800, Rect(0, 0, 800, 600), plain.data(), 1024);
  EXPECT_EQ(scaler.TapsWorkedOut(), 3);
  EXPECT_TRUE(fast == plain);
}

}  // namespace
