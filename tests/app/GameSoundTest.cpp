#include <gtest/gtest.h>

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
  const Case cases[] = {
      {Button, -1, 0},  {Troll, 0, -672},   {Troll, 336, 0},
      {Coin, 672, 672}, {OwlHurt, 100, -472}, {None, 200, -1000},
  };
  for (const Case& c : cases) {
    LoadingGame game;
    game.PlaySfx(c.id, c.x);
    if (c.pan == -1000) {
      EXPECT_TRUE(game.played.empty()) << static_cast<int>(c.id);
    } else {
      ASSERT_EQ(game.played.size(), 1u) << static_cast<int>(c.id);
      EXPECT_EQ(game.played[0], std::make_pair(c.id, c.pan)) << static_cast<int>(c.id) << " at " << c.x;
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
  const Case cases[] = {{0.4, 0.8, 0.8, true}, {0.9, 0.8, 0.9, false}, {0.5, 0.5, 0.5, false}};
  for (const Case& c : cases) {
    LoadingGame game;
    game.MusicVolume = c.music;
    game.SfxVolume = c.sfx;
    game.Start();
    ASSERT_TRUE(game.MusicPlayer->LoadTrack(3, (folder / "jingle.ogg").string()));
    game.PlayMusic(3, true, true);
    EXPECT_TRUE(game.MusicPlayer->IsTrackPlaying(3));
    EXPECT_DOUBLE_EQ(game.MusicVolume, c.during) << c.music << " / " << c.sfx;
    EXPECT_EQ(game.MusicBoosted, c.boosted);
    // A second boosted request keeps the volume the first one kept.
    game.PlayMusic(3, true, true);
    EXPECT_DOUBLE_EQ(game.KeptMusicVolumeForBoost, c.music);
    game.RestoreMusicVolume();
    EXPECT_DOUBLE_EQ(game.MusicVolume, c.music);
    EXPECT_FALSE(game.MusicBoosted);
  }
}

TEST_F(GameSoundTest, APlainRequestDuringABoostOnlyEndsTheBoost) {
  WriteOggFile(folder / "tune.ogg", TestTone(4410, 1, 22050), 1, 22050);
  LoadingGame game;
  game.Start();
  ASSERT_TRUE(game.MusicPlayer->LoadTrack(1, (folder / "tune.ogg").string()));
  ASSERT_TRUE(game.MusicPlayer->LoadTrack(3, (folder / "tune.ogg").string()));
  game.PlayMusic(3, true, true);
  ASSERT_TRUE(game.MusicBoosted);
  game.PlayMusic(1, false, false);
  EXPECT_FALSE(game.MusicBoosted);
  EXPECT_DOUBLE_EQ(game.MusicVolume, 0.4);
  EXPECT_FALSE(game.MusicPlayer->IsTrackPlaying(1));
  game.PlayMusic(1, false, false);
  EXPECT_TRUE(game.MusicPlayer->IsTrackPlaying(1));
}

TEST_F(GameSoundTest, AMissingEffectIsSkippedWithoutTouchingTheScratchFile) {
  LoadingGame game;
  auto* sounds = static_cast<Moss::DSoundManager*>(game.SoundManager);
  ASSERT_TRUE(game.LoadSoundEffect(Moss::Sfx::Hit, "data/sound/hit.drt"));
  EXPECT_GT(sounds->SoundSize(0), 0);
  const std::string copy = ReadWhole(game.SoundScratchPath());
  EXPECT_EQ(copy.substr(0, 4), "OggS") << "the scratch file holds the plain copy";

  EXPECT_FALSE(game.LoadSoundEffect(Moss::Sfx::Crack, "data/sound/crack.drt"));
  EXPECT_EQ(sounds->SoundSize(1), 0);
  EXPECT_EQ(ReadWhole(game.SoundScratchPath()), copy);

  game.ClearSoundScratchFile();
  EXPECT_EQ(ReadWhole(game.SoundScratchPath()), "0");
}

TEST_F(GameSoundTest, WithoutADataFolderNoScratchFileIsWrittenBesideTheProgram) {
  LoadingGame game;
  game.DataFolder.clear();
  EXPECT_EQ(game.SoundScratchPath(), "");
  EXPECT_FALSE(game.LoadSoundEffect(Moss::Sfx::Hit, "data/sound/hit.drt"));
  game.ClearSoundScratchFile();
  EXPECT_FALSE(std::filesystem::exists(folder / "backbuffer_check.gif"));
  EXPECT_FALSE(std::filesystem::exists(Moss::MossAppBase::ProgramFolder() / "backbuffer_check.gif"));
}

}  // namespace
}  // namespace MossTest
