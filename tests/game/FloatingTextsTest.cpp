// The rising texts over the field: the ring of slots, the cut, the fade and where a text stands.
#include <string>

#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using Moss::Board;
using Moss::FloatingTexts;

class FloatingTextsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeBoard();
  }
  void TearDown() override {
    app->Assets().Fonts.GoldFont = nullptr;
    BoardTest::TearDown();
  }
  FloatingTexts& Texts() { return board->Texts(); }
};

TEST_F(FloatingTextsTest, FloatingTextsRiseFadeAndTakeTheRingInTurn) {
  for (int i = 0; i < 9; ++i) Texts().AddFloatingText("EXTRA LIFE", 300, 400, 255, 255, 255, i);
  EXPECT_FALSE(Texts().HasFloatingText(0)) << "the ninth text took the oldest slot";
  EXPECT_TRUE(Texts().HasFloatingText(8));
  Texts().AddFloatingText(std::string(40, 'x'), 10, 400, 255, 255, 255, 20);
  EXPECT_EQ(std::string(Texts().Slot(1).Text), std::string(26, 'x'));
  EXPECT_GE(Texts().Slot(1).X, 16.0f);
  int updates = 0;
  while (Texts().HasFloatingText(20) && updates < 1000) {
    Texts().FadeFloatingTexts();
    Texts().RiseFloatingTexts(1);
    ++updates;
  }
  EXPECT_EQ(updates, 160);
}

// With letters of a real width, a text is centred on its x and kept wholly inside the field; one
// wider than the field keeps its right edge at the wall.
TEST_F(FloatingTextsTest, ATextStandsWhollyInsideTheField) {
  LendBannerFonts();
  app->Assets().Fonts.GoldFont = lentFont.get();
  const std::string wide(26, 'W');
  struct Case {
    const char* name;
    std::string text;
    float x;
  } cases[] = {{"centred", "1000", 300},
               {"at the left wall", "1000", 17},
               {"at the right wall", "1000", 655},
               {"wider than the field", wide, 300}};
  for (const Case& c : cases) {
    Texts().AddFloatingText(c.text, c.x, 400, 255, 255, 255, 0);
    const FloatingTexts::FloatingText& t = Texts().Newest();
    const float w = static_cast<float>(lentFont->MeasureText(t.Text));
    ASSERT_GT(w, 0) << c.name;
    EXPECT_EQ(t.Width, static_cast<int>(w)) << c.name;
    if (w <= Board::kFieldRight - Board::kFieldLeft) {
      EXPECT_GE(t.X, Board::kFieldLeft) << c.name;
      EXPECT_LE(t.X + w, Board::kFieldRight) << c.name;
      if (c.x == 300) {
        EXPECT_EQ(t.X, 300 - static_cast<float>(t.Width / 2)) << c.name;
      }
    } else {
      EXPECT_EQ(t.X + w, Board::kFieldRight) << c.name;
    }
  }
}

TEST_F(FloatingTextsTest, ClearTakesEveryTextAway) {
  for (int i = 0; i < 3; ++i) Texts().AddFloatingText("1000", 300, 400, 255, 255, 255, i);
  Texts().Clear();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Texts().HasFloatingText(i)) << i;
  EXPECT_FALSE(Texts().Newest().Active);
}

}  // namespace
}  // namespace MossTest
