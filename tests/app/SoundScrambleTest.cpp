/*
 * Checks that descrambling undoes scrambling for single bytes, for whole buffers and through a
 * file copy. What a byte turns into depends on its position, so a piece has to be handled with its
 * offset in the whole. The failure tests also catch the log output, to see that a failed copy
 * reports itself in one line.
 */
#include "app/sound/SoundScramble.h"
#include "framework/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/TestPaths.h"

namespace {

// A file that cannot be opened reads as empty, the same as one without bytes.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(SoundScramble, EveryByteComesBackAtEveryPosition) {
  const uint64_t positions[] = {0, 1, 6, 7, 255, 256, 65537, 0xFFFFFFFFull, 0x100000007ull};
  for (uint64_t position : positions) {
    // Single values may map to themselves; the check fails when all 256 do so at one position.
    bool allSame = true;
    for (int plain = 0; plain < 256; ++plain) {
      const uint8_t stored = Moss::ScrambleByte(static_cast<uint8_t>(plain), position);
      ASSERT_EQ(Moss::DescrambleByte(stored, position), plain) << "position " << position;
      allSame = allSame && stored == plain;
    }
    EXPECT_FALSE(allSame) << "position " << position << " is left plain";
  }
}

TEST(SoundScramble, PiecesScrambleLikeTheWholeAndHideTheOggHeader) {
  std::vector<uint8_t> plain(1000);
  for (size_t i = 0; i < plain.size(); ++i)
    plain[i] = static_cast<uint8_t>(i < 4 ? "OggS"[i] : i * 7);
  std::vector<uint8_t> whole = plain, pieces = plain;
  Moss::ScrambleBytes(whole);
  Moss::ScrambleBytes(std::span(pieces.data(), 333), 0);
  // The second piece is told that it starts at 333. Starting it at 0 again would scramble it as if
  // it were the head of the file.
  Moss::ScrambleBytes(std::span(pieces.data() + 333, pieces.size() - 333), 333);
  EXPECT_EQ(whole, pieces);
  EXPECT_NE(std::vector<uint8_t>(whole.begin(), whole.begin() + 4),
            std::vector<uint8_t>(plain.begin(), plain.begin() + 4));
  // A run of equal plain bytes must not show through as a run.
  std::vector<uint8_t> zeros(64, 0);
  Moss::ScrambleBytes(zeros);
  int repeats = 0;
  for (size_t i = 1; i < zeros.size(); ++i) repeats += zeros[i] == zeros[i - 1];
  // The 64 zeros give 63 neighbouring pairs, and up to 3 equal ones are accepted.
  EXPECT_LT(repeats, 4);
  Moss::DescrambleBytes(whole);
  EXPECT_EQ(whole, plain);
}

TEST(SoundScramble, FileCopyRestoresThePlainBytes) {
  const auto dir = MossTest::ScratchDir();
  // The pattern takes bits 13 to 20 of a product with an odd constant, so it repeats after 2^21
  // bytes. Within these 200000, a block copied twice or out of place would show up.
  std::vector<uint8_t> plain(200000);
  for (size_t i = 0; i < plain.size(); ++i)
    plain[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  std::vector<uint8_t> stored = plain;
  Moss::ScrambleBytes(stored);
  WriteAll(dir / "effect.drt", stored);
  ASSERT_TRUE(Moss::DescrambleFileCopy((dir / "effect.drt").string(), (dir / "copy.gif").string()));
  EXPECT_EQ(ReadAll(dir / "copy.gif"), plain);
}

TEST(SoundScramble, MissingSourceEmptiesTheCopyAndFails) {
  const auto dir = MossTest::ScratchDir();
  // A stale copy of the previous effect must not survive to be loaded in the missing one's place.
  WriteAll(dir / "scratch.gif", {1, 2, 3});
  std::vector<std::string> lines;
  Moss::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(
      Moss::DescrambleFileCopy((dir / "missing.drt").string(), (dir / "scratch.gif").string()));
  EXPECT_TRUE(ReadAll(dir / "scratch.gif").empty());
  // The sink holds a reference to the local vector and has to be gone before the test returns. It
  // is reset ahead of the ASSERT below, which leaves the function at once on failure.
  Moss::SetLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("missing.drt"), std::string::npos) << lines[0];
  WriteAll(dir / "present.drt", {9, 9});
  EXPECT_FALSE(Moss::DescrambleFileCopy((dir / "present.drt").string(),
                                        (dir / "no-such-dir" / "x.gif").string()));
}

// No effect is that long: the copy stops at the limit rather than fill the disk, and fails.
TEST(SoundScramble, ASourceLongerThanAnyEffectIsRefused) {
  const auto dir = MossTest::ScratchDir();
  WriteAll(dir / "long.drt", std::vector<uint8_t>(5000, 7));
  std::vector<std::string> lines;
  Moss::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(
      Moss::DescrambleFileCopy((dir / "long.drt").string(), (dir / "long.gif").string(), 1000));
  Moss::SetLogSink(nullptr);
  EXPECT_LE(ReadAll(dir / "long.gif").size(), 1000u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("too large"), std::string::npos) << lines[0];
  // The limit includes its own value: 5000 bytes pass at 5000, where the same file was refused at
  // 1000.
  EXPECT_TRUE(
      Moss::DescrambleFileCopy((dir / "long.drt").string(), (dir / "long.gif").string(), 5000));
}
