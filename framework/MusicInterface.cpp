/*
 * Keeps the state of the track slots and passes it on to the mixer's streams. Public methods that
 * take a track number check it first, then hold mLock while they work on the slot. The private
 * helpers expect the lock to be held already and must not call a public method, since the mutex is
 * not recursive. Play and fade calls only set a slot up; Update then moves the fades along and
 * stops a track whose fade-out has asked for it.
 */
#include "framework/MusicInterface.h"

#include <algorithm>
#include <cmath>

#include "framework/Log.h"
#include "framework/OggDecoder.h"

namespace Moss {
namespace {
// Fades end on their target even when the steps do not add up to it exactly.
constexpr double kFadeSlack = 1e-9;
}  // namespace

MusicInterface::MusicInterface(AudioMixer* mixer) : mMixer(mixer) {}

MusicInterface::~MusicInterface() { UnloadAllTracks(); }

bool MusicInterface::LoadTrack(int track, const std::string& path) {
  if (!Valid(track)) return false;
  // Read front to back only: the mixer's seeks to loop and to start over open the file again.
  std::unique_ptr<PcmSource> decoder = ForwardOnlyOggSource::Open(path);
  // Taken only after the file has been opened, so Update and the other callers do not wait for the
  // disk.
  std::lock_guard lock(mLock);
  Track& t = mTracks[track];
  // The old track goes even when the new file did not open, and its stream is given back before
  // another is asked for.
  Unload(t);
  if (!decoder) {
    LogLine("music: could not load track " + std::to_string(track) + " from " + path);
    return false;
  }
  // Read before the move below, which leaves decoder null.
  t.SampleRate = decoder->SampleRate();
  if (mMixer && mMixer->HasDevice()) {
    t.Stream = mMixer->CreateStream(std::move(decoder));
    if (t.Stream < 0) {
      LogLine("music: no stream free for track " + std::to_string(track));
      return false;
    }
  }
  t.Loaded = true;
  t.Volume = 1.0;
  ApplyGain(t);
  return true;
}

// The order matters: Stop and ReleaseStream need the stream number that the reset to a fresh Track
// wipes out.
void MusicInterface::Unload(Track& t) {
  Stop(t);
  if (t.Stream >= 0 && mMixer) mMixer->ReleaseStream(t.Stream);
  t = Track{};
}

void MusicInterface::UnloadTrack(int track) {
  if (!Valid(track)) return;
  std::lock_guard lock(mLock);
  Unload(mTracks[track]);
}

void MusicInterface::UnloadAllTracks() {
  std::lock_guard lock(mLock);
  for (Track& t : mTracks) Unload(t);
}

// Both factors lie between 0 and 1, so a master volume of 0.5 and a track volume of 0.4 give a
// gain of 0.2.
void MusicInterface::ApplyGain(const Track& t) const {
  if (t.Stream >= 0 && mMixer) mMixer->SetStreamGain(t.Stream, mMasterVolume * t.Volume);
}

void MusicInterface::Start(Track& t, int offset, bool loop) {
  // Milliseconds to frames: 1500 at 44100 Hz is frame 66150. The product is widened first, as one
  // minute already gives 2,646,000,000 before the division, too much for a 32-bit int.
  const int64_t frame = offset < 0 ? -1 : static_cast<int64_t>(offset) * t.SampleRate / 1000;
  if (t.Stream >= 0 && mMixer) mMixer->PlayStream(t.Stream, frame, loop);
  t.Playing = true;
}

void MusicInterface::Stop(Track& t) {
  if (t.Playing && t.Stream >= 0 && mMixer) mMixer->StopStream(t.Stream);
  t.Playing = false;
  t.FadeStep = 0.0;
}

bool MusicInterface::Playing(const Track& t) const {
  if (!t.Loaded || !t.Playing) return false;
  // The Playing flag stays set when a stream runs out by itself, so the mixer has the last word.
  // Without a stream the flag alone decides, and the track counts as playing until it is stopped.
  return t.Stream < 0 || !mMixer || mMixer->IsStreamPlaying(t.Stream);
}

bool MusicInterface::PlayTrack(int track, int offset, bool once) {
  if (!Valid(track)) return false;
  std::lock_guard lock(mLock);
  Track& t = mTracks[track];
  if (!t.Loaded) return false;
  t.FadeStep = 0.0;
  t.Volume = 1.0;
  ApplyGain(t);
  Start(t, offset, !once);
  return true;
}

void MusicInterface::StopTrack(int track) {
  if (!Valid(track)) return;
  std::lock_guard lock(mLock);
  Stop(mTracks[track]);
}

void MusicInterface::StopAllTracks() {
  std::lock_guard lock(mLock);
  for (Track& t : mTracks) Stop(t);
}

bool MusicInterface::IsTrackPlaying(int track) const {
  if (!Valid(track)) return false;
  std::lock_guard lock(mLock);
  return Playing(mTracks[track]);
}

void MusicInterface::FadeInTrack(int track, int offset, double step, bool loop) {
  if (!Valid(track)) return;
  std::lock_guard lock(mLock);
  Track& t = mTracks[track];
  if (!t.Loaded) return;
  // Asked before anything changes. A track caught while fading out turns round at its present
  // volume: from 0.4 with a step of 0.002 it is full after 300 updates.
  const bool wasPlaying = Playing(t);
  if (!wasPlaying) t.Volume = 0.0;
  t.StopAtFadeEnd = false;
  t.FadeStep = std::abs(step);
  // Update passes over a step of 0, so the end of the fade has to be set here.
  if (t.FadeStep == 0.0) t.Volume = 1.0;
  ApplyGain(t);
  // A playing track with a negative offset runs on undisturbed, and loop then has no effect.
  if (!wasPlaying || offset >= 0) Start(t, offset, loop);
}

void MusicInterface::FadeOutTrack(int track, bool stopAtEnd, double step) {
  if (!Valid(track)) return;
  std::lock_guard lock(mLock);
  Track& t = mTracks[track];
  if (!Playing(t)) return;
  t.StopAtFadeEnd = stopAtEnd;
  // The sign holds the direction, so callers may pass the step with either sign.
  t.FadeStep = -std::abs(step);
  if (t.FadeStep == 0.0) {
    t.Volume = 0.0;
    ApplyGain(t);
    if (stopAtEnd) Stop(t);
  }
}

void MusicInterface::Update() {
  std::lock_guard lock(mLock);
  for (Track& t : mTracks) {
    if (t.FadeStep == 0.0) continue;
    t.Volume += t.FadeStep;
    if (t.FadeStep > 0.0 && t.Volume >= 1.0 - kFadeSlack) {
      t.Volume = 1.0;
      t.FadeStep = 0.0;
    } else if (t.FadeStep < 0.0 && t.Volume <= kFadeSlack) {
      t.Volume = 0.0;
      t.FadeStep = 0.0;
      // Without StopAtFadeEnd the track plays on in silence. Either way the volume stays 0 until
      // something raises it, as PlayTrack does.
      if (t.StopAtFadeEnd) Stop(t);
    }
    ApplyGain(t);
  }
}

void MusicInterface::SetTrackVolume(int track, double volume) {
  if (!Valid(track)) return;
  std::lock_guard lock(mLock);
  Track& t = mTracks[track];
  // A running fade is not ended; it goes on from the new volume at the next Update.
  t.Volume = std::clamp(volume, 0.0, 1.0);
  ApplyGain(t);
}

double MusicInterface::TrackVolume(int track) const {
  if (!Valid(track)) return 0.0;
  std::lock_guard lock(mLock);
  return mTracks[track].Volume;
}

void MusicInterface::SetMasterVolume(double volume) {
  std::lock_guard lock(mLock);
  mMasterVolume = std::clamp(volume, 0.0, 1.0);
  for (const Track& t : mTracks) ApplyGain(t);
}

double MusicInterface::MasterVolume() const {
  std::lock_guard lock(mLock);
  return mMasterVolume;
}

}  // namespace Moss
