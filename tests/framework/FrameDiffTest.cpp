// Passing on only the tiles whose pixels changed: the copy always ends up as the frame, and what
// is named is only where something moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "framework/FrameDiff.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"

namespace {

using Moss::Rect;

struct Square {
  int x, y, size, dx, dy;
  uint32_t colour;
};

void Paint(std::vector<uint32_t>& frame, int width, int height, const Rect& r, uint32_t colour) {
  const Rect in = r.Intersect(Rect(0, 0, width, height));
  for (int y = in.y; y < in.Bottom(); ++y)
    for (int x = in.x; x < in.Right(); ++x) frame[size_t(y) * width + x] = colour;
}

// Tiles of kDiffTile touched by a rectangle, clipped to the frame.
int TilesOf(const Rect& r, int width, int height) {
  const Rect in = r.Intersect(Rect(0, 0, width, height));
  if (in.IsEmpty()) return 0;
  const int t = Moss::kDiffTile;
  return ((in.Right() - 1) / t - in.x / t + 1) * ((in.Bottom() - 1) / t - in.y / t + 1);
}

TEST(FrameDiff, AScreenDrawnWholeEveryFramePassesOnOnlyWhatMoved) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{800, 600}, Size{37, 21}, Size{100, 64}}) {
    const int w = size.width, h = size.height;
    std::vector<uint32_t> frame(size_t(w) * h), copy(frame.size(), 0);
    std::vector<Square> movers = {{3, 4, 9, 3, 1, 0xffff0000u},
                                  {20, 2, 14, 1, 2, 0xff00ff00u},
                                  {w - 10, h - 8, 5, -2, -1, 0xff0000ffu}};
    std::vector<Rect> changed;
    for (int frameNo = 0; frameNo < 120; ++frameNo) {
      // The whole screen drawn again: a gradient, a still box, the movers.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          frame[size_t(y) * w + x] = 0xff000000u | uint32_t(x * 3 + y * 700);
      Paint(frame, w, h, Rect(w / 2, h / 2, 8, 8), 0xffffffffu);
      int allowed = 0;
      for (Square& s : movers) {
        allowed += TilesOf(Rect(s.x, s.y, s.size, s.size), w, h);  // where it was
        s.x = (s.x + s.dx + w) % w;
        s.y = (s.y + s.dy + h) % h;
        allowed += TilesOf(Rect(s.x, s.y, s.size, s.size), w, h);  // where it is
        Paint(frame, w, h, Rect(s.x, s.y, s.size, s.size), s.colour);
      }
      Moss::TakeChangedTiles(frame.data(), copy.data(), w, h, {Rect(-5, -5, w + 10, h + 10)},
                             changed);
      ASSERT_EQ(copy, frame) << w << " x " << h << ", frame " << frameNo;
      int tiles = 0;
      for (const Rect& r : changed) {
        ASSERT_EQ(r.Intersect(Rect(0, 0, w, h)), r);
        tiles += TilesOf(r, w, h);
      }
      if (frameNo > 0) {
        EXPECT_LE(tiles, allowed) << w << " x " << h << ", frame " << frameNo;
      }
    }
  }
}

TEST(FrameDiff, LooksOnlyAtTheWrittenParts) {
  std::vector<uint32_t> frame(64 * 32, 1u), copy(frame.size(), 0u);
  std::vector<Rect> changed;
  // Everything differs, but only the tiles touched by the parts are looked at and copied.
  Moss::TakeChangedTiles(frame.data(), copy.data(), 64, 32,
                         {Rect(17, 3, 2, 2), Rect(40, 20, 30, 1)}, changed);
  EXPECT_EQ(changed, (std::vector<Rect>{Rect(16, 0, 8, 8), Rect(40, 16, 24, 8)}));
  EXPECT_EQ(copy[size_t(0) * 64 + 0], 0u);
  EXPECT_EQ(copy[size_t(5) * 64 + 20], 1u);
  EXPECT_EQ(copy[size_t(23) * 64 + 63], 1u);
  EXPECT_EQ(copy[size_t(24) * 64 + 63], 0u);
  // Nothing written, nothing named.
  Moss::TakeChangedTiles(frame.data(), copy.data(), 64, 32, {}, changed);
  EXPECT_TRUE(changed.empty());
}

TEST(FrameDiff, OnePixelChangedNamesItsTileWherever) {
  // A frame whose size is no whole number of tiles, all of it written; one pixel changed at a
  // tile's corners, edges and middle, at the frame's right and bottom edges.
  constexpr int w = 70, h = 45;
  struct Case {
    int x, y;
    Rect tile;
  };
  const Case cases[] = {
      {0, 0, Rect(0, 0, 8, 8)},     {7, 0, Rect(0, 0, 8, 8)},     {0, 7, Rect(0, 0, 8, 8)},
      {7, 7, Rect(0, 0, 8, 8)},     {8, 0, Rect(8, 0, 8, 8)},     {40, 20, Rect(40, 16, 8, 8)},
      {69, 0, Rect(64, 0, 6, 8)},   {64, 31, Rect(64, 24, 6, 8)}, {33, 44, Rect(32, 40, 8, 5)},
      {69, 44, Rect(64, 40, 6, 5)},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> frame(size_t(w) * h);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0xff000000u | uint32_t(i * 2654435761u);
    std::vector<uint32_t> copy = frame;
    frame[size_t(c.y) * w + c.x] ^= 0x00000100u;
    std::vector<Rect> changed;
    Moss::TakeChangedTiles(frame.data(), copy.data(), w, h, {Rect(0, 0, w, h)}, changed);
    EXPECT_EQ(changed, std::vector<Rect>{c.tile}) << c.x << ", " << c.y;
    EXPECT_EQ(copy, frame) << c.x << ", " << c.y;
  }
}

// From the screen image: only what was written is looked at, and of that only what differs is
// passed on, however it was written.
TEST(FrameDiff, TheScreenImagePassesOnOnlyWrittenPixelsThatDiffer) {
  // 76 x 3 tiles, the last column and row ragged; a row of tiles takes two words of marks.
  constexpr int w = 604, h = 20;
  constexpr uint32_t kBack = 0xff102030u;
  Moss::MemoryImage screen(w, h);
  screen.Clear(kBack);
  std::vector<uint32_t> copy(screen.Bits(), screen.Bits() + size_t(w) * h);
  std::vector<Rect> changed;
  // The first ask knows nothing of what was written before: all of it is compared.
  copy[size_t(3) * w + 20] = 0;
  Moss::TakeChangedTiles(screen, screen.ChangeSerial(), copy.data(), changed);
  EXPECT_EQ(changed, std::vector<Rect>{Rect(16, 0, 8, 8)});
  auto pixel = [](int x, int y) {
    return [x, y](Moss::Graphics& g) {
      g.UsePenColor(Moss::Color(250, 10, 10, 255));
      g.PaintBox(x, y, 1, 1);
    };
  };
  auto same = [](const Rect& r) {
    return [r](Moss::Graphics& g) {
      g.UsePenColor(Moss::Color::FromArgb(kBack));
      g.PaintBox(r);
    };
  };
  struct Step {
    const char* name;
    std::vector<std::function<void(Moss::Graphics&)>> draws;
    std::vector<Rect> expected;
  };
  const Step steps[] = {
      {"nothing written", {}, {}},
      {"the whole drawn again as it was", {same(Rect(0, 0, w, h))}, {}},
      {"a pixel at a tile's right edge", {pixel(15, 0)}, {Rect(8, 0, 8, 8)}},
      {"a pixel at a tile's left and bottom edge", {pixel(16, 15)}, {Rect(16, 8, 8, 8)}},
      {"the ragged corner", {pixel(603, 19)}, {Rect(600, 16, 4, 4)}},
      {"either side of the first word's last tile",
       {pixel(511, 9), pixel(512, 9)},
       {Rect(504, 8, 16, 8)}},
      {"a big box as it was but for one pixel",
       {same(Rect(100, 0, 300, 20)), pixel(250, 12)},
       {Rect(248, 8, 8, 8)}},
      {"a box over two rows of tiles and the words' seam",
       {[](Moss::Graphics& g) {
         g.UsePenColor(Moss::Color(1, 2, 3, 255));
         g.PaintBox(496, 4, 40, 8);
       }},
       {Rect(496, 0, 40, 16)}},
  };
  for (const Step& step : steps) {
    const uint64_t serial = screen.ChangeSerial();
    Moss::Graphics g(screen);
    for (const auto& draw : step.draws) draw(g);
    Moss::TakeChangedTiles(screen, serial, copy.data(), changed);
    EXPECT_EQ(changed, step.expected) << step.name;
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), screen.Bits())) << step.name;
  }
  // Written around the change marks: everything is compared, and still only the tiles that
  // differ are passed on.
  const uint64_t serial = screen.ChangeSerial();
  screen.MutableBits()[size_t(13) * w + 300] ^= 0x00010000u;
  screen.MutableBits()[size_t(19) * w + 603] ^= 0x00000001u;
  Moss::TakeChangedTiles(screen, serial, copy.data(), changed);
  EXPECT_EQ(changed, (std::vector<Rect>{Rect(296, 8, 8, 8), Rect(600, 16, 4, 4)}));
  EXPECT_TRUE(std::equal(copy.begin(), copy.end(), screen.Bits()));
}

}  // namespace
