/*
 * Checks the mixer by rendering known samples and comparing the output, mostly to the exact value.
 * Voices play a shared buffer from memory and need only Render, while streams are decoded ahead by
 * PumpStreams and then played by Render, so stream tests must pump between renders. No thread or
 * audio device is used: each test plays both the decoding and the output side itself, which makes
 * the order of calls repeatable. Output is interleaved stereo, so frame i sits at 2 * i on the
 * left and 2 * i + 1 on the right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/Attenuation.h"
#include "framework/SoftwareMixer.h"
#include "tests/framework/MemorySource.h"

namespace {

using Moss::SoftwareMixer;
using Moss::SoundBuffer;

// Samples are interleaved when there are two channels. The buffer is handed out as shared and
// const, so several voices can play the same one.
std::shared_ptr<const SoundBuffer> MakeBuffer(std::vector<int16_t> samples, int channels,
                                              int rate = 44100) {
  auto buffer = std::make_shared<SoundBuffer>();
  buffer->channels = channels;
  buffer->sampleRate = rate;
  buffer->samples = std::move(samples);
  return buffer;
}

// Counting from i + 1 makes the first sample differ from silence. The remainder keeps values
// within 16 bits: at a scale of 100 the ramp climbs to 31900, falls to 0 at index 319 and starts
// over.
std::vector<int16_t> Ramp(int frames, int scale = 100) {
  std::vector<int16_t> samples(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>((i + 1) * scale % 32000);
  return samples;
}

// Frames are stereo pairs, so the buffer holds twice as many samples as the frames asked for.
std::vector<int16_t> Render(SoftwareMixer& mixer, int frames) {
  std::vector<int16_t> out(2 * static_cast<size_t>(frames));
  mixer.Render(out.data(), frames);
  return out;
}

// Renders in small pieces, keeping the streams decoded ahead as the streaming thread would.
std::vector<int16_t> RenderStreaming(SoftwareMixer& mixer, int frames, int piece = 256) {
  std::vector<int16_t> out;
  while (frames > 0) {
    const int n = std::min(frames, piece);
    // Each piece is preceded by one pump, so a stream started just before this call has data by
    // the first piece. The last piece may be shorter than the others.
    mixer.PumpStreams();
    std::vector<int16_t> part = Render(mixer, n);
    out.insert(out.end(), part.begin(), part.end());
    frames -= n;
  }
  return out;
}

TEST(SoftwareMixerTest, CentredVoiceAtFullLevelReproducesItsSamples) {
  SoftwareMixer mixer;
  const std::vector<int16_t> mono = Ramp(300);
  std::vector<int16_t> stereo = MossTest::CountingStereo(300);
  // A mono voice left at its starting levels must reach both channels unscaled.
  const int a = mixer.CreateVoice(MakeBuffer(mono, 1));
  mixer.StartVoice(a, false);
  std::vector<int16_t> out = Render(mixer, 300);
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(out[2 * i], mono[i]) << "frame " << i;
    ASSERT_EQ(out[2 * i + 1], mono[i]) << "frame " << i;
  }
  mixer.ReleaseVoice(a);
  const int b = mixer.CreateVoice(MakeBuffer(stereo, 2));
  mixer.StartVoice(b, false);
  out = Render(mixer, 300);
  EXPECT_EQ(out, stereo);
}

TEST(SoftwareMixerTest, AttenuationAndPanScaleEachChannel) {
  // The rows cover attenuation alone, pan to each side, both together, and the far end of each.
  const struct {
    int attenuation;
    int pan;
  } cases[] = {{0, 0},   {-605, 0},     {-1682, 0},  {0, -672},
               {0, 672}, {-1000, 2500}, {-10000, 0}, {0, -10000}};
  for (const auto& c : cases) {
    SoftwareMixer mixer;
    const int voice = mixer.CreateVoice(MakeBuffer(std::vector<int16_t>(64, 20000), 1));
    // Levels set before the start must hold from the first frames, as the check reads frame 5 and
    // allows no time for a glide.
    mixer.SetVoiceLevels(voice, c.attenuation, c.pan);
    mixer.StartVoice(voice, false);
    const std::vector<int16_t> out = Render(mixer, 64);
    const Moss::ChannelGains gains = Moss::PanGains(c.attenuation, c.pan);
    // Indexes 10 and 11 are the left and right samples of frame 5. The tolerance of 1 leaves room
    // for rounding the gain and the product.
    EXPECT_NEAR(out[10], 20000 * gains.left, 1.0) << c.attenuation << " / " << c.pan;
    EXPECT_NEAR(out[11], 20000 * gains.right, 1.0) << c.attenuation << " / " << c.pan;
  }
}

TEST(SoftwareMixerTest, LoopingVoiceJoinsItsEndToItsStartWithoutAGap) {
  SoftwareMixer mixer;
  const std::vector<int16_t> samples = Ramp(97);
  const int voice = mixer.CreateVoice(MakeBuffer(samples, 1));
  mixer.StartVoice(voice, true);
  std::vector<int16_t> out;
  // The calls cover frames 0 to 49, 50, 51 to 250 and 251 to 1750. The first two seams, at frames
  // 97 and 194, fall inside the third call, and the last call crosses many more.
  for (int chunk : {50, 1, 200, 1500}) {  // seams inside and across render calls
    std::vector<int16_t> part = Render(mixer, chunk);
    out.insert(out.end(), part.begin(), part.end());
  }
  for (size_t i = 0; i < out.size() / 2; ++i)
    ASSERT_EQ(out[2 * i], samples[i % 97]) << "frame " << i;
  EXPECT_TRUE(mixer.IsVoicePlaying(voice));
}

TEST(SoftwareMixerTest, OneShotVoiceStopsAtItsEnd) {
  SoftwareMixer mixer;
  const int voice = mixer.CreateVoice(MakeBuffer(Ramp(100), 1));
  mixer.StartVoice(voice, false);
  EXPECT_TRUE(mixer.IsVoicePlaying(voice)) << "playing as soon as asked, before any output";
  const std::vector<int16_t> out = Render(mixer, 150);
  // The last sample, 100 * 100 = 10000, must still be heard in full; the next frame is already
  // silent.
  EXPECT_EQ(out[2 * 99], Ramp(100)[99]);
  for (int i = 100; i < 150; ++i) ASSERT_EQ(out[2 * i], 0) << "frame " << i;
  EXPECT_FALSE(mixer.IsVoicePlaying(voice));
}

TEST(SoftwareMixerTest, HaltStopsAndRewindsAndStartPlaysFromTheBeginning) {
  SoftwareMixer mixer;
  const std::vector<int16_t> samples = Ramp(400);
  const int voice = mixer.CreateVoice(MakeBuffer(samples, 1));
  mixer.StartVoice(voice, true);
  Render(mixer, 123);
  // The halt counts at once: the voice reports that it has stopped before the next render, and the
  // following 50 frames are pure zeros with no tail.
  mixer.HaltVoice(voice);
  EXPECT_FALSE(mixer.IsVoicePlaying(voice));
  std::vector<int16_t> out = Render(mixer, 50);
  EXPECT_EQ(out, std::vector<int16_t>(100, 0));
  // The voice was 123 frames in when halted, so hearing samples[0] first proves that the halt
  // rewound it.
  mixer.StartVoice(voice, false);
  out = Render(mixer, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[2 * i], samples[i]);
  // Starting again while it plays also begins from the top.
  Render(mixer, 77);
  mixer.StartVoice(voice, false);
  out = Render(mixer, 3);
  EXPECT_EQ(out[0], samples[0]);
}

TEST(SoftwareMixerTest, BufferRateAndRateScaleSetThePlaybackSpeed) {
  const std::vector<int16_t> samples = Ramp(200);
  {
    // Odd frames fall halfway between two samples and take their mean: with 100 and 200, frames 0,
    // 1 and 2 give 100, 150 and 200.
    SoftwareMixer mixer;  // a 22050 Hz sound takes two output frames per sample
    const int voice = mixer.CreateVoice(MakeBuffer(samples, 1, 22050));
    mixer.StartVoice(voice, false);
    const std::vector<int16_t> out = Render(mixer, 20);
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(out[4 * k], samples[k]);
      EXPECT_EQ(out[4 * k + 2], (samples[k] + samples[k + 1]) / 2);
    }
  }
  {
    // 200 samples at double speed last 100 frames, so frame 100 is the first silent one.
    SoftwareMixer mixer;  // an octave up skips every other sample
    const int voice = mixer.CreateVoice(MakeBuffer(samples, 1));
    mixer.SetVoiceRateScale(voice, 2.0);
    mixer.StartVoice(voice, false);
    const std::vector<int16_t> out = Render(mixer, 120);
    for (int k = 0; k < 100; ++k) ASSERT_EQ(out[2 * k], samples[2 * k]);
    EXPECT_EQ(out[2 * 100], 0);
  }
}

TEST(SoftwareMixerTest, VoicesAddUpAndTheSumIsClipped) {
  SoftwareMixer mixer;
  const int a = mixer.CreateVoice(MakeBuffer(std::vector<int16_t>(10, 1000), 1));
  const int b = mixer.CreateVoice(MakeBuffer(std::vector<int16_t>(10, 30000), 1));
  const int c = mixer.CreateVoice(MakeBuffer(std::vector<int16_t>(10, -30000), 1));
  mixer.StartVoice(a, false);
  mixer.StartVoice(b, false);
  EXPECT_EQ(Render(mixer, 1)[0], 31000);
  // Starting the voices again puts all three at their first frame together, giving 1000 + 30000 -
  // 30000 = 1000.
  mixer.StartVoice(b, false);
  mixer.StartVoice(c, false);
  mixer.StartVoice(a, false);
  EXPECT_EQ(Render(mixer, 1)[0], 1000);
  mixer.StartVoice(b, false);
  mixer.StartVoice(a, false);
  mixer.HaltVoice(c);
  mixer.SetOutputGain(1.0);
  const int d = mixer.CreateVoice(MakeBuffer(std::vector<int16_t>(10, 30000), 1));
  mixer.StartVoice(d, false);
  // Three voices add up to 1000 + 30000 + 30000 = 61000, which is held at the 16-bit maximum.
  EXPECT_EQ(Render(mixer, 1)[0], 32767);
  mixer.SetOutputGain(0.5);
  // The gain applies to the full sum before clipping: 61000 * 0.5 = 30500. Clipping first would
  // have given about 16383.
  EXPECT_EQ(Render(mixer, 1)[0], 30500);
}

TEST(SoftwareMixerTest, VoiceSlotsAreReusedOnceTheOutputHasLetGo) {
  SoftwareMixer mixer;
  const auto buffer = MakeBuffer(Ramp(10), 1);
  std::vector<int> voices;
  // Fills the table completely, so the next request can only be met by a slot that has been given
  // back.
  for (int i = 0; i < SoftwareMixer::kVoiceSlots; ++i) voices.push_back(mixer.CreateVoice(buffer));
  EXPECT_EQ(std::count(voices.begin(), voices.end(), -1), 0);
  EXPECT_EQ(mixer.CreateVoice(buffer), -1);
  mixer.ReleaseVoice(voices[5]);
  EXPECT_EQ(mixer.CreateVoice(buffer), -1) << "the output side may still read the slot";
  // One render is enough for the output side to let go of the released voice, after which its very
  // number is handed out again.
  Render(mixer, 1);
  EXPECT_EQ(mixer.CreateVoice(buffer), voices[5]);
  EXPECT_EQ(mixer.CreateVoice(nullptr), -1);
  EXPECT_EQ(mixer.CreateVoice(MakeBuffer({}, 1)), -1);
}

// ---- streams ----

int OpenStream(SoftwareMixer& mixer, std::vector<int16_t> samples, int channels = 2,
               int rate = 44100) {
  // The mixer takes over the source, so a test keeps only the stream's number, or -1 when no slot
  // is free.
  return mixer.CreateStream(
      std::make_unique<MossTest::MemorySource>(std::move(samples), channels, rate));
}

TEST(SoftwareMixerTest, LoopingStreamRunsOnWithoutASeam) {
  SoftwareMixer mixer;
  const int length = 1500;  // not a whole number of blocks, so the seam falls inside one
  const std::vector<int16_t> source = MossTest::CountingStereo(length);
  const int stream = OpenStream(mixer, source);
  mixer.PlayStream(stream, 0, true);
  // Pieces of 333 frames keep the render calls out of step with the stream's length of 1500, so
  // the seam falls at a different place in a piece on each round.
  const std::vector<int16_t> out = RenderStreaming(mixer, 5 * length + 77, 333);
  for (size_t i = 0; i < out.size() / 2; ++i) {
    // Within one round every frame has its own value, so a frame dropped, repeated or swapped
    // between channels would show.
    ASSERT_EQ(out[2 * i], source[2 * (i % length)]) << "frame " << i;
    ASSERT_EQ(out[2 * i + 1], source[2 * (i % length) + 1]) << "frame " << i;
  }
  EXPECT_TRUE(mixer.IsStreamPlaying(stream));
}

// A streaming thread that decodes only when woken, as the game's does: the wakes alone must keep
// the music going without a gap, and nothing playing must wake it.
class WokenMixer : public SoftwareMixer {
 public:
  int wakes = 0;

 protected:
  // Only counts. The test stands in for the streaming thread and pumps when it sees the count
  // move.
  void WakeStreamer() override { ++wakes; }
};

TEST(SoftwareMixerTest, TheStreamerIsWokenExactlyWhenThereIsWork) {
  WokenMixer mixer;
  const int length = 3000;
  const std::vector<int16_t> source = MossTest::CountingStereo(length);
  const int stream = OpenStream(mixer, source);
  // Read after opening the stream, so a wake caused by opening it would not be mistaken for one
  // caused by rendering.
  int seen = mixer.wakes;
  Render(mixer, 4096);
  EXPECT_EQ(mixer.wakes, seen) << "nothing plays, nothing to decode";
  mixer.PlayStream(stream, 0, true);
  EXPECT_GT(mixer.wakes, seen) << "a new stream is work";
  std::vector<int16_t> out;
  for (int piece = 0; piece < 200; ++piece) {
    // The count from before PlayStream is still in seen, so the first round always pumps. After
    // that the test decodes only when woken, and a missing wake would show up as a gap in the
    // output.
    if (mixer.wakes != seen) {
      seen = mixer.wakes;
      // One wake may stand for several blocks of work, so pumping goes on until there is nothing
      // left to do.
      while (mixer.PumpStreams()) {
      }
    }
    const std::vector<int16_t> part = Render(mixer, 512);
    out.insert(out.end(), part.begin(), part.end());
  }
  for (size_t i = 0; i < out.size() / 2; ++i) {
    ASSERT_EQ(out[2 * i], source[2 * (i % length)]) << "frame " << i;
  }
  // About one wake for each half ring played, not one per block or per piece rendered.
  EXPECT_LE(mixer.wakes,
            200 * 512 / (SoftwareMixer::kBlockFrames * SoftwareMixer::kRingBlocks / 2) + 3);
}

TEST(SoftwareMixerTest, StreamPlayedOnceEndsAndCanBeStartedAgain) {
  SoftwareMixer mixer;
  const std::vector<int16_t> source = MossTest::CountingStereo(2100);
  const int stream = OpenStream(mixer, source);
  mixer.PlayStream(stream, 0, false);
  EXPECT_TRUE(mixer.IsStreamPlaying(stream));
  std::vector<int16_t> out = RenderStreaming(mixer, 2500);
  // 2100 stereo frames are 4200 samples. The remaining 400 frames of the 2500 must be silent,
  // which makes 800 zeros.
  EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 4200), source);
  EXPECT_EQ(std::vector<int16_t>(out.begin() + 4200, out.end()), std::vector<int16_t>(800, 0));
  EXPECT_FALSE(mixer.IsStreamPlaying(stream));
  mixer.PlayStream(stream, -1, false);  // resuming an ended stream starts it over
  out = RenderStreaming(mixer, 10);
  EXPECT_EQ(out[0], source[0]);
  EXPECT_TRUE(mixer.IsStreamPlaying(stream));
}

TEST(SoftwareMixerTest, StoppedStreamResumesWhereItStoppedOrRestartsFromAnOffset) {
  SoftwareMixer mixer;
  const std::vector<int16_t> source = MossTest::CountingStereo(20000);
  const int stream = OpenStream(mixer, source);
  mixer.PlayStream(stream, 0, true);
  RenderStreaming(mixer, 3000);
  mixer.StopStream(stream);
  EXPECT_FALSE(mixer.IsStreamPlaying(stream));
  EXPECT_EQ(RenderStreaming(mixer, 500), std::vector<int16_t>(1000, 0));
  // An offset of -1 means go on from where it stopped. That is the last frame heard, not the last
  // one decoded, so the music continues at frame 3000 although more had been read ahead.
  mixer.PlayStream(stream, -1, true);
  std::vector<int16_t> out = RenderStreaming(mixer, 4);
  EXPECT_EQ(out[0], source[2 * 3000]);
  // A jump throws away what was decoded ahead; the new place sounds after a short catch-up.
  for (int offset : {12345, 0, 7}) {
    mixer.PlayStream(stream, offset, true);
    out = RenderStreaming(mixer, 1024);
    // CountingStereo never yields 0, so the first sample that is not zero is the first one from
    // the new place.
    size_t first = 0;
    while (first < out.size() && out[first] == 0) ++first;
    ASSERT_LT(first, out.size()) << "offset " << offset;
    // The silence may last at most 256 frames, the length of one piece in RenderStreaming.
    EXPECT_LE(first / 2, 256u) << "offset " << offset;
    EXPECT_EQ(out[first], source[2 * offset]) << "offset " << offset;
  }
}

TEST(SoftwareMixerTest, StreamGainAndOtherRatesAndLayouts) {
  SoftwareMixer mixer;
  // Mono at half the output rate: each sample lands on both channels, stretched to twice the
  // length.
  const int stream = OpenStream(mixer, std::vector<int16_t>(1000, 8000), 1, 22050);
  mixer.SetStreamGain(stream, 0.5);
  mixer.PlayStream(stream, 0, false);
  // 1000 samples at half the output rate fill 2000 frames. Frame 1990 must still sound and frame
  // 2050 must be silent.
  const std::vector<int16_t> out = RenderStreaming(mixer, 2100);
  // The source is constant, so stretching cannot alter it and only the gain shows: 8000 * 0.5 =
  // 4000.
  EXPECT_EQ(out[2 * 100], 4000);
  EXPECT_EQ(out[2 * 100 + 1], 4000);
  EXPECT_EQ(out[2 * 1990], 4000);
  EXPECT_EQ(out[2 * 2050], 0);
  EXPECT_FALSE(mixer.IsStreamPlaying(stream));
}

TEST(SoftwareMixerTest, ReleasedStreamFallsSilentAndItsSlotServesAgain) {
  SoftwareMixer mixer;
  std::vector<int> streams;
  for (int i = 0; i < SoftwareMixer::kStreamSlots; ++i) {
    streams.push_back(OpenStream(mixer, MossTest::CountingStereo(5000)));
    mixer.PlayStream(streams.back(), 0, true);
  }
  EXPECT_EQ(OpenStream(mixer, MossTest::CountingStereo(10)), -1);
  for (int s : streams) mixer.ReleaseStream(s);
  // Besides proving the silence, this gives both sides of the mixer a turn after the release,
  // before a slot is asked for again.
  EXPECT_EQ(RenderStreaming(mixer, 100), std::vector<int16_t>(200, 0));
  const int again = OpenStream(mixer, MossTest::CountingStereo(10));
  // Any slot will do here, unlike the voice test, which expects the same number back.
  EXPECT_GE(again, 0);
  mixer.PlayStream(again, 0, false);
  EXPECT_EQ(RenderStreaming(mixer, 1)[0], 1);
}

// The fast loops (the buffer's own rate, half of it, the vector conversion at the end) must give
// exactly the plain loops' samples, through level glides, rate changes mid-sound and clipping.
TEST(SoftwareMixerTest, FastLoopsGiveThePlainLoopsSamples) {
  // A scale above 0 makes the voice switch between that rate and 1.0 while it plays.
  struct Voice {
    int channels, rate;
    double scale;  // 0: the buffer's own rate throughout
    bool looping;
  };
  struct Case {
    const char* name;
    std::vector<Voice> voices;
  };
  const Case cases[] = {
      {"own rate, mono and stereo", {{1, 44100, 0, true}, {2, 44100, 0, false}}},
      {"half rate", {{1, 22050, 0, true}, {2, 22050, 0, true}}},
      {"pitched", {{1, 22050, 1.1892, true}, {2, 44100, 0.75, true}, {1, 11025, 0, true}}},
      {"loud enough to clip", {{2, 44100, 0, true}, {2, 44100, 0, true}, {1, 22050, 0, true}}},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> outputs[2];
    for (int plain = 0; plain < 2; ++plain) {
      // The switch is static and shared by all mixers, so it is set before the mixer is made. Both
      // passes then make exactly the same calls.
      SoftwareMixer::UsePlainLoopsOnly(plain == 1);
      SoftwareMixer mixer;
      std::vector<int> voices;
      int seed = 1;
      for (const Voice& v : c.voices) {
        // 1237 frames end inside the fourth piece, as the first three add up to 1131, so the voice
        // that does not loop stops in the middle of a render.
        std::vector<int16_t> samples(static_cast<size_t>(1237) * v.channels);
        for (size_t i = 0; i < samples.size(); ++i) {
          samples[i] =
              static_cast<int16_t>(20000 * std::sin(0.013 * seed * static_cast<double>(i)));
        }
        const int voice = mixer.CreateVoice(MakeBuffer(samples, v.channels, v.rate));
        // Each voice starts with its own level and side: seeds 1, 2 and 3 give -300, -600 and
        // -900, with pans of 0, 900 and -900.
        mixer.SetVoiceLevels(voice, -300 * seed, 900 * (seed % 3 - 1));
        mixer.StartVoice(voice, v.looping);
        voices.push_back(voice);
        ++seed;
      }
      std::vector<int16_t> out;
      for (int piece = 0; piece < 12; ++piece) {
        // Levels glide, and the pitched voices change rate mid-sound, leaving odd positions.
        for (size_t k = 0; k < voices.size(); ++k) {
          mixer.SetVoiceLevels(voices[k], -150 * static_cast<int>((piece + k) % 5),
                               700 * (piece % 3 - 1));
          if (c.voices[k].scale > 0)
            mixer.SetVoiceRateScale(voices[k], piece % 2 ? c.voices[k].scale : 1.0);
        }
        // Lengths grow from 300 to 1147 and alternate between even and odd, so the fast loops meet
        // many different tails.
        const std::vector<int16_t> part = Render(mixer, 300 + 77 * piece);
        out.insert(out.end(), part.begin(), part.end());
      }
      outputs[plain] = out;
    }
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and would
    // keep the plain loops on for later tests.
    SoftwareMixer::UsePlainLoopsOnly(false);
    // Equal sizes must be sure before the loop below reads both outputs with one index.
    ASSERT_EQ(outputs[0].size(), outputs[1].size());
    for (size_t i = 0; i < outputs[0].size(); ++i) {
      ASSERT_EQ(outputs[0][i], outputs[1][i]) << c.name << " at sample " << i;
    }
  }
}

}  // namespace
