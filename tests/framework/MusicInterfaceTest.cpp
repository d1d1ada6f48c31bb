/*
 * Writes short Ogg Vorbis tones to the scratch folder, plays them through MusicInterface and a
 * software mixer, and compares the mixed samples with what the decoder gives for the same file.
 * Sound and fades move separately: Render pumps the streams and advances the tracks, while Update
 * steps the fades and produces no samples. Each fixture test has its own mixer and music object,
 * so no track or volume carries over. The last test uses a mixer without a device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/Log.h"
#include "framework/MusicInterface.h"
#include "framework/OggDecoder.h"
#include "framework/SoftwareMixer.h"
#include "tests/OggWriter.h"
#include "tests/TestPaths.h"

namespace {

using Moss::MusicInterface;
using Moss::SoftwareMixer;

class MusicInterfaceTest : public testing::Test {
 protected:
  static std::string MakeOgg(const std::string& name, size_t frames, int channels = 2) {
    const std::string path = (MossTest::ScratchDir() / name).string();
    EXPECT_TRUE(
        MossTest::WriteOggFile(path, MossTest::TestTone(frames, channels, 44100), channels, 44100));
    return path;
  }

  // What the decoder itself makes of a file: the reference the mixed output must match.
  static std::vector<int16_t> Decode(const std::string& path) {
    // Assumes a stereo file, since it takes two samples for each frame. A file that won't open
    // gives an empty result, so callers that index into it need it to have loaded.
    auto decoder = Moss::OggDecoder::Open(path);
    std::vector<int16_t> samples;
    if (!decoder) return samples;
    int16_t chunk[2 * 1024];
    // Read counts in frames, not samples, and a result of zero or less ends the loop, be it the
    // end of the file or an error.
    for (long got; (got = decoder->Read(chunk, 1024)) > 0;)
      samples.insert(samples.end(), chunk, chunk + 2 * got);
    return samples;
  }

  // Mixes in pieces of at most 441 frames and pumps the streams before each one, so that decoded
  // data is ready when the mixer asks for it. 9500 frames become 21 full pieces and one of 239.
  std::vector<int16_t> Render(int frames) {
    std::vector<int16_t> out;
    for (; frames > 0; frames -= 441) {
      mixer.PumpStreams();
      std::vector<int16_t> part(2 * std::min(frames, 441));
      mixer.Render(part.data(), static_cast<int>(part.size() / 2));
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }

  // Declared before music, which keeps a pointer to it: the mixer is built first and destroyed
  // last.
  SoftwareMixer mixer;
  MusicInterface music{&mixer};
};

TEST_F(MusicInterfaceTest, LoadTrackAcceptsOnlyOggVorbisFilesInItsFiveSlots) {
  const std::string ogg = MakeOgg("good.ogg", 4000);
  const std::string text = (MossTest::ScratchDir() / "text.ogg").string();
  FILE* f = std::fopen(text.c_str(), "wb");
  // Starts with the mark of an Ogg page, so a check of the first four bytes alone would let it
  // through.
  std::fputs("OggS but not really a vorbis stream at all", f);
  std::fclose(f);
  std::string truncated = (MossTest::ScratchDir() / "cut.ogg").string();
  {
    FILE* in = std::fopen(ogg.c_str(), "rb");
    // Sixty bytes start like a good file but break off within the Vorbis headers, before any
    // audio.
    std::vector<char> bytes(60);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    FILE* out = std::fopen(truncated.c_str(), "wb");
    std::fwrite(bytes.data(), 1, got, out);
    std::fclose(out);
  }
  EXPECT_TRUE(music.LoadTrack(0, ogg));
  EXPECT_TRUE(music.LoadTrack(4, ogg));
  EXPECT_FALSE(music.LoadTrack(5, ogg));
  EXPECT_FALSE(music.LoadTrack(-1, ogg));
  EXPECT_FALSE(music.LoadTrack(1, (MossTest::ScratchDir() / "missing.ogg").string()));
  EXPECT_FALSE(music.LoadTrack(2, text));
  EXPECT_FALSE(music.LoadTrack(3, truncated));
  EXPECT_FALSE(music.PlayTrack(2)) << "a failed load leaves the slot empty";
  EXPECT_TRUE(music.PlayTrack(0));
  EXPECT_TRUE(music.IsTrackPlaying(0));
  music.UnloadTrack(0);
  EXPECT_FALSE(music.IsTrackPlaying(0));
  EXPECT_FALSE(music.PlayTrack(0));
}

TEST_F(MusicInterfaceTest, LoopingTrackRepeatsWithoutASeamAndAOnceTrackEnds) {
  const std::string path = MakeOgg("loop.ogg", 3000);
  const std::vector<int16_t> reference = Decode(path);
  // Makes sure the decoded length is exact, as the loop below wraps around by it.
  ASSERT_EQ(reference.size(), 2u * 3000);
  ASSERT_TRUE(music.LoadTrack(1, path));
  ASSERT_TRUE(music.PlayTrack(1, 0, false));
  // Three full rounds and 500 frames of a fourth, so the seam is crossed three times. Every sample
  // has to match, with no gap or repeat where the track starts over.
  const std::vector<int16_t> out = Render(3 * 3000 + 500);
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], reference[i % reference.size()]) << "sample " << i;
  EXPECT_TRUE(music.IsTrackPlaying(1));

  ASSERT_TRUE(music.PlayTrack(1, 0, true));
  // 4000 frames is more than the track's 3000, so a track played once must have ended by now.
  Render(4000);
  EXPECT_FALSE(music.IsTrackPlaying(1));
}

// A stream whose pages are all in order but that makes libvorbis divide by zero once it is
// seeked or read on after its first error (found by fuzzing): it loads, fails to decode with a log
// line, and playing it again only opens the file again.
TEST_F(MusicInterfaceTest, AStreamThatCrashesWhenSeekedOrReadOnPlaysSafely) {
  const std::string path =
      (MossTest::SourceDir() / "tests/fuzz/regressions/ogg_music/read-on-after-a-broken-link")
          .string();
  Moss::SetLogSink([](std::string_view) {});
  ASSERT_TRUE(music.LoadTrack(1, path));
  ASSERT_TRUE(music.PlayTrack(1, 0, false));
  Render(3000);
  // No sound is compared here: the test asks only that both plays start and both renders return.
  ASSERT_TRUE(music.PlayTrack(1, 200, false));
  Render(3000);
  Moss::SetLogSink(nullptr);
}

TEST_F(MusicInterfaceTest, FadesStepOncePerUpdateAndEndOnTheirTarget) {
  ASSERT_TRUE(music.LoadTrack(2, MakeOgg("fade.ogg", 2000)));
  const double steps[] = {0.25, 0.013, 0.008, 0.002};
  for (double step : steps) {
    // The updates needed, rounded up: 0.25 takes 4, 0.013 takes 77 (76.9) and 0.008 takes 125. The
    // small subtraction keeps a quotient that lands a hair above a whole number from counting one
    // too many.
    const int expected = static_cast<int>(std::ceil(1.0 / step - 1e-9));
    music.StopTrack(2);
    music.FadeInTrack(2, -1, step, true);
    EXPECT_EQ(music.TrackVolume(2), 0.0) << step;
    int updates = 0;
    // The limit of 10000 turns a fade that never arrives into a failed test instead of a hang.
    while (music.TrackVolume(2) < 1.0 && updates < 10000) {
      const double before = music.TrackVolume(2);
      music.Update();
      ++updates;
      // The last step is cut short at full volume: after 76 steps of 0.013 the volume is 0.988,
      // and the next one gives 1.0, not 1.001.
      EXPECT_NEAR(music.TrackVolume(2), std::min(1.0, before + step), 1e-9);
    }
    EXPECT_EQ(updates, expected) << "fade in by " << step;
    music.FadeOutTrack(2, true, step);
    // Nothing is rendered in this test, so the track can't run out by itself and only the fade can
    // have stopped it.
    for (updates = 0; music.IsTrackPlaying(2) && updates < 10000; ++updates) music.Update();
    EXPECT_EQ(updates, expected) << "fade out by " << step;
    EXPECT_EQ(music.TrackVolume(2), 0.0);
  }
  // Without stop-at-end the track plays on, silent.
  music.PlayTrack(2);
  music.FadeOutTrack(2, false, 0.5);
  // Two updates reach silence at 0.5 a step; the other three show that the track stays there and
  // isn't stopped.
  for (int i = 0; i < 5; ++i) music.Update();
  EXPECT_TRUE(music.IsTrackPlaying(2));
  EXPECT_EQ(music.TrackVolume(2), 0.0);
  // Playing again ends a fade at full volume.
  music.FadeOutTrack(2, true, 0.1);
  music.PlayTrack(2);
  music.Update();
  EXPECT_EQ(music.TrackVolume(2), 1.0);
  EXPECT_TRUE(music.IsTrackPlaying(2));
}

TEST_F(MusicInterfaceTest, JingleStartsWhileTheLevelMusicFadesOut) {
  const std::string levelPath = MakeOgg("level.ogg", 40000);
  const std::string jinglePath = MakeOgg("jingle.ogg", 30000);
  const std::vector<int16_t> jingle = Decode(jinglePath);
  ASSERT_TRUE(music.LoadTrack(2, levelPath));
  ASSERT_TRUE(music.LoadTrack(3, jinglePath));
  // A step of 1.0 brings the level music to full volume in the single Update that follows.
  music.FadeInTrack(2, -1, 1.0, true);
  music.Update();
  Render(1000);
  music.FadeOutTrack(2, true, 0.25);
  music.PlayTrack(3, 0, true);
  std::vector<int16_t> both = Render(441);
  EXPECT_TRUE(music.IsTrackPlaying(2));
  EXPECT_TRUE(music.IsTrackPlaying(3));
  int differing = 0;
  // The jingle alone would match its reference exactly, so samples that differ come from the level
  // music mixed in.
  for (size_t i = 0; i < both.size(); ++i) differing += both[i] != jingle[i];
  EXPECT_GT(differing, 100) << "the level music still sounds under the jingle";
  // Four steps of 0.25 end the fade. The level track has 40000 frames and only about 3200 are
  // played, so it stops because of the fade and not at its end.
  for (int i = 0; i < 4; ++i) {
    music.Update();
    Render(441);
  }
  EXPECT_FALSE(music.IsTrackPlaying(2));
  EXPECT_TRUE(music.IsTrackPlaying(3));
  const std::vector<int16_t> alone = Render(441);
  // The jingle has played one piece before the loop and four in it, five times 441 frames of two
  // samples each. It must go on from there undisturbed.
  const size_t at = 2 * 5 * 441;
  for (size_t i = 0; i < alone.size(); ++i) ASSERT_EQ(alone[i], jingle[at + i]) << "sample " << i;
}

TEST_F(MusicInterfaceTest, MasterAndTrackVolumesScaleTheOutput) {
  const std::string path = MakeOgg("volume.ogg", 5000);
  const std::vector<int16_t> reference = Decode(path);
  ASSERT_TRUE(music.LoadTrack(0, path));
  music.SetMasterVolume(0.5);
  music.SetTrackVolume(0, 0.5);
  music.PlayTrack(0, 0, true);  // playing resets the track to full volume
  EXPECT_EQ(music.TrackVolume(0), 1.0);
  std::vector<int16_t> out = Render(441);
  // Only the master volume applies here; the tolerance of 1 allows for rounding to whole samples.
  for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], reference[i] * 0.5, 1.0) << i;
  music.SetTrackVolume(0, 0.5);
  Render(441);  // the change glides in over one mixing chunk
  out = Render(441);
  // Two pieces of 441 frames came before, so the comparison starts at frame 882. Master and track
  // volume multiply: 0.5 x 0.5 = 0.25.
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_NEAR(out[i], reference[2 * 882 + i] * 0.25, 1.0) << i;
}

TEST(MusicInterfaceSilentTest, WithoutADeviceTracksStillLoadAndKeepTheirState) {
  Moss::NullMixer silent;
  MusicInterface music(&silent);
  const std::string path = (MossTest::ScratchDir() / "silent.ogg").string();
  ASSERT_TRUE(MossTest::WriteOggFile(path, MossTest::TestTone(1000, 1, 22050), 1, 22050));
  // Even without a device the file has to exist: a silent mixer doesn't make every load succeed.
  EXPECT_FALSE(music.LoadTrack(0, (MossTest::ScratchDir() / "none.ogg").string()));
  ASSERT_TRUE(music.LoadTrack(0, path));
  music.FadeInTrack(0, -1, 0.5, true);
  music.Update();
  EXPECT_TRUE(music.IsTrackPlaying(0));
  EXPECT_EQ(music.TrackVolume(0), 0.5);
  music.StopAllTracks();
  EXPECT_FALSE(music.IsTrackPlaying(0));
}

}  // namespace
