// Watching what a Graphics writes: each text with the inked boxes of its glyphs and the clip it
// was written under, in the target's coordinates, and texts written into a picture told again
// where that picture is drawn.
#include <gtest/gtest.h>

#include <vector>

#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "framework/MemoryImage.h"
#include "framework/TextObserver.h"
#include "tests/TestPaths.h"

namespace {

using Moss::DrawnText;
using Moss::Rect;

// Tiny (tests/data/fonts): 'A' 3 x 5 solid, offset (0, -5), advance 4; 'B' 2 x 5, offset (1, -4),
// advance 3; '?' a 3 x 5 cell inked only in its top row; kerning A-B -1.
Moss::ImageFont Tiny() {
  return Moss::ImageFont((MossTest::SourceDir() / "tests/data/fonts/Tiny.txt").string());
}

class Collector : public Moss::TextObserver {
 public:
  void OnText(const DrawnText& text) override { texts.push_back(text); }
  bool WritesText() const override { return writes; }
  std::vector<DrawnText> texts;
  bool writes = true;
};

TEST(TextObserver, TellsEachTextWithTheInkedBoxesOfItsGlyphsAndItsClipWhereTheTargetHasThem) {
  Moss::ImageFont font = Tiny();
  ASSERT_TRUE(font.IsLoaded());
  Moss::MemoryImage target(40, 40);
  Moss::Graphics g(target);
  Collector seen;
  g.ObserveText(&seen);
  g.UseFont(&font);
  g.SetTranslation(10, 20);
  g.ClipToBox(0, 0, 8, 6);
  g.UsePenColor(Moss::Color(255, 255, 255, 128));
  Moss::Graphics copy(g);  // a copy watches too, as a widget's own graphics does
  copy.PrintText("AB?z", 1, 6);

  ASSERT_EQ(seen.texts.size(), 1u);
  const DrawnText& text = seen.texts[0];
  EXPECT_EQ(text.Text, "AB?z");
  EXPECT_EQ(text.X, 11);
  EXPECT_EQ(text.Y, 26);
  EXPECT_EQ(text.Alpha, 128);
  EXPECT_EQ(text.Clip, Rect(10, 20, 8, 6));
  // B kerned one nearer to A; '?' only as tall as its ink; 'z' has no glyph and no box.
  const std::vector<Rect> glyphs = {{11, 21, 3, 5}, {15, 22, 2, 5}, {17, 21, 3, 1}};
  EXPECT_EQ(text.Glyphs, glyphs);
}

TEST(TextObserver, CanLeaveTheLetteringUnwrittenForAPictureOfWhatLiesUnderIt) {
  Moss::ImageFont font = Tiny();
  ASSERT_TRUE(font.IsLoaded());
  Moss::MemoryImage target(20, 10);
  Moss::Graphics g(target);
  Collector seen;
  seen.writes = false;
  g.ObserveText(&seen);
  g.UseFont(&font);
  g.PrintText("AB", 2, 6);
  EXPECT_EQ(seen.texts.size(), 1u);
  for (uint32_t pixel : target.PixelVector()) ASSERT_EQ(pixel, 0u);
}

TEST(TextLog, TellsAPicturesTextsWhereThePictureIsDrawnAndOnlyAsFarAsItShows) {
  Moss::ImageFont font = Tiny();
  ASSERT_TRUE(font.IsLoaded());
  Moss::MemoryImage page(20, 10);
  Moss::TextLog log;
  {
    Moss::Graphics g(page);
    g.ObserveText(&log);
    g.UseFont(&font);
    g.PrintText("AB", 2, 6);  // A at (2, 1, 3 x 5), B at (6, 2, 2 x 5)
    g.PrintText("A", 12, 6);  // at (12, 1, 3 x 5)
  }
  Moss::MemoryImage screen(100, 100);
  Moss::Graphics g(screen);
  Collector seen;
  g.ObserveText(&seen);
  g.SetTranslation(5, 5);
  g.ClipToBox(0, 0, 60, 38);
  // The page's columns 0 to 6 at (25, 30): A shows whole, B its first column, the second text
  // not at all; the clip ends at row 43 of the screen.
  const Rect part(0, 0, 7, 10);
  g.BlitPartAt(&page, 25, 30, part);
  log.ShowDrawn(g, 25, 30, part);

  ASSERT_EQ(seen.texts.size(), 1u);
  const DrawnText& text = seen.texts[0];
  EXPECT_TRUE(text.FromPicture);
  EXPECT_EQ(text.X, 32);
  EXPECT_EQ(text.Y, 41);
  const std::vector<Rect> glyphs = {{32, 36, 3, 5}, {36, 37, 2, 5}};
  EXPECT_EQ(text.Glyphs, glyphs);
  EXPECT_EQ(text.Clip, Rect(30, 35, 7, 8));

  Moss::Graphics unwatched(screen);
  log.ShowDrawn(unwatched, 0, 0, part);  // nobody watches: nothing to tell
  EXPECT_EQ(seen.texts.size(), 1u);
}

}  // namespace
