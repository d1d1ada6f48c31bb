/*
 * Runs the sound manager against a software mixer: small sound files are written to the scratch
 * folder, loaded under ids and played through instances, and the rendered samples show the result.
 * Two things move separately and only by hand: Render moves the playback on, and `now` is the time
 * the manager sees. Slots for instances are limited, so several tests fill them all to learn when
 * one becomes free. The last tests cover a manager without a device and the volume curve.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/sound/DSoundManager.h"
#include "framework/Attenuation.h"
#include "framework/Log.h"
#include "framework/SoftwareMixer.h"
#include "tests/OggWriter.h"
#include "tests/TestPaths.h"
#include "tests/app/SoundFileBytes.h"

namespace {

using namespace MossTest;
using Moss::DSoundManager;
using Moss::SoundInstance;

// A sound of 100 frames at 44.1 kHz holding one value, so levels can be read off the output.
std::string WriteFlatWave(const std::string& base, int16_t value = 20000, int frames = 100) {
  Bytes chunks;
  PutChunk(chunks, "fmt ", FormatChunk(1, 44100, 16));
  PutChunk(chunks, "data", Pcm16(std::vector<int16_t>(static_cast<size_t>(frames), value)));
  // The path is returned without its extension, because the manager is given a base name and finds
  // the file type itself. With one 16-bit sample a frame, the default 100 frames are the 200 bytes
  // the size checks expect.
  const std::string path = (ScratchDir() / base).string();
  WriteBytes(path + ".wav", Wave(chunks));
  return path;
}

class DSoundManagerTest : public testing::Test {
 protected:
  std::vector<int16_t> Render(int frames) {
    // Two samples a frame, left then right.
    std::vector<int16_t> out(2 * static_cast<size_t>(frames));
    mixer.Render(out.data(), frames);
    return out;
  }

  uint32_t now = 5000;
  Moss::SoftwareMixer mixer;
  // Declared after the mixer it points to, so it is destroyed first. The lambda reads `now`
  // through the fixture, so a test that changes `now` changes the manager's time.
  DSoundManager manager{&mixer, [this] { return now; }};
};

TEST_F(DSoundManagerTest, FindSoundByNameLoadsEachNameOnceFromTheTopId) {
  const std::string a = WriteFlatWave("alpha");
  const std::string b = WriteFlatWave("beta");
  EXPECT_EQ(manager.FindSoundByName(a), 255);
  EXPECT_EQ(manager.FindSoundByName(a), 255);
  EXPECT_EQ(manager.FindSoundByName(b), 254);
  EXPECT_EQ(manager.FindSoundByName((ScratchDir() / "nothing").string()), -1);
  EXPECT_EQ(manager.FindSoundByName(b), 254) << "a failed load does not hold an id";
  EXPECT_EQ(manager.SoundSize(255), 200);
  // Only this id is emptied: it has no size and gives no instances, while beta keeps 254.
  manager.ReleaseSoundId(255);
  EXPECT_EQ(manager.SoundSize(255), 0);
  EXPECT_EQ(manager.NewInstance(255), nullptr);
  EXPECT_EQ(manager.FindSoundByName(b), 254);
}

TEST_F(DSoundManagerTest, ReadersAreTriedInOrderOggThenWaveThenSunAudio) {
  const std::filesystem::path dir = ScratchDir();
  // "both": a scratch copy (Ogg under .gif) and a wave file: the Ogg wins.
  ASSERT_TRUE(WriteOggFile(dir / "both.gif", TestTone(3000, 1, 44100), 1, 44100));
  WriteFlatWave("both");
  // "wave": no .gif at all; "damaged": a .gif that is not Ogg, so the wave file serves.
  WriteFlatWave("wave");
  WriteBytes(dir / "damaged.gif", Bytes{'G', 'I', 'F', '8', '9', 'a'});
  WriteFlatWave("damaged");
  WriteBytes(dir / "sun.au", SunAudio(2, 8000, 1, Bytes(50, 0x10)));
  // The sizes tell which reader served: the Ogg tone's 3000 frames take 6000 bytes, where the wave
  // file of the same name would give 200. The Sun file's 50 data bytes become 100, one 16-bit
  // sample for each.
  const struct {
    const char* base;
    int bytes;
  } cases[] = {{"both", 6000}, {"wave", 200}, {"damaged", 200}, {"sun", 100}};
  int id = 0;
  for (const auto& c : cases) {
    EXPECT_TRUE(manager.OpenSoundFile(id, (dir / c.base).string())) << c.base;
    EXPECT_EQ(manager.SoundSize(id), c.bytes) << c.base;
    ++id;
  }
  // The id is 4 here, valid and unused, so the missing file alone causes the refusal.
  EXPECT_FALSE(manager.OpenSoundFile(id, (dir / "absent").string()));
  EXPECT_EQ(manager.NewInstance(id), nullptr);
  // This file loaded above, so here the id alone is at fault: valid ids run from 0 to 255.
  EXPECT_FALSE(manager.OpenSoundFile(256, (dir / "wave").string()));
  EXPECT_FALSE(manager.OpenSoundFile(-1, (dir / "wave").string()));
  EXPECT_EQ(manager.NewInstance(256), nullptr);
  EXPECT_EQ(manager.NewInstance(-1), nullptr);
}

TEST_F(DSoundManagerTest, TheSoundsHeldStayWithinTheirBoundAndARefusalNamesItsFile) {
  std::vector<std::string> lines;
  Moss::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  manager.Budget().SetLimit(500);  // room for two sounds of 200 bytes, not three
  const std::string a = WriteFlatWave("held-a"), b = WriteFlatWave("held-b");
  ASSERT_TRUE(manager.OpenSoundFile(1, a));
  ASSERT_TRUE(manager.OpenSoundFile(2, b));
  // 400 bytes are held and 200 more would make 600, over the 500 allowed. The third argument is
  // the name the log line shows in place of the path opened.
  EXPECT_FALSE(manager.OpenSoundFile(3, a, "data/sound/long.drt"));
  EXPECT_EQ(manager.SoundSize(3), 0);
  EXPECT_EQ(manager.NewInstance(3), nullptr);
  EXPECT_EQ(manager.Budget().Held(), 400u);
  // The old sound's bytes do not count against the new one: 400 - 200 + 200 is 400 again, whereas
  // adding without subtracting would be refused.
  ASSERT_TRUE(manager.OpenSoundFile(2, a)) << "a sound loaded again over its id takes its place";
  manager.ReleaseSoundId(1);
  EXPECT_TRUE(manager.OpenSoundFile(3, a, "data/sound/long.drt")) << "a released sound frees room";
  EXPECT_EQ(manager.Budget().Held(), 400u);
  Moss::SetLogSink(nullptr);
  // One line for the one refusal; the loads that succeed log nothing.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "sound: data/sound/long.drt refused: the sounds held would pass 500 bytes");
}

TEST_F(DSoundManagerTest, InstanceLevelIsMasterTimesBaseTimesOwnAndPanAddsToTheBase) {
  ASSERT_TRUE(manager.OpenSoundFile(3, WriteFlatWave("flat", 20000, 4000)));
  ASSERT_TRUE(manager.SetSoundGain(3, 0.5));
  ASSERT_TRUE(manager.SetSoundBalance(3, 300));
  EXPECT_FALSE(manager.SetSoundGain(256, 0.5));
  EXPECT_FALSE(manager.SetSoundBalance(-1, 0));
  SoundInstance* sound = manager.NewInstance(3);
  ASSERT_NE(sound, nullptr);
  sound->SetPan(-672);
  ASSERT_TRUE(sound->Start(false, false));
  auto expect = [&](double volume, int pan, const char* what) {
    Render(1024);  // a level change glides over one chunk
    const std::vector<int16_t> out = Render(4);
    // The volumes are multiplied first and the product is turned into an attenuation once. The
    // wave holds 20000 throughout, so each output sample is 20000 times its channel's gain, give
    // or take rounding.
    const Moss::ChannelGains g = Moss::PanGains(Moss::VolumeToAttenuation(volume), pan);
    EXPECT_NEAR(out[0], 20000 * g.left, 1.0) << what;
    EXPECT_NEAR(out[1], 20000 * g.right, 1.0) << what;
  };
  // Master and own volume are still 1, so 1 * 0.5 * 1 gives 0.5, and the pans add up to -372.
  // Halving the master and then the own volume gives 0.25 and 0.125.
  expect(0.5, 300 - 672, "base volume, base + own pan");
  manager.SetInstancesVolume(0.5);
  expect(0.25, 300 - 672, "master volume reaches a playing instance");
  sound->SetVolume(0.5);
  expect(0.125, 300 - 672, "own volume");
  manager.SetInstancesVolume(0.0);
  expect(0.0, 0, "master 0 is silence");
}

TEST_F(DSoundManagerTest, ThirtyThreeInstancesAtOnceAreRefusedUntilTheOthersFinish) {
  ASSERT_TRUE(manager.OpenSoundFile(0, WriteFlatWave("short", 100, 100)));
  std::vector<SoundInstance*> sounds;
  for (int i = 0; i < DSoundManager::kMaxInstances; ++i) {
    SoundInstance* s = manager.NewInstance(0);
    ASSERT_NE(s, nullptr) << i;
    // The first argument loops the sound, the second releases the instance once it is done. These
    // play once and are released, so their slots can come back.
    s->Start(false, true);
    sounds.push_back(s);
  }
  // The clock moves but nothing is rendered, so the sounds have not ended: time alone must not
  // free a slot.
  now += 2000;
  EXPECT_EQ(manager.NewInstance(0), nullptr) << "all 32 still sound";
  Render(200);  // they all end
  now += 2000;
  for (int i = 0; i < DSoundManager::kMaxInstances; ++i) {
    SoundInstance* s = manager.NewInstance(0);
    ASSERT_NE(s, nullptr) << i;
    // Looping and not released, so these hold every slot and the next request gets null.
    s->Start(true, false);
  }
  EXPECT_EQ(manager.NewInstance(0), nullptr);
}

TEST_F(DSoundManagerTest, KeptInstancesSurviveTheSweepUntilDiscarded) {
  ASSERT_TRUE(manager.OpenSoundFile(1, WriteFlatWave("kept", 100, 50)));
  SoundInstance* kept = manager.NewInstance(1);
  ASSERT_NE(kept, nullptr);
  kept->Start(false, false);
  Render(100);
  EXPECT_FALSE(kept->IsPlaying());
  EXPECT_FALSE(kept->IsDiscarded()) << "not released when done: the holder keeps it";
  std::vector<SoundInstance*> others;
  now += 5000;
  // Starts at 1 because the kept instance already has a slot. The others take the remaining 31
  // without ever being started.
  for (int i = 1; i < DSoundManager::kMaxInstances; ++i) others.push_back(manager.NewInstance(1));
  EXPECT_EQ(manager.NewInstance(1), nullptr) << "the kept instance still holds its slot";
  kept->Start(true, false);  // still usable after the sweep
  EXPECT_TRUE(kept->IsPlaying());
  // Discarding also stops the sound, and the slot is free at once: the request below succeeds with
  // no step of the clock in between.
  kept->Discard();
  EXPECT_FALSE(kept->IsPlaying());
  EXPECT_NE(manager.NewInstance(1), nullptr);
}

TEST_F(DSoundManagerTest, StopAllHaltsEveryInstanceAndKeepsTheirReleaseSetting) {
  ASSERT_TRUE(manager.OpenSoundFile(2, WriteFlatWave("loop", 100, 50)));
  SoundInstance* looping = manager.NewInstance(2);
  SoundInstance* shot = manager.NewInstance(2);
  // Both loop, so neither can end by itself; they differ only in the release setting, which
  // decides that this one is discarded on stopping while the other stays with its holder.
  looping->Start(true, false);
  shot->Start(true, true);
  Render(10);
  manager.StopAll();
  EXPECT_FALSE(looping->IsPlaying());
  EXPECT_FALSE(looping->IsDiscarded());
  EXPECT_TRUE(shot->IsDiscarded());
  // Ten frames of two channels are 20 samples, silent from the first one after the stop.
  EXPECT_EQ(Render(10), std::vector<int16_t>(20, 0));
}

TEST(DSoundManagerSilentTest, WithoutADeviceLoadsSucceedAndInstancesAreSilent) {
  Moss::NullMixer silent;
  uint32_t now = 0;
  // A mixer without sound and no mixer at all must behave alike. The casts give both entries the
  // one type the list needs.
  for (Moss::AudioMixer* mixer :
       {static_cast<Moss::AudioMixer*>(&silent), static_cast<Moss::AudioMixer*>(nullptr)}) {
    DSoundManager manager(mixer, [&] { return now; });
    EXPECT_FALSE(manager.HasDevice());
    // No such file exists, yet the load succeeds: without a device only the id's range is checked,
    // which is why 300 is still refused below.
    EXPECT_TRUE(manager.OpenSoundFile(44, (ScratchDir() / "no-such-sound").string()));
    EXPECT_FALSE(manager.OpenSoundFile(300, "x"));
    SoundInstance* sound = manager.NewInstance(44);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsSilent());
    EXPECT_FALSE(sound->Start(false, true));
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(sound->IsDiscarded()) << "a silent one-shot is done at once and gets swept";
    // A hundred is more than the 32 slots, and `now` stays at 0, so finished instances are
    // reclaimed without time passing.
    for (int i = 0; i < 100; ++i) {
      SoundInstance* s = manager.NewInstance(44);
      ASSERT_NE(s, nullptr) << "finished silent instances free their slots " << i;
      s->Start(false, true);
    }
  }
}

// The ends are fixed at -10000 for silence and 0 for full volume. Between them the curve is steep
// near the bottom: half volume costs only 605, while 0.05 is already at -1956.
TEST(DSoundManagerStaticTest, VolumeToAttenuationFollowsTheGamesCurve) {
  EXPECT_EQ(DSoundManager::VolumeToAttenuation(0.0), -10000);
  EXPECT_EQ(DSoundManager::VolumeToAttenuation(0.05), -1956);
  EXPECT_EQ(DSoundManager::VolumeToAttenuation(0.1), -1682);
  EXPECT_EQ(DSoundManager::VolumeToAttenuation(0.5), -605);
  EXPECT_EQ(DSoundManager::VolumeToAttenuation(1.0), 0);
}

}  // namespace
