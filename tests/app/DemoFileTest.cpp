// The demo file's header and its damaged forms.
#include "app/frame/DemoFile.h"

#include <gtest/gtest.h>

namespace MossTest {
namespace {

// Gives the four bytes of a number with the lowest first, as the demo file stores them: 0x42BEEF78
// becomes 78 EF BE 42.
std::vector<uint8_t> Le32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

// Strings byte groups together in order. Braced lists convert to vectors, so a test can mix Le32
// fields with raw or deliberately short bytes.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A text is stored as a two-byte length, low byte first, and then its characters without a
// terminator; here the length is 4.
const std::vector<uint8_t> kVersionText{4, 0, '1', '.', '0', '2'};

TEST(DemoFile, HeaderRoundTripsWithItsMarkersAndStream) {
  Moss::DemoFileContents written;
  written.Seed = 0xC0FFEE;
  written.ProductVersion = "1.02";
  written.Markers = {{"Level 2", 1200}, {"", 7}};
  written.UpdateTotal = 98765;
  written.Stream = {1, 2, 3, 250};
  const std::vector<uint8_t> bytes = Moss::FormatDemoFile(written);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
            Join({Le32(0x42BEEF78), Le32(2)}));

  Moss::DemoFileContents read;
  // Starting with some text shows that a successful parse clears the error.
  std::string error = "untouched";
  ASSERT_TRUE(Moss::ParseDemoFile(bytes, "1.02", read, error)) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(read.Version, 2u);
  EXPECT_EQ(read.Seed, 0xC0FFEEu);
  ASSERT_EQ(read.Markers.size(), 2u);
  EXPECT_EQ(read.Markers[0].Name, "Level 2");
  EXPECT_EQ(read.Markers[0].UpdateCount, 1200);
  EXPECT_EQ(read.Markers[1].UpdateCount, 7);
  EXPECT_EQ(read.UpdateTotal, 98765);
  EXPECT_EQ(read.Stream, written.Stream);

  // What this game writes: no markers, a block of just its count.
  written.Markers.clear();
  const std::vector<uint8_t> plain = Moss::FormatDemoFile(written);
  // The marker block starts at 18: magic, version and seed take 4 bytes each and the version text
  // 6. Its size field says 4, which covers just the count that follows, here 0.
  EXPECT_EQ(std::vector<uint8_t>(plain.begin() + 18, plain.begin() + 26), Join({Le32(4), Le32(0)}));
}

TEST(DemoFile, DamagedHeadersAreRefusedWithTheirText) {
  const std::string invalid = "Invalid demo file.";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string error;
  };
  // Each row is parsed as product version 1.02. A different version is refused with a text that
  // names the file's own, with control bytes shown as '?'. In the row with a marker block as large
  // as the rest, the size 9 covers the count, the update total and the one stream byte, so nothing
  // would remain for the fields after the block. At least one byte must follow the update total.
  const Case cases[] = {
      {"empty", {}, invalid},
      {"wrong magic", Join({Le32(0x42BEEF79), Le32(2), Le32(1), kVersionText}), invalid},
      {"cut in the seed", Join({Le32(0x42BEEF78), Le32(2), {1, 2}}), invalid},
      {"another product version",
       Join({Le32(0x42BEEF78),
             Le32(2),
             Le32(1),
             {4, 0, '1', '.', '0', '1'},
             Le32(4),
             Le32(0),
             Le32(10),
             {0}}),
       "This demo file appears to be for '1.01'"},
      {"a version text with control bytes",
       Join({Le32(0x42BEEF78), Le32(2), Le32(1), {2, 0, '\n', 'x'}}),
       "This demo file appears to be for '?x'"},
      {"version text cut short", Join({Le32(0x42BEEF78), Le32(2), Le32(1), {4, 0, '1'}}), invalid},
      {"marker block as large as the rest",
       Join({Le32(0x42BEEF78), Le32(2), Le32(1), kVersionText, Le32(9), Le32(0), Le32(10), {0}}),
       invalid},
      {"fewer markers than counted",
       Join({Le32(0x42BEEF78), Le32(2), Le32(1), kVersionText, Le32(4), Le32(3), Le32(10), {0}}),
       invalid},
      {"a huge count in a small block",
       Join({Le32(0x42BEEF78),
             Le32(2),
             Le32(1),
             kVersionText,
             Le32(12),
             Join({Le32(0xFFFFFFFF), {1, 0, 'a'}, {5, 0, 0}}),
             Le32(10),
             {0}}),
       invalid},
      {"a marker name past its block",
       Join({Le32(0x42BEEF78),
             Le32(2),
             Le32(1),
             kVersionText,
             Le32(8),
             Le32(1),
             {200, 0, 'a', 'b'},
             Le32(10),
             {0}}),
       invalid},
      {"nothing after the update total",
       Join({Le32(0x42BEEF78), Le32(2), Le32(1), kVersionText, Le32(4), Le32(0), Le32(10)}),
       invalid},
      {"no update total",
       Join({Le32(0x42BEEF78), Le32(2), Le32(1), kVersionText, Le32(4), Le32(0), {1, 2}}), invalid},
  };
  // The contents and the error are new for each row, so a row cannot pass on what the one before
  // it left behind.
  for (const Case& c : cases) {
    Moss::DemoFileContents read;
    std::string error;
    EXPECT_FALSE(Moss::ParseDemoFile(c.bytes, "1.02", read, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
  // A version 1 file has no marker block.
  Moss::DemoFileContents read;
  std::string error;
  // The update total, 10, comes straight after the version text here. Reading it as a block size,
  // as in version 2, would misplace everything after it.
  EXPECT_TRUE(Moss::ParseDemoFile(
      Join({Le32(0x42BEEF78), Le32(1), Le32(1), kVersionText, Le32(10), {0}}), "1.02", read, error))
      << error;
  EXPECT_EQ(read.UpdateTotal, 10);
}

}  // namespace
}  // namespace MossTest
