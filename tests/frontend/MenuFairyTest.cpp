// The menu fairy: her points drawn x then y, the first update's clamped glows, the wing cels, and
// her size by depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/assets/FairyImages.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "frontend/menu/MenuFairy.h"

namespace MossTest {
namespace {

// A fairy's pictures of plain white: the cels 16 x 20, the glows 48 x 60.
struct WhiteFairyPictures {
  WhiteFairyPictures() {
    for (Moss::MemoryImage* picture : {&fairy, &glow}) picture->Clear(0xffffffff);
    // Three columns and four rows cut the 48 x 80 picture into cels of 48 / 3 = 16 by 80 / 4 = 20.
    fairy.SetCelGrid(3, 4);
    images.Fairy = &fairy;
    images.LeftGlow0 = images.LeftGlow1 = images.RightGlow0 = images.RightGlow1 = &glow;
  }
  Moss::MemoryImage fairy{48, 80};
  Moss::MemoryImage glow{48, 60};
  // The set holds plain pointers to the two pictures above, so this struct must outlive a fairy
  // that draws with it. The tests declare it before the fairy, which makes it the later of the two
  // to be destroyed.
  Moss::FairyImageSet images;
};

TEST(MenuFairyTest, InitDrawsEachPointXThenYAndStartsOnTheFirst) {
  WhiteFairyPictures pictures;
  Moss::SRand(99);
  Moss::MenuFairy fairy;
  fairy.Init(pictures.images, 1.5f, 0.00005f);
  // One draw is taken straight after Init. If the replay below reaches the same number after its
  // own draws, Init used exactly as many.
  const int next = Moss::Rand();

  Moss::SRand(99);
  for (int i = 0; i < Moss::MenuFairy::kPointCount; ++i) {
    // The x and y draws stand in separate statements because their order is what is tested; inside
    // one call's arguments C++ would not fix it.
    const float x = static_cast<float>(Moss::Rand() % 1000 - 100);
    const float y = static_cast<float>(Moss::Rand() % 400 + 100);
    EXPECT_EQ(fairy.Points()[i].X, x) << i;
    EXPECT_EQ(fairy.Points()[i].Y, y) << i;
  }
  EXPECT_EQ(Moss::Rand(), next) << "64 draws, no more";
  EXPECT_EQ(fairy.X(), fairy.Points()[0].X);
  EXPECT_EQ(fairy.Y(), fairy.Points()[0].Y);
  EXPECT_EQ(fairy.Depth(), 1.0f) << "a depth above 1 is taken as 1";
  EXPECT_EQ(fairy.Facing(), Moss::MenuFairy::kFacingLeft);
}

TEST(MenuFairyTest, TheFirstUpdateClampsBothGlowsAndDrawsNewSteps) {
  WhiteFairyPictures pictures;
  Moss::SRand(5);
  Moss::MenuFairy fairy;
  fairy.Init(pictures.images, 1.0f, 0.00005f);
  // The state is saved after Init and before Update, so seeding with it replays just the draws
  // that Update makes.
  const uint32_t state = Moss::GameRandom().State();
  fairy.Update();

  Moss::SRand(state);
  EXPECT_EQ(fairy.FrontGlow(), 25) << "0 + 8 is below 25";
  // The front glow's step must be compared before the back glow's, since each check takes the next
  // draw. A remainder of 0 to 15 gives a front step of 4 to 19, and one of 0 to 5 gives a back
  // step of -4 to -9.
  EXPECT_EQ(fairy.FrontGlowStep(), Moss::Rand() % 16 + 4);
  EXPECT_EQ(fairy.BackGlow(), 200) << "255 - 8 is above 200";
  EXPECT_EQ(fairy.BackGlowStep(), -(Moss::Rand() % 6) - 4);
}

TEST(MenuFairyTest, TheWingsShowColumnsZeroTwoOneTwoForSevenUpdatesEach) {
  WhiteFairyPictures pictures;
  Moss::MenuFairy fairy;
  fairy.Init(pictures.images, 1.0f, 0.00005f);
  std::vector<int> columns;
  for (int update = 0; update < 56; ++update) {
    // The column is noted before the update, so entry 0 is the one Init leaves. The 56 updates
    // make two rounds of four stages: update 15 is in stage 15 / 7 = 2, which shows column 1.
    columns.push_back(fairy.WingColumn());
    fairy.Update();
  }
  for (int update = 0; update < 56; ++update) {
    static constexpr int kExpected[] = {0, 2, 1, 2};
    EXPECT_EQ(columns[static_cast<size_t>(update)], kExpected[(update / 7) % 4]) << update;
  }
}

// The drawn box of the fairy and her glows, at a depth.
Moss::Rect DrawnBox(float depth) {
  WhiteFairyPictures pictures;
  Moss::SRand(21);
  Moss::MenuFairy fairy;
  fairy.Init(pictures.images, depth, 0.00005f);
  Moss::MemoryImage target(1200, 800);
  target.Clear(0xff000000);
  Moss::Graphics g(target);
  g.Translate(200, 100);  // the curve reaches beyond the window
  fairy.Draw(g);
  // The edges start inside out, so the first lit pixel sets all four.
  int left = 1200, top = 800, right = -1, bottom = -1;
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 1200; ++x) {
      // The alpha byte is masked off because the background is opaque black and would otherwise
      // count as drawn.
      if ((target.GetPixel(x, y) & 0xffffff) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  // The translation is taken off again, and 1 is added because both edge pixels belong to the box.
  return Moss::Rect(left - 200, top - 100, right - left + 1, bottom - top + 1);
}

// DrawnBox seeds the generator alike for both depths, so the two fairies stand at the same point
// and their centres can be compared. One pixel is allowed for rounding.
TEST(MenuFairyTest, ADeepFairyIsDrawnAtAboutHalfSizeAboutTheSameCentre) {
  const Moss::Rect full = DrawnBox(1.0f);
  const Moss::Rect half = DrawnBox(0.505f);
  EXPECT_EQ(full.w, 48);
  EXPECT_EQ(full.h, 60);
  EXPECT_EQ(half.w, 24);
  EXPECT_EQ(half.h, 30);
  EXPECT_NEAR(half.x + half.w / 2, full.x + full.w / 2, 1);
  EXPECT_NEAR(half.y + half.h / 2, full.y + full.h / 2, 1);
}

}  // namespace
}  // namespace MossTest
