// Checks the generated sound data as the game will meet it: every effect descrambles to an Ogg
// Vorbis stream, every music file decodes, nothing clips, one-shot sounds start and end silent,
// and looped material runs over its loop point without a click.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sound/DSoundManager.h"
#include "app/sound/SoundScramble.h"
#include "app/sound/SoundTable.h"
#include "framework/MusicInterface.h"
#include "framework/SoftwareMixer.h"
#include "framework/SoundInstance.h"
#include "tests/TestPaths.h"

namespace {

// Decodes sound files to float samples and measures them for length, loudness and clean ends.
// Decode fills one sample vector per channel; the peak, seam and silent-end checks then read only
// that result, so a test asserts ok before it measures. An effect must first be descrambled into a
// scratch file, while music is decoded in place. Looped sounds go to the seam check and one-shots
// to the silent-end check. One test feeds computed sine waves to the seam check itself, to show
// that it can fail.
struct Decoded {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  std::vector<std::vector<float>> samples;  // per channel
  size_t Frames() const { return samples.empty() ? 0 : samples[0].size(); }
};

// ok stays false on every early return and turns true only when the whole stream was read, so a
// half-decoded file cannot pass as a short one.
Decoded Decode(const std::filesystem::path& path) {
  Decoded d;
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return d;
  const vorbis_info* info = ov_info(&file, -1);
  d.channels = info->channels;
  d.rate = info->rate;
  d.samples.resize(d.channels);
  const ogg_int64_t total = ov_pcm_total(&file, -1);
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // The returned count is in frames per channel, and pcm points into the decoder's own buffers,
    // which the next call may overwrite, so the samples are copied out at once. A negative count
    // is a gap or damage in the stream and fails the file instead of being skipped.
    const long got = ov_read_float(&file, &pcm, 4096, &section);
    if (got < 0) {
      ov_clear(&file);
      return d;
    }
    if (got == 0) break;
    for (int ch = 0; ch < d.channels; ++ch)
      d.samples[ch].insert(d.samples[ch].end(), pcm[ch], pcm[ch] + got);
  }
  ov_clear(&file);
  // The test for a positive total also rejects an empty stream and the negative error code
  // ov_pcm_total can return.
  d.ok = total > 0 && static_cast<ogg_int64_t>(d.Frames()) == total;
  return d;
}

// Decoded floats may go beyond 1.0, so an overdriven file shows its true peak here. With no
// samples the result is 0.
float PeakOf(const Decoded& d) {
  float peak = 0.0f;
  for (const auto& ch : d.samples)
    for (float v : ch) peak = std::max(peak, std::fabs(v));
  return peak;
}

// The caller keeps count above zero and from + count within the vector; neither is checked here.
double Rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(count));
}

// Played end to start, the seam must look like any other moment of the sound: the bend across it
// no sharper than the sound's own movement around it, and neither side faded towards silence.
// Returns what is wrong, or nothing.
std::string SeamFault(const Decoded& d) {
  // The minimum of 44100 frames also keeps the two half-second windows of 22050 frames below
  // inside the sound.
  const size_t n = d.Frames();
  if (n < 44100) return "too short to loop";
  for (int ch = 0; ch < d.channels; ++ch) {
    const std::vector<float>& s = d.samples[ch];
    // The index wraps in both directions. C++ remainders keep the sign, so n is added before the
    // second remainder: with n = 88200, at(-1) reads frame 88199.
    auto at = [&](long i) {
      return s[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                   static_cast<long>(n))];
    };
    // A second difference: zero on a straight slope, however steep, but as large as the jump at a
    // step. The samples 0, 0, 0.5 bend by 0.5.
    auto bend = [&](long i) { return std::fabs(at(i + 1) - 2.0f * at(i) + at(i - 1)); };
    double local = 0.0;
    int count = 0;
    for (long i = -2048; i <= 2048; ++i) {
      // These four bends lie on or beside the seam. Left in, a click would raise the very average
      // it is measured against.
      if (i >= -2 && i <= 1) continue;
      local += static_cast<double>(bend(i)) * bend(i);
      ++count;
    }
    local = std::sqrt(local / count);
    // The small constant keeps very quiet or smooth material, whose average bend is almost zero,
    // from failing on tiny differences.
    for (long i = -2; i <= 1; ++i)
      if (bend(i) > 6.0 * local + 1e-3)
        return "clicks at its loop point on channel " + std::to_string(ch);
    const double whole = Rms(s, 0, n), half = 22050;
    if (Rms(s, n - half, half) < 0.1 * whole || Rms(s, 0, half) < 0.1 * whole)
      return "fades towards silence at its loop point on channel " + std::to_string(ch);
  }
  return "";
}

// Comparing the text with an empty string makes a failure print the reason itself.
void ExpectSeamless(const Decoded& d, const std::string& name) {
  EXPECT_EQ(SeamFault(d), "") << name;
}

// Each channel needs at least 64 frames. The last 64 are measured together because a sound cut off
// in full swing may happen to end on a sample near zero.
void ExpectSilentEnds(const Decoded& d, const std::string& name) {
  for (int ch = 0; ch < d.channels; ++ch) {
    const std::vector<float>& s = d.samples[ch];
    EXPECT_LT(std::fabs(s.front()), 0.02f) << name << " starts with a click";
    EXPECT_LT(std::fabs(s.back()), 0.02f) << name << " ends with a click";
    EXPECT_LT(Rms(s, s.size() - 64, 64), 0.01) << name << " is cut off at its end";
  }
}

std::filesystem::path SoundDir() { return MossTest::GameDir() / "data" / "sound"; }

// Decides both which end check an effect gets and whether it is started as a loop, so a new looped
// effect has to be named here.
bool IsLoopedEffect(std::string_view name) { return name == "sfxvol" || name == "bonuslevel"; }

}  // namespace

TEST(SoundData, EveryLoadedEffectDescramblesToAGoodOggStream) {
  const std::filesystem::path scratch = MossTest::ScratchDir() / "backbuffer_check.gif";
  for (const Moss::SoundEffectInfo& info : Moss::kSoundEffects) {
    const std::string name(info.name);
    SCOPED_TRACE(name);
    const std::filesystem::path stored = SoundDir() / (name + ".drt");
    ASSERT_TRUE(std::filesystem::exists(stored));
    // The same scratch file is rewritten for each effect. The assertion ends the test on failure,
    // so the previous effect's copy is never decoded under this name.
    ASSERT_TRUE(Moss::DescrambleFileCopy(stored.string(), scratch.string()));
    const Decoded d = Decode(scratch);
    ASSERT_TRUE(d.ok) << "does not decode";
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.channels, 1);
    EXPECT_LT(PeakOf(d), 0.99f) << "clips";
    EXPECT_GT(PeakOf(d), 0.2f) << "is too quiet to sit with the others";
    if (IsLoopedEffect(name)) {
      ExpectSeamless(d, name);
    } else {
      ExpectSilentEnds(d, name);
      EXPECT_LT(d.Frames(), 44100u * 3) << "is too long for an effect";
    }
  }
}

// The game's own road: each effect descrambled into the one scratch file, loaded from there by
// the sound-effect manager under its id, then played at its table volume through the mixer.
TEST(SoundData, TheSoundEffectManagerLoadsAndPlaysEveryEffect) {
  // Declared before the manager that is given its address, so it is destroyed after it.
  Moss::SoftwareMixer mixer;
  Moss::DSoundManager manager(&mixer, [] { return 0u; });
  const std::string scratch = (MossTest::ScratchDir() / "backbuffer_check").string();
  for (const Moss::SoundEffectInfo& info : Moss::kSoundEffects) {
    const std::string name(info.name);
    SCOPED_TRACE(name);
    ASSERT_TRUE(
        Moss::DescrambleFileCopy((SoundDir() / (name + ".drt")).string(), scratch + ".gif"));
    const int id = static_cast<int>(info.id);
    // The copy was written with the .gif ending but the path passed here has none, so finding the
    // file is part of the test.
    ASSERT_TRUE(manager.OpenSoundFile(id, scratch));
    ASSERT_TRUE(manager.SetSoundGain(id, info.volume));
    const int bytes = manager.SoundSize(id);
    ASSERT_GT(bytes, 0);

    Moss::SoundInstance* instance = manager.NewInstance(id);
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(instance->Start(IsLoopedEffect(name), !IsLoopedEffect(name)));
    // The extra tenth of a second lets a one-shot reach its end before IsPlaying is asked. A sound
    // of 88200 bytes is 44100 frames, so 48510 are rendered, with two output values for each.
    const int frames = bytes / 2 + 4410;  // mono 16-bit: the whole sound and a little after
    std::vector<int16_t> out(2 * static_cast<size_t>(frames));
    mixer.Render(out.data(), frames);
    int peak = 0;
    for (int16_t v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 300) << "is not heard";
    EXPECT_LT(peak, 32767) << "clips in the mixer";
    EXPECT_EQ(instance->IsPlaying(), IsLoopedEffect(name))
        << "a one-shot still plays, or a loop stopped";
    // Comes after the last use of instance. A loop is still playing here and would otherwise sound
    // into the next effect's peak.
    manager.ReleaseAllInstances();
  }
}

TEST(SoundData, TheSeamCheckCatchesStepsAndFadedEnds) {
  auto sine = [](double cycles, bool fadeOut) {
    Decoded d;
    d.channels = 1;
    d.samples.assign(1, std::vector<float>(88200));
    std::vector<float>& s = d.samples[0];
    for (size_t i = 0; i < s.size(); ++i) {
      s[i] = 0.5f *
             static_cast<float>(std::sin(2.0 * M_PI * cycles * static_cast<double>(i) / s.size()));
      // The fade reaches zero at frame 60000 of 88200, so the last half second is fully silent.
      if (fadeOut)
        s[i] *= static_cast<float>(std::max(0.0, 1.0 - static_cast<double>(i) / 60000.0));
    }
    return d;
  };
  EXPECT_EQ(SeamFault(sine(440.0, false)), "");
  // The extra quarter cycle ends the wave near 0.5 while its start is 0. That step is far above
  // the limit, which is about 0.003 for this smooth sine.
  EXPECT_NE(SeamFault(sine(440.25, false)), "");
  EXPECT_NE(SeamFault(sine(440.0, true)), "");
}

TEST(SoundData, TheNumbersWithoutAnEffectStayEmpty) {
  // An id without an entry gives null, so code that looks up a number must be ready for it.
  for (int id : {6, 7, 43}) EXPECT_EQ(Moss::FindSoundEffect(id), nullptr) << id;
  EXPECT_EQ(Moss::FindSoundEffect(44)->id, Moss::Sfx::Button);
  EXPECT_EQ(Moss::FindSoundEffect(44)->name, "button");
  EXPECT_EQ(Moss::FindSoundEffect(57)->name, "fairy2");
}

TEST(SoundData, EveryMusicFileDecodesAndLoopsCleanly) {
  struct Track {
    const char* name;
    bool looped;
    double minSeconds, maxSeconds;
  };
  const Track tracks[] = {
      {"mainmenu", true, 45, 120},     {"map", true, 45, 120},
      {"gameover", true, 45, 120},     {"ingame0", true, 45, 120},
      {"ingame1", true, 45, 120},      {"ingame2", true, 45, 120},
      {"ingame3", true, 45, 120},      {"ingame4", true, 45, 120},
      {"gamecomplete", true, 20, 120}, {"levelcomplete0", false, 2, 8},
      {"areacomplete", false, 2, 10},
  };
  uintmax_t totalBytes = 0;
  for (const Track& track : tracks) {
    SCOPED_TRACE(track.name);
    const std::filesystem::path path = SoundDir() / (std::string(track.name) + ".ogg");
    ASSERT_TRUE(std::filesystem::exists(path));
    totalBytes += std::filesystem::file_size(path);
    {
      // The inner block destroys player and mixer before Decode opens the same file. A refusal is
      // only an EXPECT, so the measurements below still run.
      Moss::SoftwareMixer mixer;
      Moss::MusicInterface player(&mixer);
      EXPECT_TRUE(player.LoadTrack(2, path.string())) << "the music player refuses it";
    }
    const Decoded d = Decode(path);
    ASSERT_TRUE(d.ok) << "does not decode";
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.channels, 2);
    const double seconds = static_cast<double>(d.Frames()) / 44100.0;
    EXPECT_GE(seconds, track.minSeconds);
    EXPECT_LE(seconds, track.maxSeconds);
    EXPECT_LT(PeakOf(d), 0.99f) << "clips";
    if (track.looped)
      ExpectSeamless(d, track.name);
    else
      ExpectSilentEnds(d, track.name);
  }
  // Reached only when all tracks exist and decode, so the sum covers the full set; the limit is
  // 20971520 bytes.
  EXPECT_LT(totalBytes, 20u * 1024 * 1024) << "the music set has grown past its budget";
}
