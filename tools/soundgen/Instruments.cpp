/*
 * Turns one note into a mono buffer by choosing a synthesis method for the instrument and feeding
 * it that instrument's constants. Bells, bars and blocks are sums of decaying partials, strings
 * use a plucked-string model, pads and winds are oscillators under an envelope, and drums and
 * shakers lean on filtered noise. Oscillators and filters are created afresh for a note, so notes
 * affect one another only through the shared noise source, which makes the order of rendering part
 * of the result.
 */
#include "tools/soundgen/Instruments.h"

#include <algorithm>

namespace SoundGen {
namespace {

// Balances one instrument against the others on a copy, leaving the caller's note as it was.
Note Scaled(const Note& note, float velocity) {
  return Note{note.pitch, note.length, note.velocity * velocity};
}

// The ratio multiplies the note's frequency and the decay is in seconds. The tables in RenderNote
// pass their length by hand, so a row added there needs the count changed too.
struct Partial {
  float ratio, amp, decay;
};

// Struck bars and bells: a sum of decaying partials with a soft 2 ms strike. A bar rings for at
// most `seconds`; once the note is let go (with a little overhang) it is damped within a fraction
// of that.
Samples Struck(float hz, const Note& note, const Partial* partials, int count, float seconds) {
  const float damped = note.length + 0.25f;
  // A bar stops at its natural length or 0.6 s after damping starts, whichever is first. A 0.5 s
  // music box note is damped from 0.75 s and ends at 1.35 s, not 1.8 s.
  const float total = std::min(seconds, damped + 0.6f);
  Samples s(Frames(total));
  for (int p = 0; p < count; ++p) {
    const float f = hz * partials[p].ratio;
    // Partials close to half the sample rate are dropped, since above that limit they would fold
    // back as false lower tones.
    if (f > kRate * 0.45f) continue;
    Osc osc(0.13f * p);
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      s[i] += partials[p].amp * AttackDecay(t, 0.002f, partials[p].decay) * osc.Sine(f);
    }
  }
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Over the 0.6 s tail the damper falls to e^-5, under 1 percent, and the fade below takes away
    // the rest. The fade also covers bars cut at their natural length while undamped.
    const float damper = t < damped ? 1.0f : std::exp(-(t - damped) / 0.12f);
    s[i] *= note.velocity * damper;
  }
  Fade(s, 0.0, 0.05);
  return s;
}

Samples Plucked(float hz, const Note& note, Noise& noise, float brightness, float decay,
                float ring) {
  PluckString string(hz, brightness, decay, noise);
  // The ring is a minimum: a harp note of 0.2 s still sounds for 1.6 s before its release, while
  // one held for 2 s keeps its full length.
  const float held = std::max(note.length, ring);
  Samples s(Frames(held + 0.25f));
  OnePole body;
  // Brightness also opens the body filter: 4750 Hz for the harp at 0.55 and 3250 Hz for the lute
  // at 0.25.
  body.Set(5000.0f * (0.4f + brightness));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // A damped release once the note is let go (after its ring), so strings never stop dead.
    const float release = t < held ? 1.0f : std::exp(-(t - held) / 0.06f);
    s[i] = body.LowPass(string.Next()) * release * note.velocity;
  }
  Fade(s, 0.001, 0.02);
  return s;
}

Samples Pad(float hz, const Note& note) {
  const float release = 1.2f;
  Samples s(Frames(note.length + release));
  Osc a(0.0f), b(0.31f), c(0.67f), sub(0.0f);
  Svf filter;
  // Seven cents, a factor of about 1.004. At 440 Hz the outer saws sit near 441.8 and 438.2 Hz,
  // and the slow beating against the middle one gives the pad its width.
  const float detune = std::exp2(7.0f / 1200.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = Adsr(t, note.length, 0.7f, 1.5f, 0.75f, release);
    // The filter is retuned once in 32 samples, as the envelope moves too slowly to need more.
    // Sample 0 is included, so the filter is set before its first use.
    if ((i & 31) == 0) filter.Set(500.0f + 1400.0f * env + hz * 1.5f, 0.6f);
    const float raw =
        a.Saw(hz) + b.Saw(hz * detune) + c.Saw(hz / detune) + 0.8f * sub.Sine(hz * 0.5f);
    s[i] = filter.LowPass(raw) * 0.3f * env * note.velocity;
  }
  return s;
}

Samples Wind(float hz, const Note& note, Noise& noise, bool breathy) {
  const float release = breathy ? 0.18f : 0.12f;
  Samples s(Frames(note.length + release));
  Osc osc, vibrato;
  Svf breath;
  breath.Set(hz * 2.0f, 2.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = Adsr(t, note.length, breathy ? 0.06f : 0.04f, 0.3f, 0.8f, release);
    // Vibrato fades in after the attack, as a player's would.
    const float depth = 0.006f * SmoothStep((t - 0.25f) / 0.4f);
    const float f = hz * (1.0f + depth * vibrato.Sine(5.2f));
    const float phaseTone = osc.Sine(f);
    // The overtones are built from the main oscillator's own phase, so they follow the vibrato and
    // stay locked to the tone.
    const float p = osc.Phase();
    float tone = phaseTone;
    if (breathy)
      tone += 0.22f * std::sin(2.0f * kTwoPi * p) + 0.07f * std::sin(3.0f * kTwoPi * p);
    else
      tone += 0.05f * std::sin(3.0f * kTwoPi * p);
    // The breath is strongest as the note speaks (the "chiff"), then settles under the tone.
    const float chiff = breathy ? 1.0f + 2.5f * std::exp(-t / 0.04f) : 1.0f;
    const float air = breath.BandPass(noise.White()) * (breathy ? 0.16f : 0.06f) * chiff;
    s[i] = (tone * 0.6f + air) * env * note.velocity;
  }
  return s;
}

Samples Bass(float hz, const Note& note) {
  const float held = note.length;
  Samples s(Frames(held + 0.15f));
  Osc osc, osc2;
  OnePole tone;
  tone.Set(900.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The pluck dies away by itself while held, and a quick release multiplies it after that, so a
    // long note fades instead of droning.
    const float env =
        AttackDecay(t, 0.006f, 0.9f) * (t < held ? 1.0f : std::exp(-(t - held) / 0.04f));
    s[i] = tone.LowPass(osc.Sine(hz) + 0.35f * osc2.Tri(hz * 2.0f)) * env * note.velocity;
  }
  Fade(s, 0.0, 0.02);
  return s;
}

Samples Drum(float fromHz, float toHz, float sweep, float decay, float noiseAmount, float noiseHz,
             const Note& note, Noise& noise) {
  // The length follows the decay, not the note: 0.84 s for the kick and 0.63 s for the frame drum.
  // The note's pitch and length are not used here.
  Samples s(Frames(decay * 7.0f));
  Osc osc;
  Svf n;
  n.Set(noiseHz, 0.8f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The pitch drops fast from the strike: the kick starts at 130 Hz and is near 81 Hz after 0.03
    // s, on its way to 52 Hz.
    const float f = toHz + (fromHz - toHz) * std::exp(-t / sweep);
    const float body = osc.Sine(f) * AttackDecay(t, 0.002f, decay);
    const float hit = n.LowPass(noise.White()) * AttackDecay(t, 0.001f, decay * 0.3f) * noiseAmount;
    s[i] = (body + hit) * note.velocity;
  }
  Fade(s, 0.0, 0.02);
  return s;
}

// The caller fixes the length and filter, and only the velocity is taken from the note. That is
// why the shaker can pass zero for pitch and length.
Samples NoiseHit(float hz, float q, float attack, float decay, float seconds, bool highPass,
                 const Note& note, Noise& noise) {
  Samples s(Frames(seconds));
  Svf f;
  f.Set(hz, q);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float x = noise.White();
    const float y = highPass ? f.HighPass(x) : f.BandPass(x);
    s[i] = y * AttackDecay(t, attack, decay) * note.velocity;
  }
  Fade(s, 0.0, 0.01);
  return s;
}

}  // namespace

Samples RenderNote(Instrument instrument, const Note& note, Noise& noise) {
  const float hz = MidiToHz(note.pitch);
  switch (instrument) {
    case Instrument::Harp: return Plucked(hz, note, noise, 0.55f, 3.0f, 1.6f);
    case Instrument::Lute: return Plucked(hz, note, noise, 0.25f, 1.4f, 0.7f);
    case Instrument::MusicBox: {
      static const Partial kTines[] = {
          {1.0f, 1.0f, 1.1f}, {3.0f, 0.18f, 0.25f}, {5.9f, 0.1f, 0.08f}};
      return Struck(hz, Scaled(note, 0.8f), kTines, 3, 1.8f);
    }
    case Instrument::Glocken: {
      static const Partial kBars[] = {
          {1.0f, 1.0f, 1.3f}, {2.76f, 0.35f, 0.45f}, {5.40f, 0.16f, 0.18f}, {8.93f, 0.07f, 0.08f}};
      return Struck(hz, Scaled(note, 0.7f), kBars, 4, 2.4f);
    }
    case Instrument::Celesta: {
      static const Partial kHammered[] = {
          {1.0f, 1.0f, 0.9f}, {2.0f, 0.25f, 0.35f}, {3.01f, 0.12f, 0.2f}, {4.1f, 0.05f, 0.1f}};
      return Struck(hz, Scaled(note, 0.8f), kHammered, 4, 1.6f);
    }
    case Instrument::Pad: return Pad(hz, note);
    case Instrument::Flute: return Wind(hz, note, noise, true);
    case Instrument::Ocarina: return Wind(hz, note, noise, false);
    case Instrument::Bass: return Bass(hz, note);
    case Instrument::Kick: return Drum(130.0f, 52.0f, 0.03f, 0.12f, 0.2f, 800.0f, note, noise);
    case Instrument::FrameDrum:
      return Drum(200.0f, 150.0f, 0.02f, 0.09f, 0.6f, 1800.0f, note, noise);
    case Instrument::Shaker:
      return NoiseHit(6000.0f, 0.7f, 0.006f, 0.03f, 0.15f, true, {0, 0, note.velocity * 0.5f},
                      noise);
    case Instrument::Tambourine: {
      Samples s = NoiseHit(8500.0f, 1.5f, 0.001f, 0.07f, 0.4f, false, note, noise);
      static const Partial kJingles[] = {
          {1.0f, 0.3f, 0.08f}, {1.47f, 0.2f, 0.06f}, {2.09f, 0.15f, 0.05f}};
      Samples j = Struck(4200.0f, note, kJingles, 3, 0.4f);
      MixInto(s, j, 0.0);
      return s;
    }
    case Instrument::Triangle: {
      static const Partial kTriangle[] = {
          {1.0f, 0.6f, 0.9f}, {2.43f, 0.3f, 0.6f}, {3.87f, 0.2f, 0.4f}};
      // The written length is replaced by 1 s, so a triangle rings for 1.85 s however short its
      // note is.
      return Struck(2900.0f, Note{0, 1.0f, note.velocity * 0.6f}, kTriangle, 3, 2.0f);
    }
    case Instrument::Woodblock: {
      static const Partial kBlock[] = {{1.0f, 1.0f, 0.025f}, {2.3f, 0.3f, 0.015f}};
      return Struck(hz, note, kBlock, 2, 0.2f);
    }
  }
  // Reached when no case matches. An instrument added to the enum without a case here would give
  // an empty buffer, not an error.
  return {};
}

}  // namespace SoundGen
