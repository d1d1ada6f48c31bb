// The level preview: bricks drawn with the game's pictures, or as their polygon in the colour
// of their kind while a type has no picture, and paths drawn as lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/PictureFile.h"
#include "tests/TestPaths.h"
#include "tools/levelpreview/LevelPainter.h"

namespace {

Moss::LevelFile ParseOrFail(const std::string& text) {
  Moss::LevelFile level;
  std::string error;
  EXPECT_TRUE(Moss::ParseLevelFile(text, level, error)) << error;
  return level;
}

TEST(LevelPainter, BricksWithoutPicturesShowTheirPolygonAndPathsShowAsLines) {
  const std::filesystem::path folder = MossTest::ScratchDir() / "preview";
  std::filesystem::create_directories(folder);
  Preview::LevelPainter painter;
  std::string error;
  EXPECT_FALSE(painter.Open(folder.string(), error));
  EXPECT_NE(error.find("bricks.tps"), std::string::npos);
  // A plain triangle and a stone rectangle, neither with a picture in the folder.
  std::ofstream(folder / "bricks.tps") << "2\n"
                                          "0 0 10 1 1 3 20 0 40 40 0 40 tri d 0 0 0 0\n"
                                          "0 4 0 1 1 4 0 0 40 0 40 20 0 20 stone d 0 0 0 0\n";
  ASSERT_TRUE(painter.Open(folder.string(), error)) << error;
  const Moss::LevelFile level = ParseOrFail(
      "2\n"
      "0 1 100 100 0 -1 0 -1 0 0\n"
      "1 2 300 100 500 100 1 -1 0 -1 0 0\n"
      "0\n");
  Moss::MemoryImage out;
  painter.Paint(level, out);
  ASSERT_EQ(out.Width(), Preview::LevelPainter::kWidth);
  const uint32_t background = out.GetPixel(20, 300);
  // Inside the triangle near its base, outside it beside its tip.
  EXPECT_NE(out.GetPixel(120, 135), background);
  EXPECT_EQ(out.GetPixel(103, 103), out.GetPixel(20, 103));
  // Stone is grey.
  const Moss::Color stone = out.GetColor(310, 115);
  EXPECT_EQ(stone.r, 120);
  EXPECT_EQ(stone.b, 130);
  // The path from the stone's centre (320, 110) to (520, 110) is a light line.
  EXPECT_GT(out.GetColor(420, 110).r, 200);
  EXPECT_GT(out.GetColor(420, 110).g, 200);
  EXPECT_NE(out.GetPixel(420, 110), out.GetPixel(420, 140));
}

TEST(LevelPainter, BricksAreDrawnWithTheGamesPictures) {
  const std::filesystem::path data = MossTest::GameDir() / "data";
  Preview::LevelPainter painter;
  std::string error;
  ASSERT_TRUE(painter.Open(data.string(), error)) << error;
  // Type 0 with one hit point shows its first picture.
  std::ifstream types(data / "bricks.tps");
  int count = 0, behaviour, flags, score, hitPoints, debris, corners;
  types >> count >> behaviour >> flags >> score >> hitPoints >> debris >> corners;
  float v;
  for (int i = 0; i < 2 * corners; ++i) types >> v;
  std::string picture;
  types >> picture;
  const auto expected = Moss::ImageLib::ReadPicture((data / (picture + "_0")).string());
  ASSERT_NE(expected, nullptr);
  Moss::MemoryImage out;
  painter.Paint(ParseOrFail("1\n0 1 200 60 0 -1 0 -1 0 0\n0\n"), out);
  const int x = expected->width / 2, y = expected->height / 2;
  const uint32_t want = expected->pixels[static_cast<size_t>(y) * expected->width + x];
  ASSERT_EQ(want >> 24, 255u);  // a brick is solid in its middle
  EXPECT_EQ(out.GetPixel(200 + x, 60 + y), want);
}

}  // namespace
