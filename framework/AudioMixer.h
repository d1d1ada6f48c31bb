#pragma once
#include <cstdint>
#include <memory>

#include "framework/SoundBuffer.h"

namespace Moss {

// Decoded audio read front to back, for music that is streamed rather than held whole.
class PcmSource {
 public:
  virtual ~PcmSource() = default;
  virtual int Channels() const = 0;
  virtual int SampleRate() const = 0;
  // Reads up to `frames` interleaved 16-bit frames; returns the frames read, 0 at the end of the
  // data, negative on an error that ends it.
  virtual long Read(int16_t* out, long frames) = 0;
  virtual bool SeekFrame(int64_t frame) = 0;
};

// The sound output: effect voices playing shared buffers and music streams, mixed into one
// 44.1 kHz stereo signal. Two implementations share it: the software mixer (behind the audio
// device, or driven by hand in tests) and the silent one used when there is no device.
// Voice and stream numbers are handles; -1 means none could be made. Every call is safe from the
// main thread and the loading thread. The mixer must outlive the instances, music player and
// managers that use it.
class AudioMixer {
 public:
  static constexpr int kOutputRate = 44100;
  static constexpr int kOutputChannels = 2;

  virtual ~AudioMixer() = default;

  // False for the silent mixer: nothing is heard and nothing needs to be decoded for it.
  virtual bool HasDevice() const = 0;

  // Effect voices. A voice starts at full level, centred, at its buffer's own rate.
  virtual int CreateVoice(std::shared_ptr<const SoundBuffer> buffer) = 0;
  virtual void ReleaseVoice(int voice) = 0;
  // Plays from the beginning; a voice that is not looping stops by itself at its end.
  virtual void StartVoice(int voice, bool looping) = 0;
  // Stops and rewinds.
  virtual void HaltVoice(int voice) = 0;
  virtual bool IsVoicePlaying(int voice) const = 0;
  // Attenuation and pan in hundredths of a decibel (see framework/Attenuation.h).
  virtual void SetVoiceLevels(int voice, int attenuation, int pan) = 0;
  // Playback rate as a multiple of the buffer's own rate.
  virtual void SetVoiceRateScale(int voice, double scale) = 0;

  // Music streams. The mixer owns the source and decodes it away from the output's deadline.
  virtual int CreateStream(std::unique_ptr<PcmSource> source) = 0;
  virtual void ReleaseStream(int stream) = 0;
  // startFrame >= 0 plays from that source frame; -1 resumes where a stopped stream was (from the
  // start once it has played to its end). A looping stream runs on without a gap at its end.
  virtual void PlayStream(int stream, int64_t startFrame, bool looping) = 0;
  // Stops where it is; a later PlayStream(-1) resumes there.
  virtual void StopStream(int stream) = 0;
  // True from PlayStream until StopStream or the end of a stream that does not loop.
  virtual bool IsStreamPlaying(int stream) const = 0;
  // Linear gain, 0..1.
  virtual void SetStreamGain(int stream, double gain) = 0;

  // A last linear gain on the whole output (the stand-in for the system's wave-out volume).
  virtual void SetOutputGain(double gain) = 0;
  virtual double OutputGain() const = 0;
};

// The silent mixer: no voices, no streams, nothing heard.
class NullMixer final : public AudioMixer {
 public:
  bool HasDevice() const override { return false; }
  int CreateVoice(std::shared_ptr<const SoundBuffer>) override { return -1; }
  void ReleaseVoice(int) override {}
  void StartVoice(int, bool) override {}
  void HaltVoice(int) override {}
  bool IsVoicePlaying(int) const override { return false; }
  void SetVoiceLevels(int, int, int) override {}
  void SetVoiceRateScale(int, double) override {}
  int CreateStream(std::unique_ptr<PcmSource>) override { return -1; }
  void ReleaseStream(int) override {}
  void PlayStream(int, int64_t, bool) override {}
  void StopStream(int) override {}
  bool IsStreamPlaying(int) const override { return false; }
  void SetStreamGain(int, double) override {}
  void SetOutputGain(double gain) override { mOutputGain = gain; }
  double OutputGain() const override { return mOutputGain; }

 private:
  double mOutputGain = 1.0;
};

// Opens the system's audio device (44.1 kHz stereo) with a software mixer behind it. Without a
// device, or on SDL's dummy driver, returns the silent mixer; the reason goes to the log.
std::unique_ptr<AudioMixer> OpenAudioMixer();

}  // namespace Moss
