/*
 * Covers how an image keeps its pixels, cel grid, size and alpha kind, and how a DDImage manages a
 * surface beside its pixels in memory. Most tests change an image and read the result straight
 * back. The last one installs process-wide hooks that report images as they are made and
 * destroyed, and removes them afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/MemoryImage.h"

namespace {

using Moss::DDImage;
using Moss::MemoryImage;

TEST(Image, CelGridFollowsColumnsAndRows) {
  MemoryImage sheet(10, 7);
  // Cel sizes are rounded down: 10 / 3 = 3 and 7 / 2 = 3. Indexes run along the rows, so index 4
  // is column 1 of row 1.
  sheet.SetCelGrid(3, 2);
  EXPECT_EQ(sheet.CelWidth(), 3);  // the ragged strip belongs to no cel
  EXPECT_EQ(sheet.CelHeight(), 3);
  EXPECT_EQ(sheet.CelRect(2, 1), Moss::Rect(6, 3, 3, 3));
  EXPECT_EQ(sheet.CelRectByIndex(4), Moss::Rect(3, 3, 3, 3));
  // Counts below one are raised to one, which makes the whole image a single cel.
  sheet.SetCelGrid(0, -1);
  EXPECT_EQ(sheet.Columns(), 1);
  EXPECT_EQ(sheet.CelRect(0, 0), Moss::Rect(0, 0, 10, 7));
  MemoryImage copy(sheet);
  EXPECT_EQ(copy.Columns(), 1);
}

TEST(Image, PixelSizeStartsTransparentAndRefusesAbsurdSizes) {
  MemoryImage image;
  EXPECT_TRUE(image.SetPixelSize(3, 2));
  EXPECT_EQ(image.GetPixel(2, 1), 0u);
  EXPECT_TRUE(image.HasTransparentPixels());
  EXPECT_EQ(image.GetPixel(3, 0), 0u);  // outside reads as transparent
  image.SetPixel(-1, 0, 0xffffffffu);    // outside writes are ignored
  Moss::SetLogSink([](std::string_view) {});
  EXPECT_FALSE(image.SetPixelSize(MemoryImage::kMaxSide + 1, 1));
  EXPECT_FALSE(image.SetPixelSize(-4, 4));
  Moss::SetLogSink(nullptr);
  // A refused size leaves the image empty, not at its former 3 x 2.
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Bits(), nullptr);
}

TEST(Image, AlphaKindIsDeclaredOrFound) {
  MemoryImage image(2, 1);
  image.FixAlphaKind(false, false);  // declared opaque: every pixel becomes so
  EXPECT_TRUE(image.IsOpaque());
  EXPECT_EQ(image.GetPixel(0, 0), 0xff000000u);
  image.SetPixel(1, 0, 0x80ffffffu);
  EXPECT_FALSE(image.IsOpaque());
  EXPECT_TRUE(image.HasPartlyTransparentPixels());
  EXPECT_FALSE(image.HasTransparentPixels());
  // Neither pixel has alpha 0 here; the declaration is believed without a look at the pixels.
  image.FixAlphaKind(true, true);
  EXPECT_TRUE(image.HasTransparentPixels());
}

TEST(Image, PainterDrawsIntoItsImage) {
  DDImage image(2, 2);
  auto g = image.OpenPainter();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->ClipBox(), Moss::Rect(0, 0, 2, 2));
  g->UsePenColor(Moss::Color(10, 20, 30));
  g->PaintBox(1, 0, 5, 5);
  EXPECT_EQ(image.GetPixel(1, 1), 0xff0a141eu);
  EXPECT_EQ(image.GetPixel(0, 1), 0u);
}

TEST(DDImage, SurfaceBookkeepingSurvivesADisplayReset) {
  DDImage image(4, 4);
  image.SetLivesOnSurface(true);
  EXPECT_FALSE(image.HasSurface());
  EXPECT_TRUE(image.BuildSurface());
  EXPECT_TRUE(image.HasSurface());
  image.DeleteNativeData();
  EXPECT_FALSE(image.HasSurface());
  image.RebuildNativeData();
  EXPECT_TRUE(image.HasSurface());
  // DeleteNativeData lets a later rebuild bring the surface back; DropSurface gives it up for
  // good, so the rebuild makes none.
  image.DropSurface();
  image.RebuildNativeData();
  EXPECT_FALSE(image.HasSurface());

  MemoryImage screen(3, 2);
  screen.SetPixel(2, 1, 0xff112233u);
  DDImage grab;
  EXPECT_TRUE(grab.AdoptSurface(screen));
  EXPECT_EQ(grab.GetPixel(2, 1), 0xff112233u);
  grab.DropSurface();
  EXPECT_EQ(grab.Width(), 3);  // the pixels stay in memory
}

std::set<MemoryImage*>& Live() {
  static std::set<MemoryImage*> live;
  return live;
}

TEST(Image, LiveImageHooksSeeEveryImageComeAndGo) {
  // The hooks go in before the first image is made, and copies count as images too.
  Moss::SetLiveImageHooks([](MemoryImage* i) { Live().insert(i); }, [](MemoryImage* i) { Live().erase(i); });
  {
    DDImage a(2, 2);
    MemoryImage b(a);
    EXPECT_EQ(Live().size(), 2u);
    EXPECT_TRUE(Live().count(&a));
  }
  EXPECT_TRUE(Live().empty());
  Moss::SetLiveImageHooks(nullptr, nullptr);
}

}  // namespace
