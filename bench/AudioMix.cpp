// What the sound output costs: one second of audio with 32 effect voices and two music streams,
// mixed in the device's 512-frame pieces with the streams kept decoded ahead, as the game's audio
// and streaming threads do. Two cases: the streams decoded from two real Ogg Vorbis tracks on the
// way (the game's cost; the goal), and the same tracks decoded into memory beforehand (the mixer
// alone). The effects are made before the timing. Afterwards the output is checked: the fast
// loops give exactly the plain loops' samples, and both channels carry sound. Goals, one PASS or
// FAIL line each: under 0.6 % of one core with the Ogg streams, and the output right. Exits 1 when
// a goal is missed.
//
// Run it from the build folder (the tracks are data/sound/mainmenu.ogg and ingame0.ogg;
// MOSS_BENCH_OGG names another file for both): ./bench/bench_AudioMix
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGoals.h"
#include "framework/Attenuation.h"
#include "framework/OggDecoder.h"
#include "framework/SoftwareMixer.h"
#include "tests/framework/MemorySource.h"

namespace {

constexpr int kPiece = 512;

std::vector<std::string> TrackPaths() {
  if (const char* named = std::getenv("MOSS_BENCH_OGG")) return {named, named};
  return {"data/sound/mainmenu.ogg", "data/sound/ingame0.ogg"};
}

// A track decoded into memory before anything is timed.
std::unique_ptr<MossTest::MemorySource> Decode(const std::string& path) {
  auto decoder = Moss::OggDecoder::Open(path);
  if (!decoder) return nullptr;
  const int channels = decoder->Channels();
  std::vector<int16_t> samples, piece(4096 * static_cast<size_t>(channels));
  for (long got; (got = decoder->Read(piece.data(), 4096)) > 0;) {
    samples.insert(samples.end(), piece.begin(), piece.begin() + got * channels);
  }
  return std::make_unique<MossTest::MemorySource>(std::move(samples), channels,
                                                  decoder->SampleRate());
}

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

// The effects are shared by every mixer of the run, so each hears the same.
const std::vector<std::shared_ptr<const Moss::SoundBuffer>>& Effects() {
  static const auto effects = [] {
    std::vector<std::shared_ptr<const Moss::SoundBuffer>> made;
    // Half mono at 22.05 kHz, half stereo at 44.1 kHz, as the game's effects are.
    for (int i = 0; i < 32; ++i)
      made.push_back(i % 2 ? Effect(1, 22050, 11025, i) : Effect(2, 44100, 22050, i));
    return made;
  }();
  return effects;
}

void StartEffects(Moss::SoftwareMixer& mixer) {
  for (int i = 0; i < 32; ++i) {
    const int voice = mixer.CreateVoice(Effects()[static_cast<size_t>(i)]);
    mixer.SetVoiceLevels(voice, Moss::VolumeToAttenuation(0.3 + 0.02 * i), (i - 16) * 40);
    // Some pitched, as the game pitches a few of its sounds.
    if (i % 3 == 0) mixer.SetVoiceRateScale(voice, std::pow(2.0, (i % 7) / 12.0));
    mixer.StartVoice(voice, true);
  }
}

// Both streams from the tracks; false when a track is missing.
bool StartStreams(Moss::SoftwareMixer& mixer, bool decodeOnTheWay) {
  static std::map<std::string, std::unique_ptr<MossTest::MemorySource>> held;
  for (const std::string& path : TrackPaths()) {
    std::unique_ptr<Moss::PcmSource> source;
    if (decodeOnTheWay) {
      source = Moss::OggDecoder::Open(path);
    } else {
      auto& track = held[path];
      if (!track) track = Decode(path);
      if (track) source = std::make_unique<MossTest::MemorySource>(*track);
    }
    if (!source) return false;
    const int stream = mixer.CreateStream(std::move(source));
    mixer.SetStreamGain(stream, 0.4);
    mixer.PlayStream(stream, 0, true);
  }
  return true;
}

std::map<std::string, double> gCorePercent;

void MixSeconds(benchmark::State& state, Moss::SoftwareMixer& mixer, const std::string& name) {
  std::vector<int16_t> out(2 * kPiece);
  mixer.PumpStreams();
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
  gCorePercent[name] = 100.0 * cpuSeconds / static_cast<double>(state.iterations());
  state.counters["core_percent"] = gCorePercent[name];
}

void BM_Mix32VoicesTwoOggStreams(benchmark::State& state) {
  Moss::SoftwareMixer mixer;
  StartEffects(mixer);
  if (!StartStreams(mixer, true)) {
    state.SkipWithError(("no Ogg tracks at " + TrackPaths()[0] + ", " + TrackPaths()[1]).c_str());
    return;
  }
  MixSeconds(state, mixer, "ogg");
}
BENCHMARK(BM_Mix32VoicesTwoOggStreams)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Mix32VoicesTwoHeldStreams(benchmark::State& state) {
  Moss::SoftwareMixer mixer;
  StartEffects(mixer);
  if (!StartStreams(mixer, false)) {
    state.SkipWithError("no Ogg tracks to hold");
    return;
  }
  MixSeconds(state, mixer, "held");
}
BENCHMARK(BM_Mix32VoicesTwoHeldStreams)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Two seconds of the Ogg case from the start, by the fast loops or the plain ones alone.
std::vector<int16_t> Output(bool plain) {
  Moss::SoftwareMixer::UsePlainLoopsOnly(plain);
  Moss::SoftwareMixer mixer;
  StartEffects(mixer);
  std::vector<int16_t> all;
  if (StartStreams(mixer, true)) {
    std::vector<int16_t> out(2 * kPiece);
    for (int done = 0; done < 2 * Moss::AudioMixer::kOutputRate; done += kPiece) {
      mixer.PumpStreams();
      mixer.Render(out.data(), kPiece);
      all.insert(all.end(), out.begin(), out.end());
    }
  }
  Moss::SoftwareMixer::UsePlainLoopsOnly(false);
  return all;
}

double ChannelRms(const std::vector<int16_t>& samples, int channel) {
  double sum = 0;
  for (size_t i = static_cast<size_t>(channel); i < samples.size(); i += 2)
    sum += double(samples[i]) * samples[i];
  return samples.empty() ? 0 : std::sqrt(sum / (static_cast<double>(samples.size()) / 2));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  MossBench::Goals goals;
  if (gCorePercent.count("ogg")) {
    // About 1.5 times the 0.40 % measured on the project's machine.
    goals.AtMost("32 voices and two Ogg streams, share of one core", gCorePercent["ogg"], 0.6,
                 " %");
  } else {
    goals.Unmeasured("32 voices and two Ogg streams, share of one core",
                     "no tracks or filtered out");
  }
  const std::vector<int16_t> fast = Output(false), plain = Output(true);
  const double left = ChannelRms(fast, 0), right = ChannelRms(fast, 1);
  char detail[128];
  std::snprintf(detail, sizeof detail, "%zu samples, level %.0f left and %.0f right", fast.size(),
                left, right);
  goals.Holds("the output is the plain loops' to the sample and carries sound",
              !fast.empty() && fast == plain && left > 500 && right > 500, detail);
  return goals.ExitCode();
}
