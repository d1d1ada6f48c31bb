// A fairy drawn with her pictures stretched once for her scale gives the pixels of the draw that
// stretches them each time, and her bounds hold all that either writes.
#include "game/FairyDraw.h"

#include <gtest/gtest.h>

#include <string>

#include "app/assets/FairyImages.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"

namespace {

using Moss::MemoryImage;

// A picture of varied colour and alpha, with clear edges as the real ones have.
void Paint(MemoryImage& image, int w, int h, int seed) {
  image.SetPixelSize(w, h);
  for (int y = 1; y < h - 1; ++y) {
    for (int x = 1; x < w - 1; ++x) {
      const uint32_t a = uint32_t((x * 29 + y * 13 + seed) % 256);
      image.SetPixel(x, y,
                     a << 24 | uint32_t((x * 41 + seed) % 256) << 16 |
                         uint32_t((y * 23) % 256) << 8 | uint32_t((x ^ y) * 7 % 256));
    }
  }
}

struct Pictures {
  MemoryImage sheet, glows[4];
  Moss::FairyImageSet set;
  Pictures() {
    Paint(sheet, 36, 48, 1);
    sheet.SetCelGrid(3, 4);
    for (int i = 0; i < 4; ++i) Paint(glows[i], 18, 22, 10 + i);
    set.Fairy = &sheet;
    set.LeftGlow0 = &glows[0];
    set.LeftGlow1 = &glows[1];
    set.RightGlow0 = &glows[2];
    set.RightGlow1 = &glows[3];
  }
};

MemoryImage Ground() {
  MemoryImage image(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) image.SetPixel(x, y, 0xff000000u | uint32_t(x * 4 << 16 | y * 4));
  image.FixAlphaKind(false, false);
  return image;
}

TEST(FairyDraw, PicturesStretchedOnceDrawAsTheStretchEachTime) {
  const Pictures pictures;
  struct Case {
    float scale;
    bool quick;
  } cases[] = {{0.505f, true}, {0.73f, true}, {0.9f, true}, {0.995f, true}, {0.62f, false}};
  for (const Case& c : cases) {
    Moss::StretchedFairy stretched;
    stretched.Make(pictures.set, c.scale, c.quick);
    for (const int facing : {0, 2}) {
      for (const int wings : {0, 8, 15, 27}) {
        SCOPED_TRACE(std::to_string(c.scale) + (c.quick ? " quick" : " smooth") + " facing " +
                     std::to_string(facing) + " wings " + std::to_string(wings));
        const float x = 30.4f + float(wings) * 0.1f, y = 29.7f;
        MemoryImage each = Ground(), once = Ground();
        for (MemoryImage* target : {&each, &once}) {
          Moss::Graphics g(*target);
          g.UseQuickStretch(c.quick);
          Moss::DrawScaledFairy(g, pictures.set, x, y, c.scale, facing, wings, 70, 180,
                                target == &once ? &stretched : nullptr);
        }
        const Moss::Rect box = Moss::ScaledFairyBounds(pictures.set, x, y, c.scale, facing);
        const MemoryImage ground = Ground();
        for (int py = 0; py < 64; ++py) {
          for (int px = 0; px < 64; ++px) {
            ASSERT_EQ(once.GetPixel(px, py), each.GetPixel(px, py)) << px << "," << py;
            if (!box.Contains(px, py)) {
              ASSERT_EQ(each.GetPixel(px, py), ground.GetPixel(px, py)) << px << "," << py;
            }
          }
        }
      }
    }
    // Pictures made for one scale or way of stretching are not taken for another.
    EXPECT_FALSE(stretched.Fits(c.scale + 0.01f, c.quick));
    EXPECT_FALSE(stretched.Fits(c.scale, !c.quick));
  }
}

}  // namespace
