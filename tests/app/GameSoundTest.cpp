/*
 * Checks how effect requests, music requests and sound files turn into what is heard. The tests
 * work through a LoadingGame and look at one stage each: the pan worked out for an effect, the
 * music volume around a boosted jingle, and the way of a data file through a plain Ogg copy on
 * disk into the sound manager. The last test changes two process-wide settings, TMPDIR and the log
 * sink, and puts both back for the tests after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "framework/Log.h"
#include "tests/app/LoadingFixture.h"

namespace MossTest {
namespace {

using GameSoundTest = LoadingFolderTest;

TEST_F(GameSoundTest, EffectsArePannedByTheirX) {
  struct Case {
    Moss::Sfx id;
    int x;
    int pan;  // -1000: nothing plays
  };
  using enum Moss::Sfx;
  // The pan is twice the distance from x = 336: x = 100 gives 2 * (100 - 336) = -472, and 672
  // gives 672. An x of -1 is no position and plays in the middle, where the same sum would give
  // -674.
  const Case cases[] = {
      {Button, -1, 0},  {Troll, 0, -672},     {Troll, 336, 0},
      {Coin, 672, 672}, {OwlHurt, 100, -472}, {None, 200, -1000},
  };
  for (const Case& c : cases) {
    LoadingGame game;
    game.PlaySfx(c.id, c.x);
    if (c.pan == -1000) {
      EXPECT_TRUE(game.played.empty()) << static_cast<int>(c.id);
    } else {
      ASSERT_EQ(game.played.size(), 1u) << static_cast<int>(c.id);
      EXPECT_EQ(game.played[0], std::make_pair(c.id, c.pan))
          << static_cast<int>(c.id) << " at " << c.x;
    }
  }
}

TEST_F(GameSoundTest, AJingleIsRaisedToTheEffectVolumeOnlyWhenThatIsLouder) {
  WriteOggFile(folder / "jingle.ogg", TestTone(4410, 1, 22050), 1, 22050);
  struct Case {
    double music, sfx;
    double during;
    bool boosted;
  };
  // The louder of the two volumes wins, and equal volumes count as no boost: 0.5 against 0.5
  // leaves the music alone and MusicBoosted false.
  const Case cases[] = {{0.4, 0.8, 0.8, true}, {0.9, 0.8, 0.9, false}, {0.5, 0.5, 0.5, false}};
  for (const Case& c : cases) {
    LoadingGame game;
    game.Sound().KeepVolumes(c.music, c.sfx);
    game.Start();
    ASSERT_TRUE(game.Sound().MusicPlayer()->LoadTrack(3, (folder / "jingle.ogg").string()));
    game.PlayMusic(3, true, true);
    EXPECT_TRUE(game.Sound().MusicPlayer()->IsTrackPlaying(3));
    EXPECT_DOUBLE_EQ(game.Sound().MusicVolume(), c.during) << c.music << " / " << c.sfx;
    EXPECT_EQ(game.Boost().MusicBoosted(), c.boosted);
    // A second boosted request keeps the volume the first one kept.
    game.PlayMusic(3, true, true);
    // In the 0.4 / 0.8 row the music already stands at 0.8 by now. Keeping that instead of 0.4
    // would make the restore below leave the music loud.
    EXPECT_DOUBLE_EQ(game.Boost().KeptMusicVolumeForBoost(), c.music);
    game.RestoreMusicVolume();
    EXPECT_DOUBLE_EQ(game.Sound().MusicVolume(), c.music);
    EXPECT_FALSE(game.Boost().MusicBoosted());
  }
}

TEST_F(GameSoundTest, APlainRequestDuringABoostOnlyEndsTheBoost) {
  WriteOggFile(folder / "tune.ogg", TestTone(4410, 1, 22050), 1, 22050);
  LoadingGame game;
  game.Start();
  ASSERT_TRUE(game.Sound().MusicPlayer()->LoadTrack(1, (folder / "tune.ogg").string()));
  ASSERT_TRUE(game.Sound().MusicPlayer()->LoadTrack(3, (folder / "tune.ogg").string()));
  game.PlayMusic(3, true, true);
  ASSERT_TRUE(game.Boost().MusicBoosted());
  // Ending the boost uses up this request: the volume goes back but track 1 does not start. The
  // same call made again, with no boost left, starts it.
  game.PlayMusic(1, false, false);
  EXPECT_FALSE(game.Boost().MusicBoosted());
  EXPECT_DOUBLE_EQ(game.Sound().MusicVolume(), 0.4);
  EXPECT_FALSE(game.Sound().MusicPlayer()->IsTrackPlaying(1));
  game.PlayMusic(1, false, false);
  EXPECT_TRUE(game.Sound().MusicPlayer()->IsTrackPlaying(1));
}

TEST_F(GameSoundTest, AMissingEffectIsSkippedWithoutTouchingTheScratchFile) {
  LoadingGame game;
  auto* sounds = static_cast<Moss::DSoundManager*>(game.Sound().SoundManager());
  ASSERT_TRUE(game.LoadSoundEffect(Moss::Sfx::Hit, "data/sound/hit.drt"));
  EXPECT_GT(sounds->SoundSize(0), 0);
  // The load of hit.drt went through the scratch file; the failed load below must leave these
  // bytes as they are.
  const std::string copy = ReadWhole(game.SoundScratchPath());
  EXPECT_EQ(copy.substr(0, 4), "OggS") << "the scratch file holds the plain copy";

  EXPECT_FALSE(game.LoadSoundEffect(Moss::Sfx::Crack, "data/sound/crack.drt"));
  EXPECT_EQ(sounds->SoundSize(1), 0);
  EXPECT_EQ(ReadWhole(game.SoundScratchPath()), copy);

  game.ClearSoundScratchFile();
  EXPECT_EQ(ReadWhole(game.SoundScratchPath()), "0");
}

TEST_F(GameSoundTest, WithoutADataFolderEffectsPlayThroughAFolderOfTheirOwn) {
  const std::filesystem::path temp = ScratchDir() / "tmp";
  std::filesystem::create_directories(temp);
  const char* previous = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the text getenv returned. After that, previous only tells
  // whether the variable was set at all, which an empty kept could not.
  const std::string kept = previous ? previous : "";
  struct Case {
    const char* name;
    std::filesystem::path tmpdir;
    bool plays;
  };
  const Case cases[] = {
      {"a private folder under TMPDIR", temp, true},
      {"TMPDIR unusable: silent, and nothing written elsewhere", temp / "missing", false},
  };
  for (const Case& c : cases) {
    setenv("TMPDIR", c.tmpdir.c_str(), 1);
    std::vector<std::string> lines;
    Moss::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    // Declared outside the block so the path can still be checked once the game's destructor has
    // run.
    std::filesystem::path scratch;
    {
      LoadingGame game;
      game.SetDataFolder("");
      auto* sounds = static_cast<Moss::DSoundManager*>(game.Sound().SoundManager());
      EXPECT_EQ(game.LoadSoundEffect(Moss::Sfx::Hit, "data/sound/hit.drt"), c.plays) << c.name;
      EXPECT_EQ(game.LoadSoundEffect(Moss::Sfx::Crack, "data/sound/button.drt"), c.plays) << c.name;
      game.ClearSoundScratchFile();
      scratch = game.SoundScratchPath();
      EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                              [](const std::string& l) {
                                return l.find("no data folder") != std::string::npos;
                              }),
                1)
          << c.name << ": one line however many effects";
      if (c.plays) {
        EXPECT_EQ(scratch.parent_path().parent_path(), temp) << c.name;
        EXPECT_EQ(scratch.parent_path().filename().string().rfind("brindlemoss-", 0), 0u)
            << scratch;
        EXPECT_EQ(std::filesystem::status(scratch.parent_path()).permissions(),
                  std::filesystem::perms::owner_all)
            << c.name;
        EXPECT_EQ(ReadWhole(scratch), "0") << c.name;
        ASSERT_GT(sounds->SoundSize(0), 0) << c.name;
        // The qualified name calls the base class's version even if the test game overrides it, so
        // the sound reaches the mixer.
        game.Moss::MossAppBase::PlaySoundEffect(Moss::Sfx::Hit, 0);
        std::vector<int16_t> out(2 * 1024);
        static_cast<Moss::SoftwareMixer*>(game.Sound().Mixer())->Render(out.data(), 1024);
        EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](int16_t s) { return s != 0; }))
            << c.name;
      } else {
        EXPECT_EQ(scratch, "") << c.name;
        EXPECT_EQ(sounds->SoundSize(0), 0) << c.name;
      }
      EXPECT_FALSE(std::filesystem::exists(folder / "backbuffer_check.gif")) << c.name;
      EXPECT_FALSE(
          std::filesystem::exists(Moss::MossAppBase::ProgramFolder() / "backbuffer_check.gif"))
          << c.name;
    }
    // The sink writes into lines, which ends with this pass of the loop. It is taken off after the
    // game is destroyed, so messages logged on the way out still have a place to go.
    Moss::SetLogSink(nullptr);
    if (c.plays) {
      EXPECT_FALSE(std::filesystem::exists(scratch.parent_path())) << "removed at the end";
    }
  }
  if (previous) {
    setenv("TMPDIR", kept.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace MossTest
