// The game's own "bricks.tps" with its generated pictures, loaded the way the board loads them.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/Image.h"
#include "game/BrickManager.h"
#include "game/BrickTypeFile.h"
#include "tests/TestPaths.h"

namespace {

TEST(ShippedBrickTypes, EveryTypeHasItsPicturesAndDebrisSheets) {
  Moss::BrickManager manager;
  ASSERT_TRUE(manager.LoadBrickTypes((MossTest::GameDir() / "data").string() + "/"))
      << manager.LoadError();
  ASSERT_GE(manager.TypeCount(), 112);
  for (int i = 0; i < manager.TypeCount(); ++i) {
    SCOPED_TRACE("type " + std::to_string(i));
    const Moss::BrickType& t = manager.Types()[i];
    if (Moss::BonusPictureOfType(i) != Moss::BonusKind::None)
      continue;  // shown with the falling-bonus pictures
    float w = 0, h = 0;
    for (int v = 0; v < t.VertexCount; ++v) {
      w = std::max(w, t.Vertices[v][0]);
      h = std::max(h, t.Vertices[v][1]);
    }
    for (int j = 0; j < t.HitPoints; ++j) {
      ASSERT_NE(t.Pictures[j], nullptr) << "picture " << j;
      EXPECT_EQ(t.Pictures[j]->Width(), static_cast<int>(std::ceil(w)));
      EXPECT_EQ(t.Pictures[j]->Height(), static_cast<int>(std::ceil(h)));
    }
    if (t.DebrisCount > 0) {
      ASSERT_NE(t.Debris, nullptr);
      ASSERT_NE(t.Dust, nullptr);
      EXPECT_EQ(t.Debris->Columns(), 6);
      EXPECT_EQ(t.Dust->Columns(), 6);
    }
  }
  // The mushroom's motes and the sparkles of one bonus borrow these types' sheets.
  EXPECT_NE(manager.Types()[75].Dust, nullptr);
  EXPECT_NE(manager.Types()[83].Debris, nullptr);
}

}  // namespace
