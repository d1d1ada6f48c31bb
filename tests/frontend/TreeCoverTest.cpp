// The menu's trees drawn again only where something behind them moved: whatever flies behind
// the opaque parts, their soft edges or the clear parts of the trees, the picture is the one a
// whole redraw of every layer gives.
#include "frontend/menu/TreeCover.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/Color.h"
#include "framework/DrawRegion.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"

namespace {

using Moss::Color;
using Moss::DrawRegion;
using Moss::Graphics;
using Moss::MemoryImage;
using Moss::Rect;
using Moss::TreeCover;

MemoryImage Opaque(int w, int h, uint32_t seed) {
  MemoryImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.SetPixel(x, y, 0xff000000u | ((uint32_t(x * 37 + y * 11) * seed) & 0xffffffu));
  image.FixAlphaKind(false, false);
  return image;
}

// An opaque core inside a soft edge, clear around it.
MemoryImage SoftTree(int w, int h) {
  MemoryImage image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      const uint32_t alpha = edge >= 5 ? 255 : edge >= 3 ? 60 + 40 * uint32_t(edge) : 0;
      image.SetPixel(x, y, alpha << 24 | uint32_t(x * 9) << 16 | uint32_t(y * 7) << 8 | 0x30);
    }
  }
  return image;
}

// Opaque and clear pixels in stripes: covering only together with another tree.
MemoryImage StripedTree(int w, int h) {
  MemoryImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.SetPixel(x, y, (x % 2 ? 0xff406080u : 0x00ffffffu) ^ uint32_t(y));
  return image;
}

MemoryImage Sprite(int w, int h, uint32_t colour) {
  MemoryImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.SetPixel(x, y, uint32_t((x * 40 + y * 30) % 256) << 24 | colour);
  return image;
}

struct CoverCase {
  const char* name;
  // The target, and where the picture's (0, 0) lies on it: the background covers the target.
  int width, height, dx, dy;
};
const CoverCase kCoverCases[] = {
    {"cells filling the target", 48, 40, 0, 0},
    {"cut at the edges of an odd size, moved off the cell grid", 45, 37, -3, -5},
};

TEST(TreeCover, WhateverMovesBehindTheTreesTheRedrawnPartsAreTheWholeRedraw) {
  for (const CoverCase& c : kCoverCases) {
    SCOPED_TRACE(c.name);
    const MemoryImage background = Opaque(c.width - c.dx, c.height - c.dy, 3);
    MemoryImage soft = SoftTree(34, 30);
    const MemoryImage striped = StripedTree(16, 16), block = Opaque(12, 13, 5);
    const TreeCover::Tree trees[] = {
        {&soft, 6, 5}, {&striped, 22, 12}, {nullptr, 0, 0}, {&block, 28, 27}};
    const MemoryImage glow = Sprite(7, 5, 0xc08040), wing = Sprite(5, 6, 0x2060a0);
    int x = 0, y = 0;
    bool narrowed = false;
    auto behind = [&](Graphics& g) {
      g.UseBlendMode(Moss::kBlendAdditive);
      g.TintImagesWithPen(true);
      g.UsePenColor(Color(230, 180, 120, 200));
      g.BlitAt(&glow, x, y);
      g.TintImagesWithPen(false);
      g.UseBlendMode(Moss::kBlendNormal);
      g.UsePenColor(Color::White());
      g.BlitAt(&wing, x + 2, y + 1);
    };
    auto boxes = [&] {
      return std::vector<Rect>{Rect(x + c.dx, y + c.dy, 7, 5),
                               Rect(x + c.dx + 2, y + c.dy + 1, 5, 6)};
    };

    TreeCover parts, whole;
    MemoryImage screen = Opaque(c.width, c.height, 7);
    {
      Graphics g(screen);
      g.Translate(c.dx, c.dy);
      parts.Draw(g, &background, trees, behind);
    }
    std::vector<Rect> drawn = boxes();
    // Every place behind the trees, row after row; halfway the soft tree loses its core.
    for (int step = 0; step < c.width * c.height; ++step) {
      x = step % c.width - 4;
      y = step / c.width - 3;
      if (step == c.width * c.height / 2) {
        for (int py = 5; py < 17; ++py)
          for (int px = 5; px < 21; ++px) soft.SetPixel(px, py, 0x10203040u);
        drawn.push_back(Rect(0, 0, c.width, c.height));
      }
      DrawRegion region;
      region.Reset(c.width, c.height);
      region.Add(drawn);
      drawn = boxes();
      region.Add(drawn);
      region.Finish();
      {
        Graphics g(screen);
        g.Translate(c.dx, c.dy);
        g.DrawThrough(&region);
        parts.Draw(g, &background, trees, [&](Graphics& inside) {
          narrowed |= inside.Region() != &region && inside.Region()->Area() < region.Area();
          behind(inside);
        });
        ASSERT_EQ(g.Region(), &region) << "the draws after go through the whole region again";
      }
      MemoryImage fresh = Opaque(c.width, c.height, 7);  // as the screen was, where nothing draws
      {
        Graphics g(fresh);
        g.Translate(c.dx, c.dy);
        whole.Draw(g, &background, trees, behind);
      }
      ASSERT_EQ(screen.PixelVector(), fresh.PixelVector())
          << "step " << step << " at " << x << "," << y;
    }
    EXPECT_TRUE(narrowed) << "behind the opaque parts nothing is drawn";
  }
}

}  // namespace
