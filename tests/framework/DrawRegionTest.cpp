// Drawing only a part of the screen again: the region's cells and rectangles, and every drawing
// call through a region giving inside it what the same call gives without one, and nothing
// outside it.
#include "framework/DrawRegion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"

namespace {

using Moss::Color;
using Moss::DrawRegion;
using Moss::Graphics;
using Moss::MemoryImage;
using Moss::Rect;

constexpr int kCell = DrawRegion::kCell;

// How many rectangles of the region hold the pixel.
int Holding(const DrawRegion& region, int x, int y) {
  // Counts instead of stopping at the first hit, so that rectangles overlapping each other show up
  // as 2.
  int n = 0;
  for (const Rect& r : region.Rects()) n += r.Contains(x, y) ? 1 : 0;
  return n;
}

struct RegionCase {
  const char* name;
  int width, height;
  std::vector<Rect> added;
};
// Cells are 8 pixels wide, so a width of 620 gives 78 columns of them, the last only 4 pixels
// wide, and x = 512 starts the column after the 64th. The 37 x 29 case has cut cells at its right
// and bottom edges.
const RegionCase kRegionCases[] = {
    {"nothing", 40, 32, {}},
    {"one pixel", 40, 32, {{9, 9, 1, 1}}},
    {"a box over four cells", 40, 32, {{7, 7, 3, 3}}},
    {"overlapping boxes", 40, 32, {{2, 2, 12, 12}, {10, 6, 20, 3}, {20, 20, 4, 4}}},
    {"an L that cannot be one rectangle", 40, 32, {{0, 0, 8, 24}, {0, 16, 32, 8}}},
    {"cut at the edges of an odd size", 37, 29, {{-5, -5, 10, 10}, {30, 20, 50, 50}}},
    {"outside", 40, 32, {{-20, 5, 10, 10}, {5, 40, 10, 10}, {3, 3, 0, 5}}},
    {"runs across the 64th cell", 620, 24, {{500, 3, 40, 10}, {0, 16, 620, 8}, {505, 0, 3, 3}}},
    {"the 64th cell alone, and the last",
     620,
     24,
     {{504, 9, 8, 1}, {512, 0, 1, 1}, {619, 23, 9, 9}}},
};

TEST(DrawRegion, HoldsEveryCellTouchedOnceAndNothingElse) {
  int held = 0;
  for (const RegionCase& c : kRegionCases) {
    SCOPED_TRACE(c.name);
    DrawRegion region;
    region.Reset(c.width, c.height);
    region.Add(c.added);
    region.Finish();
    int64_t area = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        bool touched = false;
        for (const Rect& r : c.added) {
          // Clipped before the divisions, as these round towards zero: -5 / 8 is 0, which would
          // count a box outside the image as touching the first cell.
          const Rect in = r.Intersect(Rect(0, 0, c.width, c.height));
          // The box at 7,7 of size 3 spans pixels 7 to 9, so cells 0 to 1 each way. Right() and
          // Bottom() lie one past the box, hence the - 1.
          touched |= !in.IsEmpty() && x / kCell >= in.x / kCell &&
                     x / kCell <= (in.Right() - 1) / kCell && y / kCell >= in.y / kCell &&
                     y / kCell <= (in.Bottom() - 1) / kCell;
        }
        ASSERT_EQ(Holding(region, x, y), touched ? 1 : 0) << x << "," << y;
        area += touched ? 1 : 0;
      }
    }
    // Area counts pixels within the image, so a cell cut by the edge adds only the part of it that
    // exists.
    EXPECT_EQ(region.Area(), area);
    EXPECT_EQ(region.IsEmpty(), area == 0);

    // The parts inside any bounds are the region's pixels there, each once.
    Moss::RandomGenerator rng(3);
    for (int i = 0; i < 200; ++i) {
      // Bounds may start outside the image, reach past it or be empty.
      const Rect bounds(int(rng.Next() % 60) - 10, int(rng.Next() % 50) - 10, int(rng.Next() % 40),
                        int(rng.Next() % 40));
      std::vector<int> seen(size_t(c.width) * c.height, 0);
      // The counting below has no range check, so it relies on each part lying within the image.
      region.ForEachPart(bounds, [&](const Rect& part) {
        for (int y = part.y; y < part.Bottom(); ++y)
          for (int x = part.x; x < part.Right(); ++x) ++seen[size_t(y) * c.width + x];
      });
      // Bounds without a pixel in the image are not held, even though no pixel of theirs is
      // missing.
      bool all = !bounds.Intersect(Rect(0, 0, c.width, c.height)).IsEmpty();
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          const int want = bounds.Contains(x, y) ? Holding(region, x, y) : 0;
          ASSERT_EQ(seen[size_t(y) * c.width + x], want) << i << " at " << x << "," << y;
          all &= !bounds.Contains(x, y) || want == 1;
        }
      }
      // It holds the bounds when each of their pixels within the image is in it.
      EXPECT_EQ(region.Holds(bounds), all) << i;
      held += all ? 1 : 0;
    }
  }
  // Guards the test itself: if random bounds were hardly ever held, the check of Holds would say
  // little about its true answers.
  EXPECT_GT(held, 20) << "bounds wholly inside a region were tried";
}

TEST(DrawRegion, AnIntersectionHoldsTheCellsBothHold) {
  auto made = [](const RegionCase& c) {
    DrawRegion region;
    region.Reset(c.width, c.height);
    region.Add(c.added);
    region.Finish();
    return region;
  };
  for (const RegionCase& a : kRegionCases) {
    for (const RegionCase& b : kRegionCases) {
      SCOPED_TRACE(std::string(a.name) + " and " + b.name);
      const DrawRegion first = made(a), second = made(b);
      DrawRegion both;
      // The result needs no Reset or Finish of its own.
      both.Intersect(first, second);
      DrawRegion inPlace = first;
      // The result may also be one of the operands, so reading it while writing must not lose
      // cells.
      inPlace.Intersect(inPlace, second);
      // Regions of different image sizes have nothing in common, even where their cells would
      // match.
      const bool sameSize = a.width == b.width && a.height == b.height;
      int64_t area = 0;
      for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
          const int want = sameSize && Holding(first, x, y) && Holding(second, x, y) ? 1 : 0;
          ASSERT_EQ(Holding(both, x, y), want) << x << "," << y;
          ASSERT_EQ(Holding(inPlace, x, y), want) << x << "," << y;
          area += want;
        }
      }
      EXPECT_EQ(both.Area(), area);
    }
  }
}

TEST(DrawRegion, NeighbouringRunsOfTheSameSpanBecomeOneRectangle) {
  DrawRegion region;
  region.Reset(64, 64);
  // Pixels 8 to 17 across and 3 to 32 down widen to whole cells, 8 to 23 and 0 to 39. The single
  // pixel below adds a second run to one of these rows of cells, which must not split the tall
  // rectangle.
  region.Add(Rect(8, 3, 10, 30));  // cells 1..2 across, 0..4 down
  region.Add(Rect(40, 9, 1, 1));
  region.Finish();
  EXPECT_EQ(region.Rects(), (std::vector<Rect>{Rect(8, 0, 16, 40), Rect(40, 8, 8, 8)}));
}

// A target of distinct opaque colours, so that a pixel drawn where it should not be shows.
MemoryImage Patterned(int w, int h) {
  // The products outgrow eight bits and spill into the next channel, but alpha is set to 255 by
  // the or, so each pixel stays opaque.
  MemoryImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.SetPixel(x, y, 0xff000000u | uint32_t((x * 37) << 16 | (y * 53) << 8 | (x ^ y)));
  image.FixAlphaKind(false, false);
  return image;
}

TEST(DrawRegion, EveryDrawThroughItIsTheWholeDrawInsideAndNothingOutside) {
  Moss::RandomGenerator rng(17);
  // Both ends are included: r(0, 9) can give each of the ten kinds of draw.
  auto r = [&](int lo, int hi) { return lo + int(rng.Next() % unsigned(hi - lo + 1)); };
  // Alpha rises from 0 in the first column to 224 in the last, so the blending has clear and
  // partly clear pixels to deal with.
  MemoryImage sprite(9, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      sprite.SetPixel(x, y, uint32_t((x * 28) << 24 | (200 - y * 20) << 16 | x * 25 << 8 | 90));
  // Three cels of 3 x 7 pixels side by side; the frame draws below take the second and the third.
  sprite.SetCelGrid(3, 1);
  MemoryImage big(70, 70);  // large enough to be marked closer than its box
  for (int y = 0; y < 70; ++y)
    for (int x = 10; x < 60; ++x) big.SetPixel(x, y, 0xa0c08040u);
  for (int i = 0; i < 1500; ++i) {
    const MemoryImage before = Patterned(48, 40);
    MemoryImage whole = before, through = before;
    DrawRegion region;
    region.Reset(48, 40);
    // With no rectangle added the region is empty, and then the draw must leave the target as it
    // was.
    for (int k = r(0, 4); k > 0; --k) region.Add(Rect(r(-8, 48), r(-8, 40), r(0, 24), r(0, 24)));
    region.Finish();
    // All values are picked before the loop over the targets, so both get exactly the same draw.
    const int mode = r(0, 1), tint = r(0, 1), quick = r(0, 1), kind = r(0, 9);
    const Color pen(r(0, 255), r(0, 255), r(0, 255), r(0, 255));
    const Rect clip(r(-10, 30), r(-10, 30), r(0, 50), r(0, 50));
    // Sizes can be zero or negative, and positions can lie wholly outside the 48 x 40 target.
    const int x = r(-30, 50), y = r(-30, 45), w = r(-3, 60), h = r(-3, 60);
    const float angle = float(r(0, 628)) / 100.0f, scale = float(r(20, 300)) / 100.0f;
    for (MemoryImage* target : {&whole, &through}) {
      Graphics g(*target);
      // The region is checked below in the target's own pixels, so this shift must move the
      // drawing but not the region.
      g.Translate(3, -2);
      g.ClipToBox(clip);
      if (target == &through) g.DrawThrough(&region);
      g.UseBlendMode(mode);
      g.TintImagesWithPen(tint);
      g.UseQuickStretch(quick);
      g.UsePenColor(pen);
      switch (kind) {
        case 0: g.BlitAt(&sprite, x, y); break;
        case 1: g.BlitAtSubpixel(&sprite, float(x) + 0.37f, float(y) - 0.61f); break;
        case 2: g.BlitFrame(&sprite, x, y, 1, 0); break;
        case 3: g.BlitScaledTo(&sprite, Rect(x, y, w, h)); break;
        case 4: g.BlitRotatedScaled(&sprite, float(x), float(y), angle, scale); break;
        case 5: g.PaintBox(x, y, w, h); break;
        // The end lies -23 to 40 across and -33 to 30 down from the start, so lines run in every
        // direction.
        case 6: g.DrawLine(x, y, x + w - 20, y + h - 30); break;
        case 7: g.BlitAt(&big, x - 20, y - 20); break;
        case 8: g.BlitAt(&before, x, y); break;  // opaque, as a background put back
        case 9: g.BlitFrameScaled(&sprite, Rect(x, y, w, h), 2, 0); break;
      }
    }
    for (int py = 0; py < 40; ++py) {
      for (int px = 0; px < 48; ++px) {
        // Inside the region the pixel must match the draw made without one, clip and blending
        // included; elsewhere it must still be the pattern.
        const uint32_t want =
            Holding(region, px, py) ? whole.GetPixel(px, py) : before.GetPixel(px, py);
        ASSERT_EQ(through.GetPixel(px, py), want)
            << "draw " << i << " (kind " << kind << ") at " << px << "," << py;
      }
    }
  }
}

}  // namespace
