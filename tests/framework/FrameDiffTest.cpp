// Passing on only the tiles whose pixels changed: the copy always ends up as the frame, and what
// is named is only where something moved.
#include <gtest/gtest.h>

#include <vector>

#include "framework/FrameDiff.h"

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
  EXPECT_EQ(changed, (std::vector<Rect>{Rect(16, 0, 16, 16), Rect(32, 16, 32, 16)}));
  EXPECT_EQ(copy[size_t(0) * 64 + 0], 0u);
  EXPECT_EQ(copy[size_t(5) * 64 + 20], 1u);
  EXPECT_EQ(copy[size_t(31) * 64 + 63], 1u);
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
      {0, 0, Rect(0, 0, 16, 16)},    {15, 0, Rect(0, 0, 16, 16)},   {0, 15, Rect(0, 0, 16, 16)},
      {15, 15, Rect(0, 0, 16, 16)},  {16, 0, Rect(16, 0, 16, 16)},  {40, 20, Rect(32, 16, 16, 16)},
      {69, 0, Rect(64, 0, 6, 16)},   {64, 31, Rect(64, 16, 6, 16)}, {33, 44, Rect(32, 32, 16, 13)},
      {69, 44, Rect(64, 32, 6, 13)},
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

}  // namespace
