// What an image knows of its own alpha and of what changed in it, and the copy that follows only
// what changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"

namespace {

using Moss::Color;
using Moss::Graphics;
using Moss::MemoryImage;
using Moss::Rect;

// The same size and seed give the same picture each time. The alpha byte is forced to 255 and only
// the lower 24 bits are random.
MemoryImage Opaque(int w, int h, uint32_t seed) {
  MemoryImage image(w, h);
  Moss::RandomGenerator rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.SetPixel(x, y, 0xff000000u | (rng.Next() & 0xffffffu));
  return image;
}

// The three flags at the end are the expected answers after write has run: every pixel solid, some
// pixel wholly clear, some pixel in between.
struct AlphaCase {
  const char* name;
  bool startOpaque;
  std::function<void(MemoryImage&)> write;
  bool opaque, transparent, partial;
};

TEST(ImageAlpha, KnowledgeFollowsEveryKindOfWrite) {
  const MemoryImage cover = Opaque(8, 4, 3);
  const AlphaCase cases[] = {
      {"opaque pixels copied in through PaintBits", false,
       [&](MemoryImage& i) { std::memcpy(i.PaintBits(), cover.Bits(), 8 * 4 * 4); }, true, false,
       false},
      {"a hole written through PaintBits", true, [](MemoryImage& i) { i.PaintBits()[5] = 0; },
       false, true, false},
      {"a full opaque fill", false,
       [](MemoryImage& i) {
         // The pen has no alpha given and counts as opaque, and the box is exactly the image, so
         // no earlier pixel can show through.
         Graphics g(i);
         g.UsePenColor(Color(1, 2, 3));
         g.PaintBox(0, 0, 8, 4);
       },
       true, false, false},
      {"a full opaque fill, added", false,
       [](MemoryImage& i) {
         // The box reaches past all four sides. Once clipped it covers the whole image and must
         // count as a full fill.
         Graphics g(i);
         g.UseBlendMode(Moss::kBlendAdditive);
         g.UsePenColor(Color(1, 2, 3));
         g.PaintBox(-3, -3, 20, 20);
       },
       true, false, false},
      {"a fill that leaves a column", false,
       [](MemoryImage& i) {
         // The box is 7 wide on an image of 8, so the column at x = 7 keeps the clear pixels of a
         // new image.
         Graphics g(i);
         g.PaintBox(0, 0, 7, 4);
       },
       false, true, false},
      {"a half-transparent full fill", false,
       [](MemoryImage& i) {
         Graphics g(i);
         g.UsePenColor(Color(9, 9, 9, 128));
         g.PaintBox(0, 0, 8, 4);
       },
       false, false, true},
      {"an opaque picture over all of it", false,
       [&](MemoryImage& i) { Graphics(i).BlitAt(&cover, 0, 0); }, true, false, false},
      {"a half-transparent fill over an opaque image", true,
       [](MemoryImage& i) {
         // Blending over solid pixels leaves them solid, so translucent drawing must not cost an
         // opaque image its status.
         Graphics g(i);
         g.UsePenColor(Color(9, 9, 9, 128));
         g.PaintBox(2, 1, 3, 2);
         g.DrawLine(0, 0, 7, 3);
       },
       true, false, false},
      {"a clear to opaque black", false, [](MemoryImage& i) { i.Clear(0xff000000u); }, true, false,
       false},
  };
  for (const AlphaCase& c : cases) {
    MemoryImage image(8, 4);
    if (c.startOpaque) image.FixAlphaKind(false, false);
    c.write(image);
    // Asked before the two finer questions, so this first answer cannot lean on anything they find
    // out.
    EXPECT_EQ(image.IsOpaque(), c.opaque) << c.name;
    EXPECT_EQ(image.HasTransparentPixels(), c.transparent) << c.name;
    EXPECT_EQ(image.HasPartlyTransparentPixels(), c.partial) << c.name;
    // After the finer questions the answer is exact whichever way it went.
    EXPECT_EQ(image.IsOpaque(), !c.transparent && !c.partial) << c.name;
  }
}

TEST(ImageChanges, TilesTellWhatWasWrittenSince) {
  MemoryImage image(100, 38);  // 13 x 5 tiles, the last column and row ragged
  std::vector<Rect> rects;
  // This first question also starts the tracking by tiles, which the steps below depend on.
  image.ChangedSince(0, rects);
  EXPECT_EQ(rects, std::vector<Rect>{Rect(0, 0, 100, 38)});  // nothing known before the first ask
  struct Step {
    const char* name;
    std::function<void(Graphics&)> draw;
    std::vector<Rect> expected;
  };
  // Expected rectangles are the drawn area rounded out to tiles of 8 and cut at the image edge.
  // The box at 90, 10 of size 30 x 10 touches columns 90 to 99 and rows 10 to 19, so it gives x 88
  // to 99 and y 8 to 23, which is Rect(88, 8, 12, 16).
  const Step steps[] = {
      {"nothing", [](Graphics&) {}, {}},
      {"one box inside a tile",
       [](Graphics& g) { g.PaintBox(17, 17, 5, 5); },
       {Rect(16, 16, 8, 8)}},
      {"a box over four tiles and the ragged edge",
       [](Graphics& g) { g.PaintBox(90, 10, 30, 10); },
       {Rect(88, 8, 12, 16)}},
      {"boxes in a column become one rectangle",
       [](Graphics& g) {
         // The boxes touch tile row 0, then rows 3 and 4, then rows 1 and 2. Together they fill
         // the column without a gap, though they were not drawn in that order.
         g.PaintBox(1, 1, 2, 2);
         g.PaintBox(1, 30, 2, 8);
         g.PaintBox(1, 9, 2, 12);
       },
       {Rect(0, 0, 8, 38)}},
      {"boxes a row of tiles apart stay two",
       [](Graphics& g) {
         // These touch tile rows 0 and 2. Row 1 between them is untouched, so joining them would
         // report pixels nobody wrote.
         g.PaintBox(1, 1, 2, 2);
         g.PaintBox(1, 17, 2, 2);
       },
       {Rect(0, 0, 8, 8), Rect(0, 16, 8, 8)}},
      {"a line", [](Graphics& g) { g.DrawLine(40, 3, 60, 3); }, {Rect(40, 0, 24, 8)}},
      {"a clipped box outside", [](Graphics& g) { g.PaintBox(200, 200, 5, 5); }, {}},
  };
  for (const Step& step : steps) {
    // The serial has to be read before drawing, since ChangedSince reports what was written after
    // it.
    const uint64_t before = image.ChangeSerial();
    Graphics g(image);
    step.draw(g);
    // The same vector is used for each step, so the call must replace the old contents; the steps
    // that expect no rectangles depend on that.
    image.ChangedSince(before, rects);
    EXPECT_EQ(rects, step.expected) << step.name;
  }
  const uint64_t before = image.ChangeSerial();
  image.SetPixel(3, 3, 1);
  image.ChangedSince(before, rects);
  EXPECT_EQ(rects, std::vector<Rect>{Rect(0, 0, 100, 38)}) << "a raw write counts as all of it";
  // A copy has the same pixels but must count as another image, so that what is known of one is
  // not taken for the other.
  MemoryImage copy(image);
  EXPECT_NE(copy.Identity(), image.Identity());
}

// A picture mostly clear: a ring of colour with soft edges, wholly transparent rows above and
// below and wholly transparent corners.
MemoryImage Ring(int size, uint32_t seed) {
  MemoryImage image(size, size);
  Moss::RandomGenerator rng(seed);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Coordinates are doubled so that the centre stays a whole number for odd sizes too. For
      // size 70 the ring holds where d2 lies between 980 and 2450, which is about 15.7 to 24.7
      // pixels from the centre.
      const int dx = 2 * x - size, dy = 2 * y - size, d2 = dx * dx + dy * dy;
      const bool inRing = d2 < size * size / 2 && d2 > size * size / 5;
      const uint32_t alpha = inRing ? 1 + rng.Next() % 255 : 0;
      // Clear pixels carry random colour as well, so they can be told from drawn ones only by
      // their alpha.
      image.SetPixel(x, y, alpha << 24 | (rng.Next() & 0xffffffu));
    }
  }
  return image;
}

// Every pixel a draw changed lies in a tile the image says was written; and a mostly clear
// picture marks fewer tiles than its box covers.
TEST(ImageChanges, DrawsMarkEveryPixelTheyChangeAndNotTheClearRest) {
  struct DrawCase {
    const char* name;
    int blend;
    bool tint;
  };
  const DrawCase cases[] = {
      {"normal", Moss::kBlendNormal, false},
      {"additive", Moss::kBlendAdditive, false},
      {"tinted normal", Moss::kBlendNormal, true},
      {"tinted additive", Moss::kBlendAdditive, true},
  };
  const MemoryImage ring = Ring(70, 4);
  for (const DrawCase& c : cases) {
    MemoryImage target = Opaque(200, 150, 9);
    std::vector<Rect> written;
    Moss::RandomGenerator rng(13);
    int markedTiles = 0, boxTiles = 0;
    // All draws land on the same target one after another, so each needs its own serial and its
    // own copy of the pixels.
    for (int draw = 0; draw < 40; ++draw) {
      target.ChangedSince(target.ChangeSerial(), written);  // start the tiles
      const uint64_t serial = target.ChangeSerial();
      const std::vector<uint32_t> before(target.Bits(), target.Bits() + 200 * 150);
      Graphics g(target);
      g.UseBlendMode(c.blend);
      g.TintImagesWithPen(c.tint);
      g.UsePenColor(Color(200, 120, 90, 160));
      // x runs from -40 to 179 and y from -40 to 129, so the 70 x 70 picture often hangs over an
      // edge of the target.
      const int x = int(rng.Next() % 220) - 40, y = int(rng.Next() % 170) - 40;
      // Sometimes only a part of the picture, cut on every side.
      if (draw % 3 == 0) {
        g.BlitPartAt(&ring, x, y, Rect(9, 5, 50, 41));
      } else {
        g.BlitAt(&ring, x, y);
      }
      target.ChangedSince(serial, written);
      for (int py = 0; py < 150; ++py) {
        for (int px = 0; px < 200; ++px) {
          // Only pixels whose value changed must be marked. One that was drawn but came out the
          // same may be marked or not.
          if (target.Bits()[py * 200 + px] == before[size_t(py) * 200 + px]) continue;
          const bool marked = std::any_of(written.begin(), written.end(), [&](const Rect& r) {
            return px >= r.x && px < r.Right() && py >= r.y && py < r.Bottom();
          });
          ASSERT_TRUE(marked) << c.name << ", draw " << draw << ": " << px << "," << py;
        }
      }
      constexpr int t = MemoryImage::kChangeTile;
      // Reported rectangles start on the tile grid, so rounding up their size is enough: a width
      // of 12 at the ragged edge counts as 2 tiles.
      for (const Rect& r : written) markedTiles += (r.w + t - 1) / t * ((r.h + t - 1) / t);
      // The box may start between tiles, so its count is the end rounded up minus the start
      // rounded down: x 10 to 80 gives 10 - 1 = 9 tiles. Cutting it to the target first keeps the
      // coordinates from going negative, where division would round the other way.
      const Rect box = Rect(x, y, 70, 70).Intersect(Rect(0, 0, 200, 150));
      if (!box.IsEmpty())
        boxTiles +=
            ((box.Right() + t - 1) / t - box.x / t) * ((box.Bottom() + t - 1) / t - box.y / t);
    }
    // The totals of all 40 draws are compared, so a single draw may mark as many tiles as its box
    // covers.
    EXPECT_LT(markedTiles, boxTiles) << c.name;
  }
}

TEST(ImageChanges, ScatteredWritesComeBackAsOneBox) {
  MemoryImage image(800, 600);
  std::vector<Rect> rects;
  image.ChangedSince(0, rects);
  const uint64_t before = image.ChangeSerial();
  Graphics g(image);
  // Each 2 x 2 box lies in a tile of its own, as 40, 64 and 48 are all multiples of 8.
  for (int i = 0; i < 100; ++i) g.PaintBox(40 + (i % 10) * 64, 40 + (i / 10) * 48, 2, 2);
  image.ChangedSince(before, rects);
  ASSERT_EQ(rects.size(), 1u);
  // The last tile starts at 616, 472 and ends at 624, 480, so the box around all of them is 584 x
  // 440.
  EXPECT_EQ(rects[0], Rect(40, 40, 584, 440));
  // Unless every piece is asked for: then each tile written, and nothing else.
  image.ChangedSince(before, rects, MemoryImage::kAllChangedRects);
  ASSERT_EQ(rects.size(), 100u);
  // Counting each tile leaves the order of the rectangles open. With the size check above it also
  // rules out duplicates and extras.
  for (int i = 0; i < 100; ++i) {
    const Rect tile(40 + (i % 10) * 64, 40 + (i / 10) * 48, 8, 8);  // on the tiles' grid
    EXPECT_EQ(std::count(rects.begin(), rects.end(), tile), 1) << i;
  }
}

TEST(MirrorCopy, KeepsTheTargetEqualToAFreshCopy) {
  MemoryImage source = Opaque(96, 64, 7);
  // The sprite's alpha rises by column from 0 to 225, so it leaves both untouched and blended
  // pixels on the screen for the mirror to restore.
  MemoryImage sprite(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      sprite.SetPixel(x, y, Color(200, 100, 50, (x * 25) & 255).ToArgb());
  MemoryImage screen(128, 80), fresh(128, 80);
  screen.FixAlphaKind(false, false);
  fresh.FixAlphaKind(false, false);
  // The mirror lives across all frames, because what it may skip depends on what it drew before.
  // The fresh screen is the reference and gets the whole source again each frame.
  Moss::MirrorCopy mirror;
  Moss::RandomGenerator rng(9);
  for (int frame = 0; frame < 40; ++frame) {
    Graphics g(screen), f(fresh);
    g.Translate(8, 4);
    f.Translate(8, 4);
    if (frame % 5 == 2) {
      // The source changes in a spot of its own.
      Graphics s(source);
      s.UsePenColor(Color(rng.Next() & 255, 0, 0));
      s.PaintBox(rng.Next() % 90, rng.Next() % 60, 6, 6);
    }
    if (frame == 20) g.ClipToBox(0, 0, 50, 50);  // another clip: all again
    if (frame == 21) g.ClipToBox(0, 0, 50, 50);
    mirror.Draw(g, source, 0, 0);
    // ClipBox is in image coordinates while ClipToBox takes translated ones, so the shift of 8, 4
    // is taken off and f's own translation adds it back. Both screens are then drawn under the
    // same clip.
    f.ClipToBox(g.ClipBox().x - 8, g.ClipBox().y - 4, g.ClipBox().w, g.ClipBox().h);
    f.BlitAt(&source, 0, 0);
    ASSERT_EQ(screen.PixelVector(), fresh.PixelVector()) << "frame " << frame;
    // Things drawn over the copy, which the next frame must clear away.
    for (int k = 0; k < 3; ++k) {
      // With the translation, sprites land at 0 to 109 across and 0 to 69 down, so some reach into
      // the margin outside the copied picture. Nothing clears the margin, so both screens must
      // receive the same sprites.
      const int x = int(rng.Next() % 110) - 8, y = int(rng.Next() % 70) - 4;
      g.BlitAt(&sprite, x, y);
      f.BlitAt(&sprite, x, y);
    }
  }
}

}  // namespace
