/*
 * Feeds pictures to the readers from stored samples, from headers built byte by byte and from
 * damaged copies, and checks either the pixels or a null result, in several tests with its log
 * line. The writers are tested through the readers: a generated gradient is stored, read back and
 * compared. Tests that count or read log lines hold a LogCapture, which takes over the log sink
 * until it goes out of scope. Files that a test writes go to a folder of its own under the scratch
 * directory.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/Log.h"
#include "framework/MemoryImage.h"
#include "framework/PictureFile.h"
#include "framework/Random.h"
#include "tests/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Moss::ImageLib::ReadPicture;

std::string Data(const std::string& name) {
  return (MossTest::SourceDir() / "tests/data/pictures" / name).string();
}

// Collects the log lines of one test.
class LogCapture {
 public:
  LogCapture() {
    Moss::SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  // Unsets the sink before lines is destroyed; the sink holds a pointer to this object, and a
  // later log call would otherwise write to a dead vector.
  ~LogCapture() { Moss::SetLogSink(nullptr); }
  std::vector<std::string> lines;
};

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Expected pixels are written as 0xAARRGGBB. In quad.png 0x800000ff is blue at alpha 128, and
// 0x00ffffff shows that a fully transparent pixel keeps its colour.
TEST(PictureFile, EveryKindDecodesToThirtyTwoBitPixels) {
  struct Case {
    const char* file;
    int w, h;
    std::vector<uint32_t> pixels;
  } cases[] = {
      {"quad.png", 2, 2, {0xffff0000u, 0xff00ff00u, 0x800000ffu, 0x00ffffffu}},
      {"palette.png", 2, 1, {0xff0a141eu, 0x0028323cu}},
      {"grey.png", 3, 1, {0xff000000u, 0xff808080u, 0xffffffffu}},
      {"sprite.gif",
       3,
       2,
       {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0x00000000u, 0xff0000ffu, 0xff00ff00u}},
      {"stripes.gif",
       1,
       8,
       {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffff0000u,
        0xff00ff00u}},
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
  // copy_file throws when its target exists, so the folder must not hold these pictures from an
  // earlier run. They are added in reverse order of preference, so each new file must win over
  // those already there.
  fs::copy_file(Data("quad32.tga"), dir / "pic.tga");
  EXPECT_EQ(ReadPicture((dir / "pic").string())->width, 2);
  fs::copy_file(Data("sprite.gif"), dir / "pic.gif");
  EXPECT_EQ(ReadPicture((dir / "pic").string())->width, 3);
  fs::copy_file(Data("grey.png"), dir / "pic.png");
  EXPECT_EQ(ReadPicture((dir / "pic").string())->width, 3);
  // The GIF is also 3 wide but 2 high, so only the height shows that the PNG was chosen.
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
  // The closing IEND chunk takes 12 bytes, so cutting 20 also takes the last 8 bytes of the chunk
  // before it.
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
  // The width follows the 8-byte signature and the chunk's length and type, 4 bytes each, so it
  // starts at 16, high byte first: 0x000186a0 is 100000.
  png[16] = 0x00, png[17] = 0x01, png[18] = 0x86, png[19] = 0xa0;
  EXPECT_FALSE(Moss::ImageLib::DecodePicture(png.data(), png.size(), "wide.png"));
  std::vector<uint8_t> tga = Bytes(Data("quad32.tga"));
  // A TGA header keeps the width in bytes 12 and 13 and the height in 14 and 15, so filling them
  // with 0xff gives 65535 for both.
  tga[12] = tga[13] = tga[14] = tga[15] = 0xff;
  EXPECT_FALSE(Moss::ImageLib::DecodePicture(tga.data(), tga.size(), "huge.tga"));
}

// Gives neighbouring pixels different colours and alphas, so a swapped channel, row or column
// shows. Pixel (2, 1) has alpha 2 * 37 + 1 = 75, red 32, green 16 and blue 64, which makes
// 0x4b201040. Red and green fit their byte for x and y up to 15.
Moss::MemoryImage Gradient(int w, int h) {
  Moss::MemoryImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.SetPixel(x, y,
                     uint32_t((x * 37 + y) & 255) << 24 | uint32_t(x * 16) << 16 |
                         uint32_t(y * 16) << 8 | 0x40);
  return image;
}

// A TGA header followed by the given bytes.
std::vector<uint8_t> Tga(int type, int mapType, int mapLength, int mapBits, int width, int height,
                         int bits, const std::vector<uint8_t>& rest = {}) {
  // Two-byte fields go low byte first: width 2048 becomes 0, 8. The last byte, 0x20, marks the
  // rows as stored from the top down, with no alpha bits declared.
  const int header[18] = {
      0, mapType, type, 0,           0,          mapLength & 255, mapLength >> 8, mapBits, 0,
      0, 0,       0,    width & 255, width >> 8, height & 255,    height >> 8,    bits,    0x20};
  std::vector<uint8_t> file;
  for (int v : header) file.push_back(uint8_t(v));
  for (uint8_t v : rest) file.push_back(v);
  return file;
}

void AppendPngChunk(std::vector<uint8_t>& file, const char* type,
                    const std::vector<uint8_t>& body) {
  const uint32_t length = uint32_t(body.size());
  for (int shift : {24, 16, 8, 0}) file.push_back(uint8_t(length >> shift));
  // The checksum covers the type and the body but not the length, so its start is taken after the
  // length is written.
  const size_t start = file.size();
  file.insert(file.end(), type, type + 4);
  file.insert(file.end(), body.begin(), body.end());
  const uint32_t crc = uint32_t(crc32(0, file.data() + start, uInt(file.size() - start)));
  for (int shift : {24, 16, 8, 0}) file.push_back(uint8_t(crc >> shift));
}

// A PNG whose header claims width x height RGBA pixels, with a few bytes of image data.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  for (uint32_t v : {width, height})
    for (int shift : {24, 16, 8, 0}) header.push_back(uint8_t(v >> shift));
  header.insert(header.end(), {8, 6, 0, 0, 0});
  AppendPngChunk(file, "IHDR", header);
  // The chunk checksums are right, so it is the size that is at odds with the data: 2048 x 2048
  // would need 2048 * (1 + 4 * 2048) = 16779264 bytes once unpacked, and this chunk has 9 packed
  // ones.
  AppendPngChunk(file, "IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
  AppendPngChunk(file, "IEND", {});
  return file;
}

// A GIF with a two-colour table whose screen and image claim width x height, and no image data.
std::vector<uint8_t> GifClaiming(int width, int height) {
  const uint8_t w0 = uint8_t(width), w1 = uint8_t(width >> 8);
  const uint8_t h0 = uint8_t(height), h1 = uint8_t(height >> 8);
  return {'G', 'I', 'F', '8', '9', 'a', w0, w1, h0, h1, 0x80, 0, 0, 0,    0,    0, 255, 255,
          255, ',', 0,   0,   0,   0,   w0, w1, h0, h1, 0,    2, 2, 0x84, 0x51, 0, ';'};
}

// Pictures whose header claims far more than their data holds, and colour maps of entry sizes
// no mapped picture uses: refused (or read) from what is there, before anything is allocated for
// the size claimed and without writing past a buffer.
TEST(PictureFile, ShortFilesClaimingHugePicturesAreRefusedUpFront) {
  fs::path dir = MossTest::ScratchDir() / "bombs";
  fs::create_directories(dir);
  Moss::MemoryImage image = Gradient(19, 13);
  ASSERT_TRUE(Moss::ImageLib::StoreJpegFile((dir / "f.jpg").string(), image));
  std::vector<uint8_t> jpeg = Bytes((dir / "f.jpg").string());
  // A real JPEG is changed rather than built, so only its size is wrong. The first 0xff 0xc0 pair
  // is taken as the frame header; after the pair come 2 length bytes and 1 precision byte, which
  // puts the height at i + 5. The new value 0x07d0 is 2000, and the loop bound keeps i + 8 inside
  // the file.
  for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {  // the frame header: height, then width
      jpeg[i + 5] = 0x07, jpeg[i + 6] = 0xd0, jpeg[i + 7] = 0x07, jpeg[i + 8] = 0xd0;
      break;
    }
  }
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"tga 2048 x 2048 raw", Tga(2, 0, 0, 0, 2048, 2048, 24), "too short for its size"},
      {"tga 2048 x 2048 packed", Tga(10, 0, 0, 0, 2048, 2048, 32, {0xff, 1, 2, 3, 4}),
       "too short for its size"},
      {"tga 16384 x 16384", Tga(2, 0, 0, 0, 16384, 16384, 24), "not a supported picture"},
      {"png 2048 x 2048", PngClaiming(2048, 2048), "too short for its size"},
      {"png 16384 x 16384", PngClaiming(16384, 16384), "size out of range"},
      {"gif 2048 x 2048", GifClaiming(2048, 2048), "image data ends early"},
      {"gif 16384 x 16384", GifClaiming(16384, 16384), "size out of range"},
      {"jpeg 2000 x 2000", jpeg, "too short for its size"},
  };
  for (const Case& c : cases) {
    // Built inside the loop so that each case starts with no lines. The reason is checked too, as
    // a refusal for another cause would also return null: the 16384 cases must fail on the size
    // itself, the 2048 ones on the missing data.
    LogCapture log;
    EXPECT_FALSE(Moss::ImageLib::DecodePicture(c.bytes.data(), c.bytes.size(), c.name)) << c.name;
    ASSERT_EQ(log.lines.size(), 1u) << c.name;
    EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
  }
}

TEST(PictureFile, UnusedColourMapsOfAnyEntrySizeAreSkipped) {
  // True colour and grey pictures carrying a map of 64-bit and 255-bit entries, then one pixel.
  std::vector<uint8_t> trueColour = Tga(2, 1, 4, 64, 1, 1, 24, std::vector<uint8_t>(32, 0xee));
  // Four 64-bit entries fill the 32 bytes of 0xee. The pixel is stored blue, green, red, so 0x30,
  // 0x20, 0x10 must come out as 0xff102030; a map skipped by too few bytes would put 0xee in it.
  trueColour.insert(trueColour.end(), {0x30, 0x20, 0x10});
  // 255 bits round up to 32 bytes an entry, so two entries take 64.
  std::vector<uint8_t> grey = Tga(3, 1, 2, 255, 1, 1, 8, std::vector<uint8_t>(64, 0xee));
  grey.push_back(0x80);
  const std::pair<std::vector<uint8_t>, uint32_t> cases[] = {{trueColour, 0xff102030u},
                                                             {grey, 0xff808080u}};
  for (const auto& [bytes, pixel] : cases) {
    auto picture = Moss::ImageLib::DecodePicture(bytes.data(), bytes.size(), "mapped.tga");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels, std::vector<uint32_t>{pixel});
  }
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
      // JPEG is lossy, so each colour channel may be off by up to 24, while the PNG above had to
      // match exactly, alpha included.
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
  // An empty image cannot be stored, and the refusal must leave the picture already at that path
  // as it was. The next call fails for its missing folder; each failure logs one line.
  EXPECT_FALSE(Moss::ImageLib::StorePngFile(file.string(), Moss::MemoryImage()));
  EXPECT_FALSE(Moss::ImageLib::StorePngFile((dir / "no/such/folder.png").string(), Gradient(4, 4)));
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(Bytes(file.string()), before);
}

// The loading thread decodes while the main thread may decode too: the readers share no state.
TEST(PictureFile, TwoThreadsDecodeAtOnce) {
  const std::vector<std::string> files = {Data("quad.png"), Data("sprite.gif"), Data("quad32.tga")};
  fs::path dir = MossTest::ScratchDir() / "threads";
  fs::create_directories(dir);
  ASSERT_TRUE(Moss::ImageLib::StoreJpegFile((dir / "j.jpg").string(), Gradient(16, 16)));
  std::vector<std::string> all = files;
  all.push_back((dir / "j.jpg").string());
  std::vector<std::vector<uint32_t>> expected;
  // Decoded on one thread before the others start, then only read by them, so expected needs no
  // lock.
  for (const auto& f : all) expected.push_back(ReadPicture(f)->pixels);
  auto work = [&](int offset, bool& same) {
    same = true;
    for (int i = 0; i < 200; ++i) {
      // The threads start one file apart, so in step they decode different files; 200 rounds over
      // 4 files give each file 50 turns per thread.
      size_t k = size_t(i + offset) % all.size();
      auto p = ReadPicture(all[k]);
      // A null picture counts as a mismatch and is not dereferenced. The result goes out through a
      // bool of the thread's own, read only after join.
      same = same && p && p->pixels == expected[k];
    }
  };
  bool sameA = false, sameB = false;
  std::thread a(work, 0, std::ref(sameA)), b(work, 1, std::ref(sameB));
  a.join();
  b.join();
  EXPECT_TRUE(sameA);
  EXPECT_TRUE(sameB);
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
      Bytes(Data("palette.png")),      Bytes(Data("sprite.gif")),       Bytes(Data("stripes.gif")),
      Bytes(Data("quad32.tga")),       Bytes(Data("run24.tga")),        Bytes(Data("mapped.tga"))};
  Moss::SetLogSink([](std::string_view) {});
  Moss::RandomGenerator rng(3);
  int decoded = 0, refused = 0;
  // An ASSERT inside the lambda ends only that call, so the loops go on after a failure.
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
    // The step keeps a file to about 200 cuts at most: 1000 bytes give steps of 6 and 167 cuts,
    // while files under 200 bytes are cut at each length, the empty one included.
    for (size_t len = 0; len < seed.size(); len += 1 + seed.size() / 200) {
      // Copy into an exact-size buffer so a read past the end is a sanitizer report.
      std::vector<uint8_t> cut(seed.begin(), seed.begin() + std::ptrdiff_t(len));
      cut.shrink_to_fit();
      check(cut);
    }
    for (int trial = 0; trial < 300; ++trial) {
      std::vector<uint8_t> flipped = seed;
      // One to four flips, and two may hit the same bit and cancel out, so a copy can come out
      // unchanged.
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
