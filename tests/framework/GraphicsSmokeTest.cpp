/*
 * Opens a painter on an image, fills it and reads back the packed ARGB pixel.
 */
#include "framework/DDImage.h"
#include "framework/Graphics.h"

#include <gtest/gtest.h>

TEST(GraphicsSmoke, PainterFillsItsImage) {
  Moss::DDImage image(2, 2);
  auto g = image.OpenPainter();
  g->UsePenColor(Moss::Color(10, 20, 30));
  g->PaintBox(0, 0, 2, 2);
  EXPECT_EQ(image.GetPixel(1, 1), 0xff0a141eu);
}
