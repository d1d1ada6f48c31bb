/*
 * Encodes a stereo tone to an Ogg file, then damages one header field in a copy to see that the
 * header check and the decoder both turn the copy down. A second test reads the intact file
 * through the decoder and through the forward-only source and requires equal samples, from the
 * start and after seeks. The fixture writes the file afresh before each test and keeps its path
 * and pages; the damage test joins those pages again and uses their sizes to find the one it
 * changed.
 */
#include "framework/OggCheck.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "framework/Log.h"
#include "framework/OggDecoder.h"
#include "tests/OggWriter.h"
#include "tests/TestPaths.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string ScratchPath(const std::string& name) { return (MossTest::ScratchDir() / name).string(); }

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The pages of a well-formed file, each whole with its header and checksum.
std::vector<Bytes> SplitPages(const Bytes& file) {
  std::vector<Bytes> pages;
  // An Ogg page header is 27 bytes, the last of them the segment count, followed by one length
  // byte per segment. Two segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes.
  for (size_t pos = 0; pos + 27 <= file.size();) {
    const size_t segments = file[pos + 26];
    size_t size = 27 + segments;
    for (size_t i = 0; i < segments; ++i) size += file[pos + 27 + i];
    pages.emplace_back(file.begin() + std::ptrdiff_t(pos), file.begin() + std::ptrdiff_t(pos + size));
    pos += size;
  }
  return pages;
}

Bytes JoinPages(const std::vector<Bytes>& pages) {
  Bytes file;
  for (const Bytes& page : pages) file.insert(file.end(), page.begin(), page.end());
  return file;
}

std::vector<int16_t> DecodeAll(Moss::PcmSource& source) {
  std::vector<int16_t> samples;
  int16_t chunk[2 * 512];
  // Read counts frames, so the 1024 entries of chunk hold 512 stereo frames, and got is multiplied
  // by the channel count. A negative result ends the loop just as the end does, so an error shows
  // only as too few samples.
  for (long got; (got = source.Read(chunk, 512)) > 0;)
    samples.insert(samples.end(), chunk, chunk + got * source.Channels());
  return samples;
}

class OggCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    mPath = ScratchPath("whole.ogg");
    ASSERT_TRUE(MossTest::WriteOggFile(mPath, MossTest::TestTone(150000, 2, 44100), 2, 44100));
    mPages = SplitPages(ReadBytes(mPath));
    ASSERT_GE(mPages.size(), 5u);
  }
  std::string mPath;
  std::vector<Bytes> mPages;
};

// Sets the page checksum of the page starting at pos, as libogg computes it.
void MendChecksum(Bytes& file, size_t pos) {
  ogg_page page;
  const size_t segments = file[pos + 26];
  size_t body = 0;
  for (size_t i = 0; i < segments; ++i) body += file[pos + 27 + i];
  // The page struct only points into file, so libogg writes the checksum straight into the
  // vector's bytes.
  page.header = file.data() + pos;
  page.header_len = long(27 + segments);
  page.body = file.data() + pos + 27 + segments;
  page.body_len = long(body);
  ogg_page_checksum_set(&page);
}

TEST_F(OggCheckTest, ACodebookOfNoDimensionsRefusesTheFile) {
  std::string problem;
  EXPECT_TRUE(Moss::OggHeadersAreSound(mPath, problem)) << problem;
  // The setup header starts "\x05vorbis", the codebook count, then the first codebook: its sync
  // pattern and its dimensions.
  Bytes file = JoinPages(mPages);
  const char kSetup[] = "\x05vorbis";
  const auto at = std::search(file.begin(), file.end(), kSetup, kSetup + 7);
  ASSERT_NE(at, file.end());
  // The signature takes 7 bytes, the codebook count 1 and the sync pattern 3, so the two dimension
  // bytes start 11 past the match.
  const size_t dims = size_t(at - file.begin()) + 11;
  file[dims] = file[dims + 1] = 0;
  size_t pos = 0;
  for (const Bytes& page : mPages) {
    // The first page that ends past dims holds the changed bytes. Its checksum must match again,
    // or a reader that verifies checksums would reject the page before reaching the codebook.
    if (dims < pos + page.size()) {
      MendChecksum(file, pos);
      break;
    }
    pos += page.size();
  }
  const std::string damaged = ScratchPath("flat.ogg");
  WriteBytes(damaged, file);
  EXPECT_FALSE(Moss::OggHeadersAreSound(damaged, problem));
  EXPECT_EQ(problem, "a codebook has no dimensions");
  std::vector<std::string> lines;
  Moss::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(Moss::OggDecoder::Open(damaged));
  Moss::SetLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no dimensions"), std::string::npos) << lines[0];
}

TEST_F(OggCheckTest, TheForwardOnlySourceReadsAndMovesAsTheDecoderDoes) {
  auto decoder = Moss::OggDecoder::Open(mPath);
  auto source = Moss::ForwardOnlyOggSource::Open(mPath);
  ASSERT_TRUE(decoder && source);
  EXPECT_EQ(source->Channels(), 2);
  EXPECT_EQ(source->SampleRate(), 44100);
  const std::vector<int16_t> reference = DecodeAll(*decoder);
  ASSERT_EQ(reference.size(), 2u * 150000);
  EXPECT_EQ(DecodeAll(*source), reference);
  for (int64_t frame : {0, 1, 12345, 149999}) {
    ASSERT_TRUE(source->SeekFrame(frame)) << frame;
    const std::vector<int16_t> rest = DecodeAll(*source);
    EXPECT_EQ(rest, std::vector<int16_t>(reference.begin() + 2 * frame, reference.end())) << frame;
  }
  EXPECT_FALSE(source->SeekFrame(150001));  // past the end
  EXPECT_TRUE(source->SeekFrame(0));
  EXPECT_EQ(DecodeAll(*source).size(), reference.size());
  EXPECT_FALSE(Moss::ForwardOnlyOggSource::Open(ScratchPath("none.ogg")));
}

}  // namespace
