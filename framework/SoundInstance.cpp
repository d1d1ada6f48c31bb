#include "framework/SoundInstance.h"

#include <cmath>

#include "framework/Attenuation.h"

namespace Moss {

SoundInstance::SoundInstance(AudioMixer* mixer, std::shared_ptr<const SoundBuffer> buffer)
    : mixer_(mixer) {
  if (mixer_ && buffer) voice_ = mixer_->CreateVoice(std::move(buffer));
}

SoundInstance::~SoundInstance() {
  if (voice_ >= 0) mixer_->ReleaseVoice(voice_);
}

void SoundInstance::SetBaseLevel(double volume) {
  baseVolume_ = volume;
  ApplyLevels();
}

void SoundInstance::SetBaseBalance(int pan) {
  basePan_ = pan;
  ApplyLevels();
}

void SoundInstance::SetVolume(double volume) {
  ownVolume_ = volume;
  ApplyLevels();
}

void SoundInstance::SetPan(int pan) {
  ownPan_ = pan;
  ApplyLevels();
}

void SoundInstance::RefreshVolume(double masterVolume) {
  masterVolume_ = masterVolume;
  ApplyLevels();
}

void SoundInstance::ShiftPitch(double semitones) {
  if (voice_ >= 0) mixer_->SetVoiceRateScale(voice_, std::pow(2.0, semitones / 12.0));
}

void SoundInstance::ApplyLevels() {
  if (voice_ < 0) return;
  const int attenuation = VolumeToAttenuation(masterVolume_ * baseVolume_ * ownVolume_);
  mixer_->SetVoiceLevels(voice_, attenuation, basePan_ + ownPan_);
}

bool SoundInstance::Start(bool looping, bool releaseWhenDone) {
  if (discarded_) return false;
  started_ = true;
  releaseWhenDone_ = releaseWhenDone;
  if (voice_ < 0) return false;
  mixer_->StartVoice(voice_, looping);
  return true;
}

void SoundInstance::Halt() {
  if (voice_ >= 0) mixer_->HaltVoice(voice_);
}

void SoundInstance::Discard() {
  Halt();
  discarded_ = true;
}

bool SoundInstance::IsDiscarded() const {
  return discarded_ || (releaseWhenDone_ && started_ && !IsPlaying());
}

bool SoundInstance::IsPlaying() const { return voice_ >= 0 && mixer_->IsVoicePlaying(voice_); }

}  // namespace Moss
