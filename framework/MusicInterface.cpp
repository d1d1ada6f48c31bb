#include "framework/MusicInterface.h"

#include <algorithm>
#include <cmath>

#include "framework/Log.h"
#include "framework/OggCheck.h"
#include "framework/OggDecoder.h"

namespace Moss {
namespace {
// Fades end on their target even when the steps do not add up to it exactly.
constexpr double kFadeSlack = 1e-9;
}  // namespace

MusicInterface::MusicInterface(AudioMixer* mixer) : mixer_(mixer) {}

MusicInterface::~MusicInterface() { UnloadAllTracks(); }

bool MusicInterface::LoadTrack(int track, const std::string& path) {
  if (!Valid(track)) return false;
  // The mixer seeks to loop and to start from an offset; a damaged stream is never seeked.
  std::string problem;
  std::unique_ptr<PcmSource> decoder;
  if (IsWholeOggStream(path, problem)) {
    decoder = OggDecoder::Open(path);
  } else if ((decoder = ForwardOnlyOggSource::Open(path))) {
    LogLine("music: " + path + " is damaged (" + problem + "); it is read without seeking");
  }
  std::lock_guard lock(lock_);
  Track& t = tracks_[track];
  Unload(t);
  if (!decoder) {
    LogLine("music: could not load track " + std::to_string(track) + " from " + path);
    return false;
  }
  t.sampleRate = decoder->SampleRate();
  if (mixer_ && mixer_->HasDevice()) {
    t.stream = mixer_->CreateStream(std::move(decoder));
    if (t.stream < 0) {
      LogLine("music: no stream free for track " + std::to_string(track));
      return false;
    }
  }
  t.loaded = true;
  t.volume = 1.0;
  ApplyGain(t);
  return true;
}

void MusicInterface::Unload(Track& t) {
  Stop(t);
  if (t.stream >= 0 && mixer_) mixer_->ReleaseStream(t.stream);
  t = Track{};
}

void MusicInterface::UnloadTrack(int track) {
  if (!Valid(track)) return;
  std::lock_guard lock(lock_);
  Unload(tracks_[track]);
}

void MusicInterface::UnloadAllTracks() {
  std::lock_guard lock(lock_);
  for (Track& t : tracks_) Unload(t);
}

void MusicInterface::ApplyGain(const Track& t) const {
  if (t.stream >= 0 && mixer_) mixer_->SetStreamGain(t.stream, masterVolume_ * t.volume);
}

void MusicInterface::Start(Track& t, int offset, bool loop) {
  const int64_t frame = offset < 0 ? -1 : static_cast<int64_t>(offset) * t.sampleRate / 1000;
  if (t.stream >= 0 && mixer_) mixer_->PlayStream(t.stream, frame, loop);
  t.playing = true;
}

void MusicInterface::Stop(Track& t) {
  if (t.playing && t.stream >= 0 && mixer_) mixer_->StopStream(t.stream);
  t.playing = false;
  t.fadeStep = 0.0;
}

bool MusicInterface::Playing(const Track& t) const {
  if (!t.loaded || !t.playing) return false;
  return t.stream < 0 || !mixer_ || mixer_->IsStreamPlaying(t.stream);
}

bool MusicInterface::PlayTrack(int track, int offset, bool once) {
  if (!Valid(track)) return false;
  std::lock_guard lock(lock_);
  Track& t = tracks_[track];
  if (!t.loaded) return false;
  t.fadeStep = 0.0;
  t.volume = 1.0;
  ApplyGain(t);
  Start(t, offset, !once);
  return true;
}

void MusicInterface::StopTrack(int track) {
  if (!Valid(track)) return;
  std::lock_guard lock(lock_);
  Stop(tracks_[track]);
}

void MusicInterface::StopAllTracks() {
  std::lock_guard lock(lock_);
  for (Track& t : tracks_) Stop(t);
}

bool MusicInterface::IsTrackPlaying(int track) const {
  if (!Valid(track)) return false;
  std::lock_guard lock(lock_);
  return Playing(tracks_[track]);
}

void MusicInterface::FadeInTrack(int track, int offset, double step, bool loop) {
  if (!Valid(track)) return;
  std::lock_guard lock(lock_);
  Track& t = tracks_[track];
  if (!t.loaded) return;
  const bool wasPlaying = Playing(t);
  if (!wasPlaying) t.volume = 0.0;
  t.stopAtFadeEnd = false;
  t.fadeStep = std::abs(step);
  if (t.fadeStep == 0.0) t.volume = 1.0;
  ApplyGain(t);
  if (!wasPlaying || offset >= 0) Start(t, offset, loop);
}

void MusicInterface::FadeOutTrack(int track, bool stopAtEnd, double step) {
  if (!Valid(track)) return;
  std::lock_guard lock(lock_);
  Track& t = tracks_[track];
  if (!Playing(t)) return;
  t.stopAtFadeEnd = stopAtEnd;
  t.fadeStep = -std::abs(step);
  if (t.fadeStep == 0.0) {
    t.volume = 0.0;
    ApplyGain(t);
    if (stopAtEnd) Stop(t);
  }
}

void MusicInterface::Update() {
  std::lock_guard lock(lock_);
  for (Track& t : tracks_) {
    if (t.fadeStep == 0.0) continue;
    t.volume += t.fadeStep;
    if (t.fadeStep > 0.0 && t.volume >= 1.0 - kFadeSlack) {
      t.volume = 1.0;
      t.fadeStep = 0.0;
    } else if (t.fadeStep < 0.0 && t.volume <= kFadeSlack) {
      t.volume = 0.0;
      t.fadeStep = 0.0;
      if (t.stopAtFadeEnd) Stop(t);
    }
    ApplyGain(t);
  }
}

void MusicInterface::SetTrackVolume(int track, double volume) {
  if (!Valid(track)) return;
  std::lock_guard lock(lock_);
  Track& t = tracks_[track];
  t.volume = std::clamp(volume, 0.0, 1.0);
  ApplyGain(t);
}

double MusicInterface::TrackVolume(int track) const {
  if (!Valid(track)) return 0.0;
  std::lock_guard lock(lock_);
  return tracks_[track].volume;
}

void MusicInterface::SetMasterVolume(double volume) {
  std::lock_guard lock(lock_);
  masterVolume_ = std::clamp(volume, 0.0, 1.0);
  for (const Track& t : tracks_) ApplyGain(t);
}

double MusicInterface::MasterVolume() const {
  std::lock_guard lock(lock_);
  return masterVolume_;
}

}  // namespace Moss
