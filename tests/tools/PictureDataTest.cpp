// The generated picture and font set, checked as the game will load it: every picture of the
// manifest through the picture loader, every font descriptor through the image-font reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/ImageFont.h"
#include "framework/PictureFile.h"
#include "tests/TestPaths.h"
#include "tools/picturegen/Manifest.h"

namespace {

using PictureGen::kFonts;
using PictureGen::kPictures;
using PictureGen::Look;

std::string GamePath(std::string_view name) {
  return (MossTest::GameDir() / std::string(name)).string();
}

uint32_t Alpha(const Moss::Picture& p, int x, int y) {
  return p.pixels[size_t(y) * p.width + x] >> 24;
}

TEST(PictureData, EveryManifestPictureLoadsWithItsSizeAndCelGrid) {
  for (const auto& e : kPictures) {
    SCOPED_TRACE(std::string(e.name));
    // The game asks by name, mostly without extension; the loader finds the file.
    const auto picture = Moss::ImageLib::ReadPicture(GamePath(e.name));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, e.width);
    EXPECT_EQ(picture->height, e.height);
    EXPECT_EQ(e.width % e.columns, 0);
    EXPECT_EQ(e.height % e.rows, 0);
    if (e.look == Look::Opaque) {
      bool allOpaque = true;
      for (uint32_t px : picture->pixels) allOpaque = allOpaque && (px >> 24) == 255;
      EXPECT_TRUE(allOpaque);
    }
    if (e.look == Look::Additive || e.look == Look::Glow) {
      // Light pictures add nothing at their corners, so they never show as boxes.
      const int w = picture->width - 1, h = picture->height - 1;
      EXPECT_EQ(Alpha(*picture, 0, 0) + Alpha(*picture, w, 0) + Alpha(*picture, 0, h) +
                    Alpha(*picture, w, h),
                0u);
    }
    if (e.look != Look::Opaque) {
      bool anyVisible = false;
      for (uint32_t px : picture->pixels) anyVisible = anyVisible || (px >> 24) > 0;
      EXPECT_TRUE(anyVisible) << "an empty picture";
    }
  }
}

TEST(PictureData, ManifestNamesAreUnique) {
  for (size_t i = 0; i < std::size(kPictures); ++i)
    for (size_t j = i + 1; j < std::size(kPictures); ++j)
      EXPECT_NE(kPictures[i].name, kPictures[j].name);
}

TEST(PictureData, EveryFontLoadsAndHasEveryPrintableCharacter) {
  for (const auto& f : kFonts) {
    SCOPED_TRACE(std::string(f.descriptor));
    Moss::ImageFont font;
    ASSERT_TRUE(font.Load(GamePath(f.descriptor)));
    EXPECT_GT(font.Height(), 0);
    EXPECT_GT(font.Ascent(), 0);
    for (int c = 32; c < 127; ++c)
      EXPECT_TRUE(font.GlyphFor(static_cast<unsigned char>(c)).present) << "char " << c;
  }
}

// Names are typed and shown in Latin-1: a letter the font only lists, without ink, would vanish
// from "Jörg" as it is typed.
TEST(PictureData, TheFontOfNamesInksEveryLatin1Letter) {
  Moss::ImageFont font;
  ASSERT_TRUE(font.Load(GamePath("data/fonts/Button.txt")));
  for (int c = 0xC0; c <= 0xFF; ++c) {
    const Moss::ImageFont::Glyph& glyph = font.GlyphFor(static_cast<unsigned char>(c));
    EXPECT_TRUE(glyph.present && glyph.w > 2 && glyph.h > 2) << "char " << c;
  }
}

// Old-style figures stand no higher than the small letters, so "100" reads "ıoo": every font's
// 0, 1 and 2 rise as high as its H, near enough.
TEST(PictureData, EveryFontHasLiningFigures) {
  for (const auto& f : kFonts) {
    SCOPED_TRACE(std::string(f.descriptor));
    Moss::ImageFont font;
    ASSERT_TRUE(font.Load(GamePath(f.descriptor)));
    const int capRise = -font.GlyphFor('H').offsetY;
    for (unsigned char digit : {'0', '1', '2'})
      EXPECT_GE(-font.GlyphFor(digit).offsetY, capRise - 2) << digit;
  }
}

// Texts the game writes where its layout leaves a fixed room (widths in pixels).
struct FitCase {
  const char* font;
  const char* text;
  int maxWidth;
};
constexpr FitCase kFits[] = {
    {"data/fonts/Score.txt", "9,999,999", 106},             // the panel's score line from x 682
    {"data/fonts/Label.txt", "HISCORE #10", 104},           // panel label from x 686
    {"data/fonts/Label.txt", "Zevir's Cave - 20/20", 158},  // the caption's room on the top frame
    {"data/fonts/Label.txt", "Misty Forest - 15/15", 158},
    {"data/fonts/Map.txt", "Drummelvale - Zevir's Cave", 380},  // between the title ribbon's ends
    {"data/fonts/Map.txt", "The Brindlemoss Legend", 380},
    {"data/fonts/DialogHead.txt", "Brindlemoss Help", 430},
    {"data/fonts/DialogHead.txt", "Bonus level complete!", 600},
    {"data/fonts/Button.txt", "Replay Level", 150},  // a map button's face
    {"data/fonts/Button.txt", "Save and Exit", 220},
    {"data/fonts/Button.txt", "3D Acceleration", 230},
    {"data/fonts/Gold.txt", "TWO EXTRA BATS", 300},
};

TEST(PictureData, TextsFitTheirRoom) {
  for (const FitCase& fit : kFits) {
    SCOPED_TRACE(std::string(fit.font) + ": " + fit.text);
    Moss::ImageFont font;
    ASSERT_TRUE(font.Load(GamePath(fit.font)));
    const int width = font.MeasureText(fit.text);
    EXPECT_GT(width, 0);
    EXPECT_LE(width, fit.maxWidth);
  }
}

TEST(PictureData, LineHeightsFitTheRowSpacing) {
  // Dialog and credit lines come every 20 to 23 pixels, hiscore rows every 32.
  Moss::ImageFont button, map;
  ASSERT_TRUE(button.Load(GamePath("data/fonts/Button.txt")));
  ASSERT_TRUE(map.Load(GamePath("data/fonts/Map.txt")));
  EXPECT_LE(button.Height(), 23);
  EXPECT_LE(map.Height(), 40);
}

}  // namespace
