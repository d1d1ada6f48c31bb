// The synthesiser's promises the data relies on: instruments in tune, loops that wrap their tail,
// scores that add up, streams of the exact length, the same samples on every run.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "app/sound/SoundTable.h"
#include "framework/AtomicFile.h"
#include "tests/TestPaths.h"
#include "tools/soundgen/Composer.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/OggWriter.h"

using namespace SoundGen;

namespace {

// The period by autocorrelation over a steady stretch, refined between samples.
double MeasuredHz(const Samples& s, double expectHz) {
  // Skips the first tenth of a second, where the note is still starting. The samples must reach
  // past 0.25 seconds by the longest lag tried plus one.
  const size_t from = static_cast<size_t>(Frames(0.1)), count = static_cast<size_t>(Frames(0.15));
  auto correlation = [&](int lag) {
    double v = 0.0;
    for (size_t i = from; i < from + count; ++i) v += static_cast<double>(s[i]) * s[i + lag];
    return v;
  };
  // Only periods within a factor of 1.2 of the expected one are tried, for 440 Hz those of about
  // 367 to 528 Hz. This keeps the double period, which correlates just as well, from winning.
  const int lo = static_cast<int>(kRate / (expectHz * 1.2)),
            hi = static_cast<int>(kRate / (expectHz / 1.2));
  int best = lo;
  for (int lag = lo; lag <= hi; ++lag)
    if (correlation(lag) > correlation(best)) best = lag;
  // Fits a parabola through the best lag and its neighbours and takes its top. Values 1, 3, 2 move
  // the lag up by a sixth of a sample. Without this, a period of 50 samples could be off by half a
  // sample, some 17 cents.
  const double y0 = correlation(best - 1), y1 = correlation(best), y2 = correlation(best + 1);
  return kRate / (best + 0.5 * (y0 - y2) / (y0 - 2.0 * y1 + y2));
}

}  // namespace

TEST(SoundSynth, InstrumentsPlayInTune) {
  const struct {
    Instrument instrument;
    const char* name;
  } instruments[] = {{Instrument::Harp, "harp"},          {Instrument::Lute, "lute"},
                     {Instrument::Bass, "bass"},          {Instrument::Flute, "flute"},
                     {Instrument::Ocarina, "ocarina"},    {Instrument::Celesta, "celesta"},
                     {Instrument::MusicBox, "music box"}, {Instrument::Pad, "pad"}};
  for (const auto& row : instruments)
    for (float pitch : {45.0f, 57.0f, 69.0f, 81.0f}) {
      // A new generator with the same seed for every note keeps each result independent of the
      // order of the rows.
      Noise noise(7);
      const Samples s = RenderNote(row.instrument, Note{pitch, 0.5f, 1.0f}, noise);
      // An octave is 1200 cents, so 441 Hz measured for 440 Hz is about 3.9 cents and would
      // already fail.
      const double cents = 1200.0 * std::log2(MeasuredHz(s, MidiToHz(pitch)) / MidiToHz(pitch));
      EXPECT_NEAR(cents, 0.0, 3.0) << row.name << " at note " << pitch;
    }
}

TEST(SoundSynth, ALoopedScoreWrapsWhatRingsPastItsEnd) {
  Composer c(120.0f, 4, 0, kMajor, 1);
  c.Melody({Instrument::Harp, 1.0f, 0.0f, 0.3f, 5}, 0, "r:3 1:1");
  const Stereo looped = c.Render(1, true);
  // Four beats at 120 a minute last 2 seconds. The note starts on the fourth beat, at 1.5 seconds,
  // and rings past that end.
  ASSERT_EQ(looped.left.size(), static_cast<size_t>(Frames(2.0)));
  // The string plucked on the last beat is still ringing when the loop begins again.
  double head = 0.0;
  // The score opens with three beats of rest, so sound here can only be the wrapped tail.
  for (int i = 0; i < Frames(0.1); ++i)
    head = std::max(head, static_cast<double>(std::fabs(looped.left[i])));
  EXPECT_GT(head, 0.05);
  EXPECT_LT(std::fabs(looped.left.back() - looped.left.front()), 0.05);

  const Stereo once = c.Render(1, false);
  EXPECT_GT(once.left.size(), looped.left.size()) << "a jingle rings out after its last bar";
  EXPECT_LT(std::fabs(once.left.back()), 1e-4f) << "and ends in silence";
}

TEST(SoundSynth, BarsThatDoNotAddUpAreCounted) {
  Composer c(120.0f, 4, 0, kMajor, 1);
  const Part flute{Instrument::Flute, 1.0f, 0.0f, 0.0f, 5};
  // The fault count runs on across scores, so only its change since this point is compared.
  const int before = ScoreFaults();
  c.Melody(flute, 0, "1:1 2:1 3:2 | 4:4 | 5:4");
  EXPECT_EQ(ScoreFaults(), before);
  // The first bar holds two beats of four and is one fault; the second is full and adds none.
  c.Melody(flute, 0, "1:1 2:1 | 3:4");
  EXPECT_EQ(ScoreFaults(), before + 1);
}

TEST(SoundSynth, EveryEffectOfTheTableHasOneRecipeAndRendersTheSameTwice) {
  std::set<std::string> table, recipes;
  for (const Moss::SoundEffectInfo& info : Moss::kSoundEffects) table.emplace(info.name);
  for (const EffectRecipe& r : AllEffects())
    EXPECT_TRUE(recipes.emplace(r.name).second) << r.name << " twice";
  // Equal sets catch both a table entry without a recipe and a recipe without an entry.
  EXPECT_EQ(table, recipes);
  // Rendering twice in a row would show any state, such as running noise, carried from one render
  // into the next.
  for (const char* name : {"hit", "leaves", "witchlaugh", "sfxvol"}) {
    const EffectRecipe* recipe = FindEffect(name);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(RenderEffect(*recipe), RenderEffect(*recipe)) << name;
  }
}

TEST(SoundSynth, EncodedStreamsDecodeToTheirExactLength) {
  // A loop is only seamless when the decoder hands back exactly the frames that went in.
  for (int frames : {1, 1000, 44100, 44100 * 2 + 123}) {
    Samples tone(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) tone[i] = 0.5f * std::sin(kTwoPi * 440.0f * i / kRate);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeOggVorbis({tone, tone}, 0.4f, 99, "test", bytes));
    const std::string path = (MossTest::ScratchDir() / "tone.ogg").string();
    ASSERT_TRUE(Moss::WriteFileAtomically(path, bytes));
    OggVorbis_File file;
    ASSERT_EQ(ov_fopen(path.c_str(), &file), 0);
    // Vorbis codes in blocks, and the end position stored in the stream trims the last one.
    // Lengths such as 1 and 88323 do not fill their last block, so they fail if that position is
    // wrong.
    EXPECT_EQ(ov_pcm_total(&file, -1), frames);
    EXPECT_EQ(ov_info(&file, -1)->channels, 2);
    ov_clear(&file);
  }
}
