/*
 * Renders the raw pieces that recipes layer into effects: each piece fills a buffer of the asked
 * length by reading its curves at the time of the sample. Random pieces draw from the caller's
 * generator, so the number and order of draws shape whatever is rendered after them. Levels are
 * not limited here, and summing parts can exceed 1.
 */
#include "tools/soundgen/EffectKit.h"

#include <algorithm>

namespace SoundGen {

Samples Tone(double seconds, Wave wave, const Curve& hz, const Curve& level) {
  Samples s(Frames(seconds));
  Osc osc;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The frequency goes to an oscillator that adds up phase, so a sweep bends the pitch without
    // breaking the wave.
    const float f = hz(t);
    float v = 0.0f;
    switch (wave) {
      case Wave::Sine: v = osc.Sine(f); break;
      case Wave::Tri: v = osc.Tri(f); break;
      case Wave::Saw: v = osc.Saw(f); break;
      case Wave::Square: v = osc.Square(f); break;
    }
    s[i] = v * level(t);
  }
  return s;
}

Samples Hiss(double seconds, Noise& noise, Band band, const Curve& hz, float q,
             const Curve& level) {
  Samples s(Frames(seconds));
  Svf filter;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Moving the cutoff costs a tangent, so it is done every 16 samples, about 0.36 ms. The first
    // pass sets it before any noise goes through.
    if ((i & 15) == 0) filter.Set(hz(t), q);
    const float x = noise.White();
    float y = 0.0f;
    switch (band) {
      case Band::Low: y = filter.LowPass(x); break;
      case Band::Band: y = filter.BandPass(x); break;
      case Band::High: y = filter.HighPass(x); break;
    }
    s[i] = y * level(t);
  }
  return s;
}

Samples Play(Instrument instrument, float pitch, float seconds, float velocity, Noise& noise) {
  return RenderNote(instrument, Note{pitch, seconds, velocity}, noise);
}

namespace {

struct Formants {
  float f[3];
  float a[3];
};

Formants VowelOf(char v) {
  switch (v) {
    case 'a': return {{800, 1150, 2900}, {1.0f, 0.5f, 0.15f}};
    case 'e': return {{400, 1700, 2600}, {1.0f, 0.35f, 0.15f}};
    case 'i': return {{300, 2200, 3000}, {1.0f, 0.25f, 0.12f}};
    case 'o': return {{450, 800, 2830}, {1.0f, 0.45f, 0.08f}};
    default: return {{325, 700, 2530}, {1.0f, 0.2f, 0.05f}};  // 'u'
  }
}

}  // namespace

Samples Voice(double seconds, const Curve& pitch, char fromVowel, char toVowel, const Curve& level,
              float growl, Noise& noise) {
  Samples s(Frames(seconds));
  const Formants a = VowelOf(fromVowel), b = VowelOf(toVowel);
  Svf filters[3];
  Osc source, rough;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Runs from 0 to 1 over the whole sound and moves both the formant frequencies and their
    // strengths from one vowel to the other.
    const float k = SmoothStep(t / static_cast<float>(seconds));
    if ((i & 15) == 0)
      for (int f = 0; f < 3; ++f) filters[f].Set(a.f[f] + (b.f[f] - a.f[f]) * k, 6.0f + 2.0f * f);
    // A growl is a fast, irregular flutter of the pitch and level, as a rough throat makes.
    const float flutter = 1.0f + growl * 0.5f * rough.Sine(31.0f + 9.0f * noise.Uniform());
    // Each draw has its own statement to fix the order. They happen even with growl 0, so changing
    // growl does not shift the later random numbers.
    const float jitter = noise.White();
    const float breath = noise.White();
    const float src =
        source.Saw(pitch(t) * (1.0f + growl * 0.03f * jitter)) * flutter + 0.08f * breath;
    float v = 0.0f;
    for (int f = 0; f < 3; ++f) v += filters[f].BandPass(src) * (a.a[f] + (b.a[f] - a.a[f]) * k);
    s[i] = v * level(t);
  }
  return s;
}

Samples Crackle(double seconds, int count, float lowHz, float highHz, Noise& noise) {
  Samples s(Frames(seconds));
  for (int c = 0; c < count; ++c) {
    // Starts stay within the first 90 percent, but a click lasts 12 to 32 ms and may still run
    // over; the final resize cuts that off.
    const double at = noise.Uniform() * seconds * 0.9;
    const float hz = noise.Range(lowHz, highHz);
    const float amp = noise.Range(0.3f, 1.0f);
    Samples click = Hiss(0.012 + 0.02 * noise.Uniform(), noise, Band::Band, Constant(hz), 3.0f,
                         Strike(0.0005f, 0.004f));
    MixInto(s, click, at, amp);
  }
  s.resize(Frames(seconds));
  return s;
}

void Gain(Samples& s, float g) {
  for (float& v : s) v *= g;
}

// The result is as long as the longest part, and an empty list gives an empty sound.
Samples Sum(std::initializer_list<const Samples*> parts) {
  Samples out;
  for (const Samples* p : parts) MixInto(out, *p, 0.0);
  return out;
}

}  // namespace SoundGen
