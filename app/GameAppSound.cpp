// The game's sound effects and music: playing them, the jingle's volume boost, and loading the
// stored effects through the scratch file.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/GameApp.h"
#include "app/sound/DSoundManager.h"
#include "app/sound/SoundScramble.h"
#include "framework/AtomicFile.h"
#include "framework/Log.h"
#include "framework/MusicInterface.h"

namespace Moss {

namespace {

constexpr const char* kScratchBase = "backbuffer_check";
constexpr int kPlayFieldCentreX = 336;

}  // namespace

void GameApp::PlaySfx(Sfx id, int x) {
  if (id == Sfx::None) return;
  if (x == -1) x = kPlayFieldCentreX;
  PlaySoundEffect(id, 2 * x - 2 * kPlayFieldCentreX);
}

void GameApp::PlayMusic(int track, bool playOnce, bool boost) {
  if (!boost && mBoost.MusicBoosted()) {
    // A plain request during a jingle ends the boost and leaves the jingle playing.
    mBoost.RestoreMusicVolume();
    return;
  }
  if (boost) mBoost.Raise();
  if (MusicInterface* music = Sound().MusicPlayer()) music->PlayTrack(track, 0, playOnce);
}

std::string GameApp::SoundScratchFolder() {
  // Never the program's folder, which may be shared or read-only.
  return DataFolder().empty() ? mSoundScratchFallback.Path() : DataFolder();
}

std::string GameApp::SoundScratchPath() {
  const std::string folder = SoundScratchFolder();
  return folder.empty() ? std::string() : folder + kScratchBase + ".gif";
}

bool GameApp::LoadSoundEffect(Sfx id, const std::string& path) {
  const std::string scratch = SoundScratchPath();
  if (scratch.empty()) return false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    // Checked before the copy, which would empty the scratch file first.
    LogLine("sound: no effect file " + path + "; that effect stays silent");
    if (DSoundManager* sounds = Sound().SoundManager())
      sounds->ReleaseSoundId(static_cast<int>(id));
    return false;
  }
  if (!DescrambleFileCopy(path, scratch)) {
    // A half-written copy must not be loaded as this effect.
    if (DSoundManager* sounds = Sound().SoundManager())
      sounds->ReleaseSoundId(static_cast<int>(id));
    return false;
  }
  DSoundManager* sounds = Sound().SoundManager();
  if (!sounds) return false;
  return sounds->OpenSoundFile(static_cast<int>(id), SoundScratchFolder() + kScratchBase, path);
}

void GameApp::ClearSoundScratchFile() {
  const std::string scratch = SoundScratchPath();
  if (scratch.empty()) return;
  if (std::FILE* file = OpenFileToWrite(scratch, false)) {
    std::fputs("0", file);
    std::fclose(file);
  }
}

}  // namespace Moss
