#include "tools/soundgen/Effects.h"

#include <algorithm>
#include <cstring>

namespace SoundGen {
namespace {

// Loudness is judged on the loudest 50 ms, which is what the ear catches in a short effect.
float ShortTermRms(const Samples& s) {
  const size_t window = static_cast<size_t>(Frames(0.05));
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
    best = std::max(best, sum);
  }
  return static_cast<float>(
      std::sqrt(best / static_cast<double>(std::min(window, std::max<size_t>(s.size(), 1)))));
}

void TrimSilence(Samples& s) {
  const float floor = Peak(s) * 1e-3f;  // -60 dB: below that a tail is lost under the game
  size_t end = s.size();
  while (end > 1 && std::fabs(s[end - 1]) < floor) --end;
  s.resize(end);
}

constexpr float kTargetRms = 0.25f;  // about -12 dB full scale over the loudest moment
constexpr float kPeakLimit = 0.89f;  // about -1 dB: headroom for the encoder's ripple

}  // namespace

const std::vector<EffectRecipe>& AllEffects() {
  static const std::vector<EffectRecipe> all = [] {
    std::vector<EffectRecipe> v;
    for (auto family : {ImpactRecipes, CreatureRecipes, ChimeRecipes, InterfaceRecipes}) {
      std::vector<EffectRecipe> part = family();
      v.insert(v.end(), part.begin(), part.end());
    }
    return v;
  }();
  return all;
}

const EffectRecipe* FindEffect(std::string_view name) {
  for (const EffectRecipe& r : AllEffects())
    if (r.name == name) return &r;
  return nullptr;
}

Samples RenderEffect(const EffectRecipe& recipe) {
  uint32_t seed = 2166136261u;
  for (char c : recipe.name) seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
  Noise noise(seed);
  Samples s = recipe.render(noise);
  if (s.empty()) s.assign(Frames(0.01), 0.0f);
  if (!recipe.looped) {
    RemoveDc(s);
    TrimSilence(s);
    Fade(s, 0.001, 0.015);
    // A few silent milliseconds ahead of the attack: the encoder's first block then starts
    // from silence instead of smearing a sharp onset into a click.
    s.insert(s.begin(), static_cast<size_t>(Frames(0.003)), 0.0f);
  }
  const float rms = ShortTermRms(s);
  const float peak = Peak(s);
  float gain = rms > 0.0f ? kTargetRms * recipe.loudness / rms : 1.0f;
  if (peak * gain > kPeakLimit) gain = kPeakLimit / peak;
  Gain(s, gain);
  return s;
}

}  // namespace SoundGen
