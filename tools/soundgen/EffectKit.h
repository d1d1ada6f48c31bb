#pragma once
// Shared pieces for the sound effects: swept tones, filtered noise bursts, chimes and a small
// formant voice for the creatures. Curves are passed as lambdas of time in seconds.
#include <functional>
#include <string_view>
#include <vector>

#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Instruments.h"

namespace SoundGen {

using Curve = std::function<float(float)>;

enum class Wave { Sine, Tri, Saw, Square };
enum class Band { Low, Band, High };

// A tone whose frequency and level follow curves.
Samples Tone(double seconds, Wave wave, const Curve& hz, const Curve& level);

// Noise through a filter whose cutoff and level follow curves.
Samples Hiss(double seconds, Noise& noise, Band band, const Curve& hz, float q, const Curve& level);

// One note of an instrument of the band, for chimes and plucks.
Samples Play(Instrument instrument, float pitch, float seconds, float velocity, Noise& noise);

// A voice: a buzzing source at `pitch` through three formants that glide from one vowel to
// another over the sound (vowels: 'a', 'e', 'i', 'o', 'u').
Samples Voice(double seconds, const Curve& pitch, char fromVowel, char toVowel, const Curve& level,
              float growl, Noise& noise);

// Short crackles: `count` tiny filtered clicks spread over `seconds`.
Samples Crackle(double seconds, int count, float lowHz, float highHz, Noise& noise);

// Time-varying helpers.
inline Curve Constant(float v) {
  return [v](float) { return v; };
}
inline Curve Glide(float from, float to, float seconds) {  // exponential glide
  return [=](float t) { return from * std::pow(to / from, std::min(t / seconds, 1.0f)); };
}
inline Curve Strike(float attack, float decay) {
  return [=](float t) { return AttackDecay(t, attack, decay); };
}
inline Curve Swell(float attack, float hold, float release) {
  return [=](float t) { return Adsr(t, hold, attack, 1.0f, 1.0f, release); };
}

void Gain(Samples& s, float g);
Samples Sum(std::initializer_list<const Samples*> parts);

struct EffectRecipe {
  std::string_view name;
  Samples (*render)(Noise& noise);
  float loudness = 1.0f;  // against the common level: a click sits below a chime
  bool looped = false;
};

// The recipes by family; together they are every effect of the game.
std::vector<EffectRecipe> ImpactRecipes();
std::vector<EffectRecipe> CreatureRecipes();
std::vector<EffectRecipe> ChimeRecipes();
std::vector<EffectRecipe> InterfaceRecipes();

}  // namespace SoundGen
