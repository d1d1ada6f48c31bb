#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/Log.h"
#include "framework/MemoryImage.h"
#include "framework/PictureFile.h"
#include "framework/Random.h"
#include "tests/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Moss::ImageLib::ReadPicture;

std::string Data(const std::string& name) { return (MossTest::SourceDir() / "tests/data/pictures" / name).string(); }

// Collects the log lines of one test.
class LogCapture {
 public:
  LogCapture() {
    Moss::SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { Moss::SetLogSink(nullptr); }
  std::vector<std::string> lines;
};

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(PictureFile, EveryKindDecodesToThirtyTwoBitPixels) {
  struct Case {
    const char* file;
    int w, h;
    std::vector<uint32_t> pixels;
  } cases[] = {
      {"quad.png", 2, 2, {0xffff0000u, 0xff00ff00u, 0x800000ffu, 0x00ffffffu}},
      {"palette.png", 2, 1, {0xff0a141eu, 0x0028323cu}},
      {"grey.png", 3, 1, {0xff000000u, 0xff808080u, 0xffffffffu}},
      {"sprite.gif", 3, 2, {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0x00000000u, 0xff0000ffu, 0xff00ff00u}},
      {"stripes.gif", 1, 8, {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffff0000u, 0xff00ff00u, 0xff0000ffu,
                             0xffff0000u, 0xff00ff00u}},
      {"quad32.tga", 2, 2, {0xffff0000u, 0xff00ff00u, 0x800000ffu, 0x00ffffffu}},
      {"run24.tga", 3, 1, {0xff0a141eu, 0xff0a141eu, 0xff28323cu}},
      {"mapped.tga", 2, 1, {0xff040506u, 0xff010203u}},
  };
  for (const Case& c : cases) {
    auto picture = ReadPicture(Data(c.file));
    ASSERT_TRUE(picture) << c.file;
    EXPECT_EQ(picture->width, c.w) << c.file;
    EXPECT_EQ(picture->height, c.h) << c.file;
    EXPECT_EQ(picture->pixels, c.pixels) << c.file;
  }
}

TEST(PictureFile, NamesWithoutExtensionTryPngJpgGifTgaInOrder) {
  fs::path dir = MossTest::ScratchDir() / "order";
  fs::create_directories(dir);
  fs::copy_file(Data("quad32.tga"), dir / "pic.tga");
  EXPECT_EQ(ReadPicture((dir / "pic").string())->width, 2);
  fs::copy_file(Data("sprite.gif"), dir / "pic.gif");
  EXPECT_EQ(ReadPicture((dir / "pic").string())->width, 3);
  fs::copy_file(Data("grey.png"), dir / "pic.png");
  EXPECT_EQ(ReadPicture((dir / "pic").string())->width, 3);
  EXPECT_EQ(ReadPicture((dir / "pic").string())->height, 1);
  // A name that has its extension is read as it stands.
  EXPECT_EQ(ReadPicture((dir / "pic.gif").string())->height, 2);
}

TEST(PictureFile, MissingOrDamagedFilesGiveNullAndOneLogLine) {
  fs::path dir = MossTest::ScratchDir() / "bad";
  fs::create_directories(dir);
  Write(dir / "empty.png", {});
  Write(dir / "junk.tga", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  std::vector<uint8_t> png = Bytes(Data("quad.png"));
  png.resize(png.size() - 20);
  Write(dir / "short.png", png);
  for (const char* name : {"nothing", "nothing.png", "empty.png", "junk.tga", "short.png"}) {
    LogCapture log;
    EXPECT_FALSE(ReadPicture((dir / name).string())) << name;
    ASSERT_EQ(log.lines.size(), 1u) << name;
    EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
  }
}

TEST(PictureFile, PicturesLargerThanTheCapAreRefusedUnread) {
  // A PNG header announcing 100000 x 1 pixels, and a TGA one announcing 65535 x 65535.
  std::vector<uint8_t> png = Bytes(Data("grey.png"));
  png[16] = 0x00, png[17] = 0x01, png[18] = 0x86, png[19] = 0xa0;
  EXPECT_FALSE(Moss::ImageLib::DecodePicture(png.data(), png.size(), "wide.png"));
  std::vector<uint8_t> tga = Bytes(Data("quad32.tga"));
  tga[12] = tga[13] = tga[14] = tga[15] = 0xff;
  EXPECT_FALSE(Moss::ImageLib::DecodePicture(tga.data(), tga.size(), "huge.tga"));
}

Moss::MemoryImage Gradient(int w, int h) {
  Moss::MemoryImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.SetPixel(x, y, uint32_t((x * 37 + y) & 255) << 24 | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 0x40);
  return image;
}

TEST(PictureFile, WritersRoundTripThroughTheReader) {
  fs::path dir = MossTest::ScratchDir() / "write";
  fs::create_directories(dir);
  Moss::MemoryImage image = Gradient(16, 12);
  ASSERT_TRUE(Moss::ImageLib::StorePngFile((dir / "g.png").string(), image));
  auto png = ReadPicture((dir / "g").string());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->pixels, image.PixelVector());

  ASSERT_TRUE(Moss::ImageLib::StoreJpegFile((dir / "g.jpg").string(), image));
  auto jpg = ReadPicture((dir / "g.jpg").string());
  ASSERT_TRUE(jpg);
  ASSERT_EQ(jpg->width, 16);
  ASSERT_EQ(jpg->height, 12);
  for (size_t i = 0; i < jpg->pixels.size(); ++i) {
    uint32_t got = jpg->pixels[i], want = image.PixelVector()[i];
    EXPECT_EQ(got >> 24, 255u);  // JPEG keeps no alpha
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(int((got >> shift) & 255), int((want >> shift) & 255), 24) << i;
    }
  }
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

TEST(PictureFile, AFailedWriteLeavesTheEarlierFileWhole) {
  fs::path dir = MossTest::ScratchDir() / "keep";
  fs::create_directories(dir);
  fs::path file = dir / "shot.png";
  ASSERT_TRUE(Moss::ImageLib::StorePngFile(file.string(), Gradient(4, 4)));
  std::vector<uint8_t> before = Bytes(file.string());
  LogCapture log;
  EXPECT_FALSE(Moss::ImageLib::StorePngFile(file.string(), Moss::MemoryImage()));
  EXPECT_FALSE(Moss::ImageLib::StorePngFile((dir / "no/such/folder.png").string(), Gradient(4, 4)));
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(Bytes(file.string()), before);
}

// Truncated and bit-flipped copies of valid files of every kind decode to null or to a picture
// of the size they claim, never crash, and never read or write out of bounds (run under the
// sanitizers to see the last).
TEST(PictureFile, DamagedCopiesOfValidFilesNeverCrashTheDecoders) {
  fs::path dir = MossTest::ScratchDir() / "fuzz";
  fs::create_directories(dir);
  Moss::MemoryImage image = Gradient(19, 13);
  ASSERT_TRUE(Moss::ImageLib::StorePngFile((dir / "f.png").string(), image));
  ASSERT_TRUE(Moss::ImageLib::StoreJpegFile((dir / "f.jpg").string(), image));
  std::vector<std::vector<uint8_t>> seeds = {
      Bytes((dir / "f.png").string()), Bytes((dir / "f.jpg").string()), Bytes(Data("quad.png")),
      Bytes(Data("palette.png")),      Bytes(Data("sprite.gif")),      Bytes(Data("stripes.gif")),
      Bytes(Data("quad32.tga")),       Bytes(Data("run24.tga")),       Bytes(Data("mapped.tga"))};
  Moss::SetLogSink([](std::string_view) {});
  Moss::RandomGenerator rng(3);
  int decoded = 0, refused = 0;
  auto check = [&](const std::vector<uint8_t>& bytes) {
    auto picture = Moss::ImageLib::DecodePicture(bytes.data(), bytes.size(), "fuzz");
    if (!picture) {
      ++refused;
      return;
    }
    ++decoded;
    ASSERT_GT(picture->width, 0);
    ASSERT_GT(picture->height, 0);
    ASSERT_EQ(picture->pixels.size(), size_t(picture->width) * size_t(picture->height));
  };
  for (const auto& seed : seeds) {
    ASSERT_FALSE(seed.empty());
    for (size_t len = 0; len < seed.size(); len += 1 + seed.size() / 200) {
      // Copy into an exact-size buffer so a read past the end is a sanitizer report.
      std::vector<uint8_t> cut(seed.begin(), seed.begin() + std::ptrdiff_t(len));
      cut.shrink_to_fit();
      check(cut);
    }
    for (int trial = 0; trial < 300; ++trial) {
      std::vector<uint8_t> flipped = seed;
      int flips = 1 + rng.Next() % 4;
      for (int k = 0; k < flips; ++k) {
        size_t at = size_t(rng.Next()) % flipped.size();
        flipped[at] ^= uint8_t(1u << (rng.Next() % 8));
      }
      check(flipped);
    }
  }
  Moss::SetLogSink(nullptr);
  EXPECT_GT(decoded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
