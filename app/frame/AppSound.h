#pragma once
#include <memory>

namespace Moss {

class AudioMixer;
class DSoundManager;
class MusicInterface;

// The two sound players on the one audio device, the player's volumes and the mute. Mutes nest:
// the player's own (kept in the settings, one level deep) and the ones the application adds while
// its window is away (automatic). While any mute holds both players are silent and the volumes are
// kept; the last unmute brings them back.
class AppSound {
 public:
  AppSound();
  AppSound(const AppSound&) = delete;
  AppSound& operator=(const AppSound&) = delete;
  ~AppSound();

  // Hands in the device to play on, with an effects player and a music player on it as asked (a
  // test or a bench without a sound card); the players and device there before go.
  void UsePlayers(std::unique_ptr<AudioMixer> mixer, bool effects, bool music);
  // At start-up: the device and the players not handed in, at the player's volumes.
  void Open();
  void Close();

  AudioMixer* Mixer() const { return mMixer.get(); }
  DSoundManager* SoundManager() const { return mSoundManager.get(); }
  MusicInterface* MusicPlayer() const { return mMusicPlayer.get(); }

  double MusicVolume() const { return mMusicVolume; }
  double SfxVolume() const { return mSfxVolume; }
  // The defaults and the stored volumes, before the players open: heard from the next apply.
  void KeepVolumes(double music, double sfx) {
    mMusicVolume = music;
    mSfxVolume = sfx;
  }
  // The volume is kept, and heard unless a mute holds.
  void ApplyMusicVolume(double volume);
  void ApplySoundVolume(double volume);

  void Mute(bool automatic);
  void Unmute(bool automatic);
  bool Muted() const { return mMuteDepth > 0; }
  int MuteDepth() const { return mMuteDepth; }
  int AutoMuteDepth() const { return mAutoMuteDepth; }
  // The player's own mute, as the settings keep it: not the ones added while the window is away.
  bool PlayerMuted() const { return mMuteDepth - mAutoMuteDepth > 0; }
  // From the settings, before the players open.
  void RestorePlayerMute(bool muted) { mMuteDepth = muted ? 1 : 0; }
  // Whether the window going away mutes the game until it is back.
  bool MuteWhenInactive() const { return mMuteWhenInactive; }

  void StopAllMusic();
  void StopAllEffects();
  void AdvanceMusicFades();
  // The effects follow the window once it exists.
  void MoveToWindow();

 private:
  std::unique_ptr<AudioMixer> mMixer;  // declared first: the players go before the device
  std::unique_ptr<DSoundManager> mSoundManager;
  std::unique_ptr<MusicInterface> mMusicPlayer;
  double mMusicVolume = 0.85;
  double mSfxVolume = 0.85;
  int mMuteDepth = 0;
  int mAutoMuteDepth = 0;
  bool mMuteWhenInactive = true;
};

}  // namespace Moss
