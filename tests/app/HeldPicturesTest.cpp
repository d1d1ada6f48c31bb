// The pictures loaded by name are bounded in total: past the bound a picture is refused as a
// damaged one would be, naming its file, and the room comes back when a picture goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/assets/GameFonts.h"
#include "app/frame/HeldPictures.h"
#include "framework/DDImage.h"
#include "framework/Log.h"
#include "framework/PictureFile.h"
#include "tests/TestPaths.h"
#include "tests/app/AppTestSupport.h"

namespace MossTest {
namespace {

// A 16 x 16 picture: 1024 bytes decoded.
std::string WritePicture(const std::string& base) {
  // The name is handed back without its extension, which LoadPicture finds for itself.
  const std::string path = (ScratchDir() / base).string();
  EXPECT_TRUE(Moss::ImageLib::StorePngFile(path + ".png", Moss::MemoryImage(16, 16)));
  return path;
}

TEST(HeldPictures, PicturesPastTheBoundAreRefusedAndRoomComesBackWhenOneGoes) {
  std::vector<std::string> lines;
  Moss::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  SteppedClock clock;
  CountingApp app(clock);
  app.Pictures().Budget().SetLimit(2500);  // two of them, not three
  const std::string a = WritePicture("held-a"), b = WritePicture("held-b");
  Moss::DDImage* first = app.LoadPicture(a);
  Moss::DDImage* second = app.LoadPicture(b);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // A name already loaded is loaded and counted again, not shared: 2048 + 1024 = 3072 would pass
  // 2500. The refusal leaves the count where it was.
  EXPECT_EQ(app.LoadPicture(a), nullptr);
  EXPECT_EQ(app.Pictures().Budget().Held(), 2048u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "picture: " + a + " refused: the pictures held would pass 2500 bytes");

  delete first;
  Moss::DDImage* again = app.LoadPicture(a);
  EXPECT_NE(again, nullptr) << "a picture that went left its room";
  const Moss::MemoryImage copy(*again);
  EXPECT_EQ(app.Pictures().Budget().Held(), 2048u) << "the game's own copies are not counted";
  delete again;
  delete second;
  // Zero although copy is still alive, since its pixels were not charged.
  EXPECT_EQ(app.Pictures().Budget().Held(), 0u);
  Moss::SetLogSink(nullptr);
}

TEST(HeldPictures, TheFontsCountAmongThePicturesHeld) {
  std::vector<std::string> lines;
  Moss::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  // Declared outside the block so that it outlives the fonts counted in it.
  Moss::HeldPictures held;
  {
    Moss::GameFonts fonts;
    ASSERT_TRUE(Moss::LoadGameFonts(fonts, &held));
    // The real total is measured first, so a limit one byte below it makes the load fail on the
    // last font whatever the sizes of the files.
    const size_t all = held.Budget().Held();
    EXPECT_GT(all, 0u);
    Moss::FreeGameFonts(fonts);
    EXPECT_EQ(held.Budget().Held(), 0u);

    held.Budget().SetLimit(all - 1);
    EXPECT_FALSE(Moss::LoadGameFonts(fonts, &held)) << "the last font passes the bound";
    EXPECT_EQ(fonts.MapFont, nullptr);
    // Freeing also has to work on a set that stopped partway, with MapFont null, and bring the
    // count back to zero.
    Moss::FreeGameFonts(fonts);
  }
  EXPECT_EQ(held.Budget().Held(), 0u);
  Moss::SetLogSink(nullptr);
  ASSERT_FALSE(lines.empty());
  // rfind with position 0 is a test for the beginning of the line.
  EXPECT_EQ(lines.back().rfind("picture: data/fonts/Map.txt refused", 0), 0u) << lines.back();
}

}  // namespace
}  // namespace MossTest
