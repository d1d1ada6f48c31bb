/*
 * Compares the forward-only source with the ordinary decoder on an intact tone, then checks how
 * both behave on a file with a broken link. The decoder's own output is the reference, so the
 * first test shows that the two agree, not that the samples match the tone that was encoded.
 */
#include "framework/OggDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Log.h"
#include "tests/OggWriter.h"
#include "tests/TestPaths.h"

namespace {

std::vector<int16_t> DecodeAll(Moss::PcmSource& source) {
  std::vector<int16_t> samples;
  int16_t chunk[2 * 512];
  for (long got; (got = source.Read(chunk, 512)) > 0;)
    samples.insert(samples.end(), chunk, chunk + got * source.Channels());
  return samples;
}

TEST(OggDecoder, TheForwardOnlySourceReadsAndMovesAsTheDecoderDoes) {
  const std::string path = (MossTest::ScratchDir() / "tone.ogg").string();
  ASSERT_TRUE(MossTest::WriteOggFile(path, MossTest::TestTone(30000, 2, 44100), 2, 44100));
  auto decoder = Moss::OggDecoder::Open(path);
  auto source = Moss::ForwardOnlyOggSource::Open(path);
  ASSERT_TRUE(decoder && source);
  EXPECT_EQ(source->Channels(), 2);
  EXPECT_EQ(source->SampleRate(), 44100);
  const std::vector<int16_t> reference = DecodeAll(*decoder);
  ASSERT_EQ(reference.size(), 2u * 30000);
  EXPECT_EQ(DecodeAll(*source), reference);
  for (int64_t frame : {0, 1, 12345, 29999}) {
    ASSERT_TRUE(source->SeekFrame(frame)) << frame;
    // Samples are interleaved, so in stereo frame n starts at sample 2 * n: after a seek to 12345
    // the rest must equal the reference from sample 24690 on.
    const std::vector<int16_t> rest = DecodeAll(*source);
    EXPECT_EQ(rest, std::vector<int16_t>(reference.begin() + 2 * frame, reference.end())) << frame;
  }
  EXPECT_FALSE(source->SeekFrame(30001));  // past the end
  EXPECT_TRUE(source->SeekFrame(0));
  EXPECT_EQ(DecodeAll(*source).size(), reference.size());
  EXPECT_FALSE(Moss::ForwardOnlyOggSource::Open((MossTest::ScratchDir() / "none.ogg").string()));
}

// Reading on after libvorbisfile reported a broken link divides by zero inside libvorbis (found by
// fuzzing): a decoder gives the same error again without asking libvorbisfile, and seeks no more.
TEST(OggDecoder, ADecoderThatReportedDamageIsNotReadOn) {
  const std::string path =
      (MossTest::SourceDir() / "tests/fuzz/regressions/ogg_music/read-on-after-a-broken-link")
          .string();
  Moss::SetLogSink([](std::string_view) {});
  for (bool seekable : {true, false}) {
    auto decoder = Moss::OggDecoder::Open(path, seekable);
    ASSERT_TRUE(decoder) << seekable;
    int16_t chunk[2 * 512];
    const long first = decoder->Read(chunk, 512);
    EXPECT_LT(first, 0) << seekable;
    // The error code must repeat exactly, and it must still repeat after the refused seek below,
    // which shows that the seek did not clear it.
    EXPECT_EQ(decoder->Read(chunk, 512), first) << seekable;
    EXPECT_FALSE(decoder->SeekFrame(0)) << seekable;
    EXPECT_EQ(decoder->Read(chunk, 512), first) << seekable;
  }
  auto source = Moss::ForwardOnlyOggSource::Open(path);
  ASSERT_TRUE(source);
  // Here the seek comes before any read and fails by itself; the read after it must still give an
  // error rather than samples.
  EXPECT_FALSE(source->SeekFrame(300));
  int16_t chunk[2 * 512];
  EXPECT_LT(source->Read(chunk, 512), 0);
  Moss::SetLogSink(nullptr);
}

}  // namespace
