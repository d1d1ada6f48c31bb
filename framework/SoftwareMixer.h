#pragma once
#include <memory>

#include "framework/AudioMixer.h"

namespace Moss {

// The mixer itself, without any device: whoever owns the output calls Render from its audio
// thread, and PumpStreams from a streaming thread keeps the music decoded ahead. Tests and the
// benchmark call both by hand.
//
// The output side never waits: the main thread's requests reach it through a lock-free queue and
// atomics, decoded music through lock-free rings of blocks, and nothing is allocated or freed
// there.
class SoftwareMixer : public AudioMixer {
 public:
  static constexpr int kVoiceSlots = 128;
  static constexpr int kStreamSlots = 8;
  static constexpr int kBlockFrames = 1024;
  static constexpr int kRingBlocks = 16;  // about 0.37 s decoded ahead per stream

  SoftwareMixer();
  ~SoftwareMixer() override;
  SoftwareMixer(const SoftwareMixer&) = delete;
  SoftwareMixer& operator=(const SoftwareMixer&) = delete;

  bool HasDevice() const override { return true; }
  int CreateVoice(std::shared_ptr<const SoundBuffer> buffer) override;
  void ReleaseVoice(int voice) override;
  void StartVoice(int voice, bool looping) override;
  void HaltVoice(int voice) override;
  bool IsVoicePlaying(int voice) const override;
  void SetVoiceLevels(int voice, int attenuation, int pan) override;
  void SetVoiceRateScale(int voice, double scale) override;
  int CreateStream(std::unique_ptr<PcmSource> source) override;
  void ReleaseStream(int stream) override;
  void PlayStream(int stream, int64_t startFrame, bool looping) override;
  void StopStream(int stream) override;
  bool IsStreamPlaying(int stream) const override;
  void SetStreamGain(int stream, double gain) override;
  void SetOutputGain(double gain) override;
  double OutputGain() const override;

  // Mixes `frames` stereo frames into `out`. Output thread only.
  void Render(int16_t* out, int frames);
  // The inner loops have fast forms for the buffers' own rate and half of it, and a vector form
  // of the last step; this asks for the plain loops alone (tests compare both).
  static void UsePlainLoopsOnly(bool plain);

  // Decodes music into every stream's ring that has room. Streaming thread only; returns true
  // when it decoded anything (so the caller can rest when it did not, until WakeStreamer).
  bool PumpStreams();

 protected:
  // Called after a request that gives the streaming thread work, and by Render (on the output
  // thread, which must never wait: no lock may be taken here) when it made room in a ring.
  virtual void WakeStreamer() {}

 private:
  struct State;
  std::unique_ptr<State> mState;
};

}  // namespace Moss
