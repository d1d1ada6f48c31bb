#include "framework/OggCheck.h"

#include <gtest/gtest.h>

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

TEST_F(OggCheckTest, OnlyStreamsWhosePagesAllFollowInOrderPass) {
  const std::vector<Bytes>& p = mPages;
  const size_t n = p.size();
  auto without = [&](size_t k) {
    std::vector<Bytes> pages = p;
    pages.erase(pages.begin() + std::ptrdiff_t(k));
    return JoinPages(pages);
  };
  auto swapped = [&](size_t a, size_t b) {
    std::vector<Bytes> pages = p;
    std::swap(pages[a], pages[b]);
    return JoinPages(pages);
  };
  auto withPage = [&](size_t at, const Bytes& page) {
    std::vector<Bytes> pages = p;
    pages.insert(pages.begin() + std::ptrdiff_t(at), page);
    return JoinPages(pages);
  };
  Bytes whole = JoinPages(p);
  Bytes cut = whole;
  cut.resize(cut.size() - p.back().size() / 2);
  Bytes twice = whole;
  twice.insert(twice.end(), whole.begin(), whole.end());  // a chain of two streams
  Bytes trailing = whole;
  trailing.insert(trailing.end(), 100, 'x');
  const struct {
    const char* name;
    Bytes file;
    const char* problem;  // empty: the stream passes
  } cases[] = {
      {"whole", whole, ""},
      {"chained", twice, ""},
      {"cut inside the last page", cut, "ends inside a page"},
      {"last page missing", without(n - 1), "ends before its last page"},
      {"a middle page missing", without(n / 2), "missing or out of order"},
      {"two pages swapped", swapped(n / 2, n / 2 + 1), "missing or out of order"},
      {"a page twice", withPage(n / 2, p[n / 2]), "missing or out of order"},
      {"the first page again after the start", withPage(2, p[0]), "two streams are mixed"},
      {"bytes between pages", withPage(n / 2, Bytes(40, 0)), "bytes between pages"},
      {"bytes after the end", trailing, "bytes between pages"},
      {"starts with its second page", without(0), "does not start with its first page"},
      {"empty", Bytes(), "no pages"},
  };
  for (const auto& c : cases) {
    const std::string path = ScratchPath("case.ogg");
    WriteBytes(path, c.file);
    std::string problem;
    EXPECT_EQ(Moss::IsWholeOggStream(path, problem), *c.problem == '\0') << c.name;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
  }
  std::string problem;
  EXPECT_FALSE(Moss::IsWholeOggStream(ScratchPath("none.ogg"), problem));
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
