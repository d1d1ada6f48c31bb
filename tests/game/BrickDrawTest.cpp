#include <gtest/gtest.h>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "game/Brick.h"
#include "game/BrickManager.h"

namespace {

// A brick shows the picture of its remaining hit points, at its whole-pixel position unless it
// moves with 3-D acceleration on.
TEST(BrickDraw, ShowsThePictureOfItsHitPoints) {
  Moss::BrickManager manager;
  Moss::MemoryImage pictures[2] = {Moss::MemoryImage(4, 2), Moss::MemoryImage(4, 2)};
  pictures[0].Clear(0xffff0000);  // 1 hit point left: red
  pictures[1].Clear(0xff0000ff);  // 2 hit points: blue
  Moss::BrickType type;
  type.VertexCount = 4;
  type.HitPoints = 2;
  type.Pictures[0] = &pictures[0];
  type.Pictures[1] = &pictures[1];
  Moss::Brick brick(&type, &manager);
  brick.SetPosition(3.7f, 1.2f);
  struct Case {
    int hitPoints;
    uint32_t atCorner;  // pixel (3, 1)
  };
  const Case cases[] = {{2, 0xff0000ff}, {1, 0xffff0000}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitPoints);
    Moss::MemoryImage target(10, 6);
    Moss::Graphics g(target);
    brick.HitPoints = c.hitPoints;
    brick.Draw(g);
    EXPECT_EQ(target.GetPixel(3, 1), c.atCorner);
    EXPECT_EQ(target.GetPixel(2, 1), 0u);
  }
  type.Pictures[0] = nullptr;  // a picture that failed to load draws nothing
  Moss::MemoryImage target(10, 6);
  Moss::Graphics g(target);
  brick.HitPoints = 1;
  brick.Draw(g);
  EXPECT_EQ(target.GetPixel(3, 1), 0u);
}

}  // namespace
