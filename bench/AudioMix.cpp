// What the sound output costs: one second of audio with 32 effect voices and two music streams,
// mixed in the device's 512-frame pieces with the streams kept decoded ahead. The counter
// core_percent is the share of one core that takes (the goal is under 2).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "framework/Attenuation.h"
#include "framework/OggDecoder.h"
#include "framework/SoftwareMixer.h"

namespace {

constexpr int kPiece = 512;

// An endless tone, so the streams cost only their trip through the mixer.
class ToneSource final : public Moss::PcmSource {
 public:
  int Channels() const override { return 2; }
  int SampleRate() const override { return 44100; }
  long Read(int16_t* out, long frames) override {
    for (long i = 0; i < frames; ++i, ++position_) {
      const auto v = static_cast<int16_t>(8000 * std::sin(position_ * 0.05));
      out[2 * i] = v;
      out[2 * i + 1] = v;
    }
    return frames;
  }
  bool SeekFrame(int64_t frame) override {
    position_ = frame;
    return true;
  }

 private:
  int64_t position_ = 0;
};

std::shared_ptr<const Moss::SoundBuffer> Effect(int channels, int rate, int frames, int seed) {
  auto buffer = std::make_shared<Moss::SoundBuffer>();
  buffer->channels = channels;
  buffer->sampleRate = rate;
  buffer->samples.resize(static_cast<size_t>(frames) * channels);
  for (size_t i = 0; i < buffer->samples.size(); ++i) {
    buffer->samples[i] =
        static_cast<int16_t>(6000 * std::sin((seed + 1) * 0.01 * static_cast<double>(i)));
  }
  return buffer;
}

void StartEffects(Moss::SoftwareMixer& mixer) {
  for (int i = 0; i < 32; ++i) {
    // Half mono at 22.05 kHz, half stereo at 44.1 kHz, spread over the field, some pitched.
    const int voice = i % 2 ? mixer.CreateVoice(Effect(1, 22050, 11025, i))
                            : mixer.CreateVoice(Effect(2, 44100, 22050, i));
    mixer.SetVoiceLevels(voice, Moss::VolumeToAttenuation(0.3 + 0.02 * i), (i - 16) * 40);
    if (i % 3 == 0) mixer.SetVoiceRateScale(voice, std::pow(2.0, (i % 7) / 12.0));
    mixer.StartVoice(voice, true);
  }
}

void MixSeconds(benchmark::State& state, Moss::SoftwareMixer& mixer) {
  std::vector<int16_t> out(2 * kPiece);
  const std::clock_t cpuStart = std::clock();
  for (auto _ : state) {
    for (int done = 0; done < Moss::AudioMixer::kOutputRate; done += kPiece) {
      mixer.PumpStreams();
      mixer.Render(out.data(), kPiece);
    }
    benchmark::DoNotOptimize(out.data());
  }
  // Each iteration is one second of audio, so CPU seconds per iteration is the share of a core.
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  state.counters["core_percent"] = 100.0 * cpuSeconds / static_cast<double>(state.iterations());
}

void BM_Mix32VoicesTwoStreams(benchmark::State& state) {
  Moss::SoftwareMixer mixer;
  StartEffects(mixer);
  for (int i = 0; i < 2; ++i) {
    const int stream = mixer.CreateStream(std::make_unique<ToneSource>());
    mixer.SetStreamGain(stream, 0.4);
    mixer.PlayStream(stream, 0, true);
  }
  MixSeconds(state, mixer);
}
BENCHMARK(BM_Mix32VoicesTwoStreams)->Unit(benchmark::kMillisecond);

// The same with two real Ogg Vorbis tracks decoded on the way, when the game's data is at hand
// (MOSS_BENCH_OGG names a file; else the main-menu music beside the working folder).
void BM_Mix32VoicesTwoOggStreams(benchmark::State& state) {
  const char* named = std::getenv("MOSS_BENCH_OGG");
  const std::string path = named ? named : "data/sound/mainmenu.ogg";
  Moss::SoftwareMixer mixer;
  StartEffects(mixer);
  for (int i = 0; i < 2; ++i) {
    auto decoder = Moss::OggDecoder::Open(path);
    if (!decoder) {
      state.SkipWithError(("no Ogg file at " + path).c_str());
      return;
    }
    const int stream = mixer.CreateStream(std::move(decoder));
    mixer.PlayStream(stream, 0, true);
  }
  MixSeconds(state, mixer);
}
BENCHMARK(BM_Mix32VoicesTwoOggStreams)->Unit(benchmark::kMillisecond);

}  // namespace
