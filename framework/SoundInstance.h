#pragma once
#include <memory>

#include "framework/AudioMixer.h"

namespace Moss {

// One playing copy of a loaded sound. Its level is master x base x own volume, turned into an
// attenuation by the game's volume curve; its pan is the base balance plus its own pan. An instance
// made without a mixer voice (no device, or no voice free) is silent but behaves the same.
//
// Instances belong to the sound manager that made them: a holder that is done with one calls
// Discard, and the manager deletes it at its next sweep.
class SoundInstance {
 public:
  SoundInstance(AudioMixer* mixer, std::shared_ptr<const SoundBuffer> buffer);
  ~SoundInstance();
  SoundInstance(const SoundInstance&) = delete;
  SoundInstance& operator=(const SoundInstance&) = delete;

  void SetBaseLevel(double volume);
  void SetBaseBalance(int pan);
  void SetVolume(double volume);
  void SetPan(int pan);
  // Re-applies the level with a new master volume.
  void RefreshVolume(double masterVolume);
  // Plays this many semitones above (below, when negative) the sound's own pitch.
  void ShiftPitch(double semitones);

  // Plays from the beginning. With releaseWhenDone the instance discards itself once it has
  // stopped (at its end, or by Halt). Returns false when it can make no sound.
  bool Start(bool looping, bool releaseWhenDone);
  // Stops and rewinds.
  void Halt();
  // Stops it for good; the manager deletes it at its next sweep.
  void Discard();
  bool IsDiscarded() const;
  bool IsPlaying() const;
  bool IsSilent() const { return mVoice < 0; }

 private:
  void ApplyLevels();

  AudioMixer* mMixer = nullptr;
  int mVoice = -1;
  double mMasterVolume = 1.0;
  double mBaseVolume = 1.0;
  double mOwnVolume = 1.0;
  int mBasePan = 0;
  int mOwnPan = 0;
  bool mStarted = false;
  bool mReleaseWhenDone = false;
  bool mDiscarded = false;
};

}  // namespace Moss
