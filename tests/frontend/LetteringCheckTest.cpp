// The lettering check on small hand-made pictures: faces end at sharp edges, and a glyph that
// crosses one, that its clip cuts, or that has no box to belong to is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ButtonWidget.h"
#include "framework/MemoryImage.h"
#include "tests/frontend/Lettering.h"

namespace MossTest {
namespace {

using Moss::Rect;

constexpr uint32_t kGold = 0xffc99b46u, kBevel = 0xff857264u, kDark = 0xff221917u;

// Wood whose grain darkens a little from row to row, as a painted plank does.
uint32_t Wood(int row) {
  const uint32_t shade = uint32_t(0x60 + (row % 5) * 6);
  return 0xff000000u | (shade << 16) | ((shade * 2 / 3) << 8) | (shade / 3);
}

// A w x h picture of wood with a gold line one pixel inside its edge all round.
Moss::MemoryImage ButtonPicture(int w, int h) {
  Moss::MemoryImage picture(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool line = (x == 1 || x == w - 2 || y == 1 || y == h - 2) && x >= 1 && y >= 1 &&
                        x <= w - 2 && y <= h - 2;
      picture.SetPixel(x, y, line ? kGold : Wood(y));
    }
  }
  return picture;
}

TEST(LetteringCheck, AFaceEndsAtTheFirstSharpEdgeAndAFramesTitleBandIsItsRimAboveTheFace) {
  const Moss::MemoryImage button = ButtonPicture(24, 12);
  EXPECT_EQ(RegionAround(button, 12, 6).Box, Rect(2, 2, 20, 8));
  EXPECT_TRUE(RegionAround(button, 40, 6).Box.IsEmpty());  // outside the picture

  // A frame: bevel on row 0, wood rows 1 to 5, a gold line on row 6, the dark face below to
  // row 17, then the gold line and wood again.
  Moss::MemoryImage frame(30, 21);
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 30; ++x) {
      uint32_t pixel = Wood(y);
      if (y == 0 || x == 0 || x == 29 || y == 20) pixel = kBevel;
      if ((y == 6 || y == 18) && x >= 3 && x <= 26) pixel = kGold;
      if ((x == 3 || x == 26) && y >= 6 && y <= 18) pixel = kGold;
      if (y > 6 && y < 18 && x > 3 && x < 26) pixel = kDark;
      frame.SetPixel(x, y, pixel);
    }
  }
  const FrameFaces faces = MeasureFrame(frame);
  EXPECT_EQ(faces.Face, Rect(4, 7, 22, 11));
  EXPECT_EQ(faces.TitleBand, Rect(1, 1, 28, 5));
  // Drawn wider than the picture, the middle stretches and the sides keep their size.
  EXPECT_EQ(PlaceInFrame(faces.Face, frame, 60, 21), Rect(4, 7, 52, 11));
}

TEST(LetteringCheck, ReportsAGlyphOffItsFaceCutByItsClipOrWithoutABox) {
  const Moss::MemoryImage picture = ButtonPicture(24, 12);
  Moss::ButtonWidget button(0, nullptr);
  button.SetImages(&picture, nullptr, nullptr);
  button.SetLabel("OK");
  button.Place(100, 50, 24, 12);  // its face is (102, 52, 20 x 8)
  const Rect everywhere(0, 0, 800, 600);

  struct Case {
    const char* name;
    bool onButton;
    Rect glyph, clip;
    int alpha;
    std::string problem;  // the start of the misfit's problem; empty for none
  } cases[] = {
      {"on the face", true, {105, 53, 4, 6}, everywhere, 255, ""},
      {"riding the top line", true, {105, 51, 4, 6}, everywhere, 255, "leaves the face"},
      {"past the right end", true, {119, 53, 4, 6}, everywhere, 255, "leaves the face"},
      {"cut by its clip", true, {105, 53, 4, 6}, {100, 50, 24, 6}, 255, "is cut off by its clip"},
      {"showing only on the face",
       true,
       {105, 48, 4, 8},
       {100, 52, 24, 10},
       255,
       "is cut off by its clip"},
      {"unseen", true, {105, 40, 4, 6}, everywhere, 0, ""},
      {"a screen's text with no box", false, {300, 300, 4, 6}, everywhere, 255, "has no box"},
  };
  for (const Case& c : cases) {
    Scene scene;
    scene.Name = c.name;
    SeenText seen;
    seen.Owner = c.onButton ? &button : nullptr;
    seen.Text.Text = "OK";
    seen.Text.X = c.glyph.x, seen.Text.Y = c.glyph.Bottom();
    seen.Text.Glyphs = {c.glyph};
    seen.Text.Clip = c.clip;
    seen.Text.Alpha = c.alpha;
    scene.Texts = {seen};
    const std::vector<Misfit> misfits = CheckScene(scene, nullptr);
    if (c.problem.empty()) {
      EXPECT_TRUE(misfits.empty()) << c.name << ": " << misfits.front().Describe();
    } else {
      ASSERT_EQ(misfits.size(), 1u) << c.name;
      EXPECT_EQ(misfits[0].Problem.rfind(c.problem, 0), 0u)
          << c.name << ": " << misfits[0].Describe();
    }
  }
}

TEST(LetteringCheck, HoldsAScreensTextsToTheBandsTheyAreCaughtByAndAllowsTheCutsItMeans) {
  Scene scene;
  scene.Name = "pages";
  scene.Boxes = {
      {"the line's band", {0, 0, 200, 100}, TextBox::Measure::Band, 0, 0, {10, 0, 180, 0}, 9, 11}};
  scene.Cuts = {{{0, 0, 200, 100}, true, false}};  // a pen reveals the lines from the left
  struct Case {
    const char* name;
    Rect glyph, clip;
    bool fits;
  } cases[] = {
      {"within its rows", {30, 32, 5, 10}, {0, 0, 200, 100}, true},
      {"rising too high", {30, 30, 5, 10}, {0, 0, 200, 100}, false},
      {"cut at the pen", {30, 32, 5, 10}, {0, 0, 32, 100}, true},
      {"cut at the top", {30, 32, 5, 10}, {0, 34, 200, 20}, false},
  };
  for (const Case& c : cases) {
    SeenText seen;
    seen.Text.Text = c.name;
    seen.Text.X = 30, seen.Text.Y = 40;
    seen.Text.Glyphs = {c.glyph};
    seen.Text.Clip = c.clip;
    scene.Texts = {seen};
    const std::vector<Misfit> misfits = CheckScene(scene, nullptr);
    EXPECT_EQ(misfits.empty(), c.fits) << c.name;
  }
}

}  // namespace
}  // namespace MossTest
