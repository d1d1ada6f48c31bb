/*
 * Switches between two volumes: mMusicBoosted tells whether the player's setting is the one in the
 * sound settings or the kept copy, and each method looks there first.
 */
#include "app/sound/MusicBoost.h"

#include "app/frame/MossAppBase.h"

namespace Moss {

double MusicBoost::PlayerMusicVolume() const {
  return mMusicBoosted ? mKeptMusicVolumeForBoost : mApp.Sound().MusicVolume();
}

void MusicBoost::Reset() {
  mKeptMusicVolumeForBoost = mApp.Sound().MusicVolume();
  mMusicBoosted = false;
}

void MusicBoost::Raise() {
  // A second Raise must stop here, or the raised volume would be kept as the player's. With
  // effects at 0.8 and music at 0.5, 0.5 is kept and 0.8 plays.
  if (mMusicBoosted || !(mApp.Sound().SfxVolume() > mApp.Sound().MusicVolume())) return;
  mKeptMusicVolumeForBoost = mApp.Sound().MusicVolume();
  mApp.ApplyMusicVolume(mApp.Sound().SfxVolume());
  mMusicBoosted = true;
}

void MusicBoost::RestoreMusicVolume() {
  if (!mMusicBoosted) return;
  mMusicBoosted = false;
  mApp.ApplyMusicVolume(mKeptMusicVolumeForBoost);
}

void MusicBoost::SetPlayerMusicVolume(double volume) {
  if (mMusicBoosted) {
    mKeptMusicVolumeForBoost = volume;
  } else {
    mApp.ApplyMusicVolume(volume);
  }
}

}  // namespace Moss
