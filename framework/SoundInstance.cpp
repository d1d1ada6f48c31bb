/*
 * Combines three volume factors and two pans and pushes the result to one mixer voice whenever any
 * of them changes. The voice is taken at construction and given back at destruction, so the mixer
 * must outlive the instance. A voice of -1 means there is none, and mixer calls are then skipped.
 * Discarding only halts and marks; nothing here deletes the instance.
 */
#include "framework/SoundInstance.h"

#include <cmath>

#include "framework/Attenuation.h"

namespace Moss {

SoundInstance::SoundInstance(AudioMixer* mixer, std::shared_ptr<const SoundBuffer> buffer)
    : mMixer(mixer) {
  if (mMixer && buffer) mVoice = mMixer->CreateVoice(std::move(buffer));
}

SoundInstance::~SoundInstance() {
  if (mVoice >= 0) mMixer->ReleaseVoice(mVoice);
}

void SoundInstance::SetBaseLevel(double volume) {
  mBaseVolume = volume;
  ApplyLevels();
}

void SoundInstance::SetBaseBalance(int pan) {
  mBasePan = pan;
  ApplyLevels();
}

void SoundInstance::SetVolume(double volume) {
  mOwnVolume = volume;
  ApplyLevels();
}

void SoundInstance::SetPan(int pan) {
  mOwnPan = pan;
  ApplyLevels();
}

void SoundInstance::RefreshVolume(double masterVolume) {
  mMasterVolume = masterVolume;
  ApplyLevels();
}

void SoundInstance::ShiftPitch(double semitones) {
  // Twelve semitones double the rate: 12 gives 2.0 and -12 gives 0.5.
  if (mVoice >= 0) mMixer->SetVoiceRateScale(mVoice, std::pow(2.0, semitones / 12.0));
}

void SoundInstance::ApplyLevels() {
  if (mVoice < 0) return;
  const int attenuation = VolumeToAttenuation(mMasterVolume * mBaseVolume * mOwnVolume);
  mMixer->SetVoiceLevels(mVoice, attenuation, mBasePan + mOwnPan);
}

bool SoundInstance::Start(bool looping, bool releaseWhenDone) {
  if (mDiscarded) return false;
  // Recorded before the voice check, so a silent instance started with releaseWhenDone reads as
  // discarded at once.
  mStarted = true;
  mReleaseWhenDone = releaseWhenDone;
  if (mVoice < 0) return false;
  mMixer->StartVoice(mVoice, looping);
  return true;
}

void SoundInstance::Halt() {
  if (mVoice >= 0) mMixer->HaltVoice(mVoice);
}

void SoundInstance::Discard() {
  Halt();
  mDiscarded = true;
}

bool SoundInstance::IsDiscarded() const {
  return mDiscarded || (mReleaseWhenDone && mStarted && !IsPlaying());
}

bool SoundInstance::IsPlaying() const { return mVoice >= 0 && mMixer->IsVoicePlaying(mVoice); }

}  // namespace Moss
