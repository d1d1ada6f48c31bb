#include <gtest/gtest.h>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "game/BonusHolder.h"
#include "game/BrickManager.h"
#include "tests/game/BrickFixtures.h"

namespace {

// Each cel of a sheet filled with its own colour, so a drawing shows which cel was chosen.
void PaintCels(Moss::MemoryImage& sheet, int columns, int rows) {
  sheet.SetCelGrid(columns, rows);
  const int w = sheet.CelWidth(), h = sheet.CelHeight();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
          sheet.SetPixel(c * w + x, r * h + y, 0xff000000u | (r << 8) | (c + 1));
      }
    }
  }
}

uint32_t CelColour(int column, int row) { return 0xff000000u | (row << 8) | (column + 1); }

// The cel a holder shows: a pot by colour and falling, a hanging pot by swing and colour, a chain
// pot by swing until it falls, a fire by frame; at whole pixels.
TEST(BonusHolderDraw, ShowsTheCelOfItsStateAtWholePixels) {
  Moss::MemoryImage pot(8, 4), hpot(26, 8), chain(28, 2), fire(12, 2);
  PaintCels(pot, 4, 2);
  PaintCels(hpot, 13, 4);
  PaintCels(chain, 14, 1);
  PaintCels(fire, 6, 1);
  MossTest::RecordingHost host;
  Moss::BrickManager manager(&host);
  Moss::BonusImageSet& s = host.Pictures->BonusImages;
  s.Pot = &pot;
  s.HangingPot = &hpot;
  s.ChainPot = &chain;
  s.Fire = &fire;
  struct Case {
    int look, frame, colour;
    bool falling;
    uint32_t expected;
  };
  const Case cases[] = {
      {Moss::HolderLooks::kPot, 0, 2, false, CelColour(2, 0)},
      {Moss::HolderLooks::kPot, 0, 3, true, CelColour(3, 1)},
      {Moss::HolderLooks::kHangingPot, 8, 1, false, CelColour(0, 1)},  // swung furthest left
      {Moss::HolderLooks::kHangingPot, 27, 3, false, CelColour(12, 3)},
      {Moss::HolderLooks::kHangingPot, 27, 1, true, CelColour(1, 1)},  // falls as a pot
      {Moss::HolderLooks::kChainPot, 0, 0, false, CelColour(6, 0)},
      {Moss::HolderLooks::kChainPot, 0, 0, true, CelColour(13, 0)},
      {Moss::HolderLooks::kFire, 4, 0, false, CelColour(4, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.look << " " << c.frame);
    Moss::BonusHolder h;
    h.SetOwner(&manager);
    h.Look = c.look;
    h.Frame = c.frame;
    h.PotColour = c.colour;
    h.Falling = c.falling;
    h.X = 3.7f;
    h.Y = 1.2f;
    Moss::MemoryImage target(12, 8);
    Moss::Graphics g(target);
    h.Draw(g);
    EXPECT_EQ(target.GetPixel(3, 1), c.expected);
    EXPECT_EQ(target.GetPixel(2, 1), 0u);
  }
}

}  // namespace
