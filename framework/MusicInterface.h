#pragma once
#include <array>
#include <mutex>
#include <string>

#include "framework/AudioMixer.h"

namespace Moss {

// The music player: five track slots, each an Ogg Vorbis file streamed through the mixer, with
// its own volume and fades stepped once per game update, under one master music volume. Tracks
// are independent, so a jingle can start while the level music is still fading out.
// Offsets are in milliseconds; -1 means "where the track stands" (its start once it has ended).
// Safe to use from the main thread and the loading thread.
class MusicInterface {
 public:
  static constexpr int kTrackCount = 5;

  explicit MusicInterface(AudioMixer* mixer);
  ~MusicInterface();
  MusicInterface(const MusicInterface&) = delete;
  MusicInterface& operator=(const MusicInterface&) = delete;

  // False when the track number is out of range, or the file is missing or not Ogg Vorbis (the
  // slot is then empty).
  bool LoadTrack(int track, const std::string& path);
  void UnloadTrack(int track);
  void UnloadAllTracks();

  // Plays at full track volume, ending any fade. False when the slot is empty.
  bool PlayTrack(int track, int offset = 0, bool once = false);
  void StopTrack(int track);
  void StopAllTracks();
  bool IsTrackPlaying(int track) const;

  // Starts the track (from silence when it was not playing) and raises its volume by `step` per
  // update up to full.
  void FadeInTrack(int track, int offset = -1, double step = 0.002, bool loop = true);
  // Lowers the volume of a playing track by `step` per update down to silence, then stops it when
  // stopAtEnd is set.
  void FadeOutTrack(int track, bool stopAtEnd = true, double step = 0.004);

  void SetTrackVolume(int track, double volume);
  double TrackVolume(int track) const;
  void SetMasterVolume(double volume);
  double MasterVolume() const;

  // One game update (10 ms): steps every fade.
  void Update();

 private:
  struct Track {
    bool Loaded = false;
    int Stream = -1;  // -1 on the silent mixer: the track keeps its state without sound
    int SampleRate = 44100;
    bool Playing = false;
    double Volume = 1.0;
    double FadeStep = 0.0;  // > 0 fading in, < 0 fading out, 0 still
    bool StopAtFadeEnd = false;
  };

  bool Valid(int track) const { return track >= 0 && track < kTrackCount; }
  void ApplyGain(const Track& t) const;
  void Start(Track& t, int offset, bool loop);
  void Stop(Track& t);
  bool Playing(const Track& t) const;
  void Unload(Track& t);

  AudioMixer* mMixer;
  mutable std::mutex mLock;
  std::array<Track, kTrackCount> mTracks{};
  double mMasterVolume = 1.0;
};

}  // namespace Moss
