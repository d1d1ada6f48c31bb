// Volume, mute and the sound players the base owns.
#include "app/MossAppBase.h"

namespace Moss {

// With null from here and from CreateMusicPlayer, both pointers stay null after CreateSound, so
// the loading thread tests each before using it.
DSoundManager* MossAppBase::CreateSoundManager() { return nullptr; }
MusicInterface* MossAppBase::CreateMusicPlayer() { return nullptr; }

// A repeated call keeps a player that exists, asks again for one that came back null, and
// reapplies the stored volumes.
void MossAppBase::CreateSound() {
  if (!SoundManager) SoundManager = CreateSoundManager();
  ApplySoundVolume(SfxVolume);
  if (!MusicPlayer) MusicPlayer = CreateMusicPlayer();
  ApplyMusicVolume(MusicVolume);
}

void MossAppBase::DestroySound() {}
void MossAppBase::StopAllMusic() {}
void MossAppBase::AdvanceMusicFades() {}
void MossAppBase::MoveSoundToWindow() {}

// Only stores the level; RestoreMusicVolume comes through here to put back the one kept before a
// boost.
void MossAppBase::ApplyMusicVolume(double volume) { MusicVolume = volume; }
void MossAppBase::ApplySoundVolume(double volume) { SfxVolume = volume; }
void MossAppBase::PlaySoundEffect(int, int) {}
void MossAppBase::PlaySoundEffectCentred(int) {}

}  // namespace Moss
