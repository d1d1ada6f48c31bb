/*
 * Keeps one audio device with the effects and music players built on it, and turns the kept
 * volumes and the mute depth into the level each player gets. Device and players come from
 * UsePlayers or, where still lacking, from Open. Volume and mute changes made here end in the two
 * Apply methods, which store the wanted volume and send zero while a mute holds.
 */
#include "app/frame/AppSound.h"

#include "app/sound/DSoundManager.h"
#include "framework/AudioMixer.h"
#include "framework/MusicInterface.h"

namespace Moss {

// Defined here, like the destructor, because unique_ptr needs the full player types to delete them
// and the header only declares those.
AppSound::AppSound() = default;

AppSound::~AppSound() { Close(); }

void AppSound::UsePlayers(std::unique_ptr<AudioMixer> mixer, bool effects, bool music) {
  Close();
  mMixer = std::move(mixer);
  // Without a device both players stay empty, and a later Open makes its own.
  if (!mMixer) return;
  if (effects) mSoundManager = std::make_unique<DSoundManager>(mMixer.get());
  if (music) mMusicPlayer = std::make_unique<MusicInterface>(mMixer.get());
}

void AppSound::Open() {
  if (!mSoundManager) {
    if (!mMixer) mMixer = OpenAudioMixer();
    if (mMixer) mSoundManager = std::make_unique<DSoundManager>(mMixer.get());
  }
  ApplySoundVolume(mSfxVolume);
  if (!mMusicPlayer) {
    if (!mMixer) mMixer = OpenAudioMixer();
    if (mMixer) mMusicPlayer = std::make_unique<MusicInterface>(mMixer.get());
  }
  ApplyMusicVolume(mMusicVolume);
}

void AppSound::Close() {
  mMusicPlayer.reset();
  mSoundManager.reset();
  mMixer.reset();
}

void AppSound::ApplyMusicVolume(double volume) {
  mMusicVolume = volume;
  if (mMusicPlayer) mMusicPlayer->SetMasterVolume(Muted() ? 0.0 : volume);
}

void AppSound::ApplySoundVolume(double volume) {
  mSfxVolume = volume;
  if (mSoundManager) mSoundManager->SetInstancesVolume(Muted() ? 0.0 : volume);
}

// A player's mute followed by an automatic one gives depths 2 and 1; the automatic unmute leaves 1
// and 0, still silent.
void AppSound::Mute(bool automatic) {
  ++mMuteDepth;
  if (automatic) ++mAutoMuteDepth;
  ApplyMusicVolume(mMusicVolume);
  ApplySoundVolume(mSfxVolume);
}

// The flag must match the one given to Mute, or PlayerMuted miscounts. At depth zero nothing is
// counted down.
void AppSound::Unmute(bool automatic) {
  if (mMuteDepth > 0) {
    --mMuteDepth;
    if (automatic) --mAutoMuteDepth;
  }
  ApplyMusicVolume(mMusicVolume);
  ApplySoundVolume(mSfxVolume);
}

void AppSound::StopAllMusic() {
  if (mMusicPlayer) mMusicPlayer->StopAllTracks();
}

void AppSound::StopAllEffects() {
  if (mSoundManager) mSoundManager->StopAll();
}

void AppSound::AdvanceMusicFades() {
  if (mMusicPlayer) mMusicPlayer->Update();
}

void AppSound::MoveToWindow() {
  if (mSoundManager) mSoundManager->UseWindow();
}

}  // namespace Moss
