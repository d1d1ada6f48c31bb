/*
 * Writes sound files into the scratch folder, reads them back through the WAVE, Sun audio and Ogg
 * readers, and compares channels, rate and samples with what went in. Samples come out as 16-bit
 * numbers whatever width was stored. Damaged files sit in tables of a name and the bytes, and the
 * name is used both in the file name and in the failure text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sound/SoundFileReaders.h"
#include "tests/OggWriter.h"
#include "tests/TestPaths.h"
#include "tests/app/SoundFileBytes.h"

namespace {

using namespace MossTest;
using Moss::SoundBuffer;

std::string Scratch(const std::string& name) { return (ScratchDir() / name).string(); }

TEST(SoundFileReadersTest, WaveFilesOfEachLayoutAreRead) {
  const std::vector<int16_t> stereo = {100, -100, 32767, -32768, 5, 6};
  Bytes listBody = {'a', 'b', 'c'};  // odd length: a pad byte follows it
  Bytes chunks;
  PutChunk(chunks, "fmt ", FormatChunk(2, 44100, 16));
  PutChunk(chunks, "LIST", listBody);
  PutChunk(chunks, "data", Pcm16(stereo));
  WriteBytes(Scratch("stereo.wav"), Wave(chunks));

  // Eight-bit WAVE samples are unsigned with 128 as silence, so each becomes (value - 128) * 256:
  // 0 gives -32768 and 255 gives 32512.
  Bytes mono8;
  PutChunk(mono8, "fmt ", FormatChunk(1, 11025, 8));
  PutChunk(mono8, "data", Bytes{0, 128, 255});
  WriteBytes(Scratch("mono8.wav"), Wave(mono8));

  // A dependency chunk naming another file is skipped; that file is never opened.
  Bytes dep;
  Bytes depBody;
  PutLe16(depBody, 12);
  // The string is built from a C literal and ends before its zero byte, so 11 characters are
  // added. The body becomes 2 + 11 + 8 = 21 bytes, which is odd, and the walk has to step over a
  // pad byte to reach the data.
  PutText(depBody, "/etc/passwd\0");
  depBody.resize(depBody.size() + 8, 0);
  PutChunk(dep, "dep ", depBody);
  PutChunk(dep, "data", Pcm16({7, 8}));  // no format chunk: 1 channel at 22050 Hz, 16 bits
  WriteBytes(Scratch("dep.wav"), Wave(dep));

  SoundBuffer sound;
  ASSERT_TRUE(Moss::ReadWaveSound(Scratch("stereo.wav"), sound));
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.sampleRate, 44100);
  EXPECT_EQ(sound.samples, stereo);
  ASSERT_TRUE(Moss::ReadWaveSound(Scratch("mono8.wav"), sound));
  EXPECT_EQ(sound.channels, 1);
  EXPECT_EQ(sound.sampleRate, 11025);
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{-32768, 0, 32512}));
  ASSERT_TRUE(Moss::ReadWaveSound(Scratch("dep.wav"), sound));
  EXPECT_EQ(sound.sampleRate, 22050);
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{7, 8}));
}

TEST(SoundFileReadersTest, DamagedWaveFilesAreRejectedWhole) {
  auto withChunks = [](auto add) {
    Bytes chunks;
    add(chunks);
    return Wave(chunks);
  };
  // The intact file that other cases are cut from: 12 bytes of header, 24 of format chunk, 8 of
  // data chunk header and 8 of samples. The data size field starts at byte 40, which is size() -
  // 12.
  Bytes good = withChunks([](Bytes& c) {
    PutChunk(c, "fmt ", FormatChunk(1, 22050, 16));
    PutChunk(c, "data", Pcm16({1, 2, 3, 4}));
  });
  // The body would start at byte 20, and 20 + 0xFFFFFFF0 wraps to 4 in 32 bits, so a bounds check
  // that adds in that width would let it pass.
  Bytes hugeChunk = withChunks([](Bytes& c) {
    PutText(c, "junk");
    PutLe32(c, 0xFFFFFFF0u);
  });
  Bytes dataPastEnd = good;
  dataPastEnd[dataPastEnd.size() - 12] = 0x40;  // the data chunk claims 64 bytes, 8 are there
  // After the one-byte body the walk takes the 'd' of "data" for padding. The size it then reads
  // is made of the bytes 0, 0, 0, 1, which is 16777216 and far past the end.
  Bytes unpadded = withChunks([](Bytes& c) {
    PutChunk(c, "LIST", Bytes{'x'}, false);  // the pad byte is missing: the walk loses its way
    PutChunk(c, "data", Pcm16({1, 2}));
  });
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"not riff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"header only", Wave({})},
      {"cut inside the data", Bytes(good.begin(), good.end() - 3)},
      {"chunk size past the end", hugeChunk},
      {"data size past the end", dataPastEnd},
      {"missing pad byte", unpadded},
      {"not pcm", withChunks([](Bytes& c) {
         PutChunk(c, "fmt ", FormatChunk(1, 22050, 16, 3));
         PutChunk(c, "data", Pcm16({1}));
       })},
      {"short format", withChunks([](Bytes& c) {
         PutChunk(c, "fmt ", Bytes{1, 0, 1, 0});
       })},
      {"no channels", withChunks([](Bytes& c) {
         PutChunk(c, "fmt ", FormatChunk(0, 22050, 16));
         PutChunk(c, "data", Pcm16({1}));
       })},
      {"24 bits", withChunks([](Bytes& c) {
         PutChunk(c, "fmt ", FormatChunk(1, 22050, 24));
         // Six bytes are two whole 24-bit samples, so the depth alone is the reason for the
         // refusal.
         PutChunk(c, "data", Bytes(6, 1));
       })},
      {"empty data", withChunks([](Bytes& c) { PutChunk(c, "data", {}); })},
  };
  for (const auto& c : cases) {
    const std::string path = Scratch(std::string("bad-") + c.name + ".wav");
    WriteBytes(path, c.bytes);
    SoundBuffer sound;
    // The marker value shows that a failed read leaves the caller's samples as they were, neither
    // emptied nor half filled.
    sound.samples = {42};
    EXPECT_FALSE(Moss::ReadWaveSound(path, sound)) << c.name;
    EXPECT_EQ(sound.samples, std::vector<int16_t>{42}) << c.name << ": output left alone";
  }
  SoundBuffer sound;
  EXPECT_FALSE(Moss::ReadWaveSound(Scratch("no-such.wav"), sound));
}

TEST(SoundFileReadersTest, SunAudioExpandsMuLawAndSignedEightBit) {
  // Mu-law bytes are stored inverted, with a sign bit, 3 bits of exponent and 4 of mantissa. 0xF0
  // inverts to 0x0F, so exponent 0 and mantissa 15 give 15 * 8 + 132 - 132 = 120. 0xFF and 0x7F
  // are the two zeros.
  WriteBytes(Scratch("mulaw.au"), SunAudio(1, 8000, 1, Bytes{0xFF, 0x00, 0x80, 0x7F, 0xF0}));
  // Eight-bit Sun samples are signed, unlike those in WAVE files: 0x80 is -128 and gives -32768.
  // The offset of 32 puts 8 filler bytes after the header, which must not turn up as samples.
  WriteBytes(Scratch("linear.au"), SunAudio(2, 22050, 2, Bytes{0x80, 0x7F, 0x01, 0xFF}, 32));
  // A size of all ones means that the length is unknown, and the samples run to the end of the
  // file.
  WriteBytes(Scratch("unsized.au"),
             SunAudio(2, 22050, 1, Bytes{0x10, 0x20, 0x30}, 24, 0xFFFFFFFFu));
  SoundBuffer sound;
  ASSERT_TRUE(Moss::ReadSunAudioSound(Scratch("mulaw.au"), sound));
  EXPECT_EQ(sound.sampleRate, 8000);
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{0, -32124, 32124, 0, 120}));
  ASSERT_TRUE(Moss::ReadSunAudioSound(Scratch("linear.au"), sound));
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{-32768, 32512, 256, -256}));
  ASSERT_TRUE(Moss::ReadSunAudioSound(Scratch("unsized.au"), sound));
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{0x1000, 0x2000, 0x3000}));
}

TEST(SoundFileReadersTest, DamagedSunAudioFilesAreRejected) {
  // With 16 data bytes, the case that claims 17 is just one too many.
  const Bytes data(16, 0x10);
  Bytes badMagic = SunAudio(2, 8000, 1, data);
  badMagic[1] = 'S';
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"short header", Bytes{'.', 's', 'n', 'd', 0, 0}},
      {"bad magic", badMagic},
      {"offset past the end", SunAudio(2, 8000, 1, data, 0x7FFFFFFF)},
      {"offset inside the header", SunAudio(2, 8000, 1, data, 8)},
      {"size past the end", SunAudio(2, 8000, 1, data, 24, 17)},
      {"16-bit encoding", SunAudio(3, 8000, 1, data)},
      {"no channels", SunAudio(2, 8000, 0, data)},
      {"too many channels", SunAudio(2, 8000, 0x80000000u, data)},
      {"no rate", SunAudio(2, 0, 1, data)},
      {"no data", SunAudio(2, 8000, 1, {})},
  };
  for (const auto& c : cases) {
    const std::string path = Scratch(std::string("bad-") + c.name + ".au");
    WriteBytes(path, c.bytes);
    SoundBuffer sound;
    EXPECT_FALSE(Moss::ReadSunAudioSound(path, sound)) << c.name;
    EXPECT_TRUE(sound.samples.empty()) << c.name;
  }
}

TEST(SoundFileReadersTest, OggFilesAreDecodedWholeAndDamagedOnesRejected) {
  const std::vector<int16_t> tone = TestTone(5000, 2, 22050);
  ASSERT_TRUE(WriteOggFile(Scratch("tone.ogg"), tone, 2, 22050));
  SoundBuffer sound;
  ASSERT_TRUE(Moss::ReadOggSound(Scratch("tone.ogg"), sound));
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.sampleRate, 22050);
  EXPECT_EQ(sound.Frames(), 5000u);
  // The encoding is lossy, so the mean absolute difference per sample is held under a limit
  // instead of asking for equal samples.
  double error = 0;
  for (size_t i = 0; i < tone.size(); ++i) error += std::abs(sound.samples[i] - tone[i]);
  EXPECT_LT(error / tone.size(), 1500.0) << "decoded close to what was encoded";

  FILE* in = std::fopen(Scratch("tone.ogg").c_str(), "rb");
  Bytes whole(1 << 16);
  whole.resize(std::fread(whole.data(), 1, whole.size(), in));
  std::fclose(in);
  Bytes flipped = whole;
  // XOR with a nonzero value makes sure that each byte visited really changes.
  for (size_t i = flipped.size() / 2; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
      {"headers only", Bytes(whole.begin(), whole.begin() + 200)},
      {"cut in half", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))},
      {"garbled second half", flipped},
      {"a wave file", Wave({})},
  };
  for (const auto& c : cases) {
    const std::string path = Scratch(std::string("bad-") + c.name + ".ogg");
    WriteBytes(path, c.bytes);
    SoundBuffer out;
    EXPECT_FALSE(Moss::ReadOggSound(path, out)) << c.name;
    EXPECT_TRUE(out.samples.empty()) << c.name;
  }
  EXPECT_FALSE(Moss::ReadOggSound(Scratch("missing.ogg"), sound));
}

}  // namespace
