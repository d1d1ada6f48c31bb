// Volume, mute and the two sound players the base owns, both on one audio device.
#include "app/frame/MossAppBase.h"
#include "app/sound/DSoundManager.h"
#include "framework/AudioMixer.h"
#include "framework/MusicInterface.h"
#include "framework/SoundInstance.h"

namespace Moss {

// Opens one audio mixer on first demand and builds both the effect player and the music player on
// it, so either creator may run first. Where no mixer opens, the creators return null and the
// methods that use a player do nothing. A requested volume is stored even while muted; the players
// are sent 0.0 as long as MuteDepth is above zero.
DSoundManager* MossAppBase::CreateSoundManager() {
  if (!Mixer) Mixer = OpenAudioMixer().release();
  return Mixer ? new DSoundManager(Mixer) : nullptr;
}

MusicInterface* MossAppBase::CreateMusicPlayer() {
  if (!Mixer) Mixer = OpenAudioMixer().release();
  return Mixer ? new MusicInterface(Mixer) : nullptr;
}

void MossAppBase::CreateSound() {
  if (!SoundManager) SoundManager = CreateSoundManager();
  ApplySoundVolume(SfxVolume);
  if (!MusicPlayer) MusicPlayer = CreateMusicPlayer();
  ApplyMusicVolume(MusicVolume);
}

// Both players were built on Mixer, so they are deleted before it. The nulled pointers let a later
// CreateSound start afresh.
void MossAppBase::DestroySound() {
  delete MusicPlayer;
  MusicPlayer = nullptr;
  delete SoundManager;
  SoundManager = nullptr;
  delete Mixer;
  Mixer = nullptr;
}

void MossAppBase::StopAllMusic() {
  if (MusicPlayer) MusicPlayer->StopAllTracks();
}

void MossAppBase::AdvanceMusicFades() {
  if (MusicPlayer) MusicPlayer->Update();
}

void MossAppBase::MoveSoundToWindow() {
  if (SoundManager) SoundManager->UseWindow();
}

// With MuteDepth 1, a volume of 0.5 is stored as 0.5 but sent as 0.0, so SaveSettings still writes
// 50.
void MossAppBase::ApplyMusicVolume(double volume) {
  MusicVolume = volume;
  if (MusicPlayer) MusicPlayer->SetMasterVolume(MuteDepth > 0 ? 0.0 : volume);
}

void MossAppBase::ApplySoundVolume(double volume) {
  SfxVolume = volume;
  if (SoundManager) SoundManager->SetInstancesVolume(MuteDepth > 0 ? 0.0 : volume);
}

void MossAppBase::PlaySoundEffect(Sfx id, int pan) {
  if (!SoundManager) return;
  SoundInstance* instance = SoundManager->NewInstance(static_cast<int>(id));
  if (!instance) return;
  // The pan is set before the start, so the sound does not begin centred.
  instance->SetBaseBalance(pan);
  instance->Start(false, true);
}

void MossAppBase::PlaySoundEffectCentred(Sfx id) {
  if (!SoundManager) return;
  SoundInstance* instance = SoundManager->NewInstance(static_cast<int>(id));
  if (instance) instance->Start(false, true);
}

}  // namespace Moss
