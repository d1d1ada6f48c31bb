// Chimes of reward and warning: points, coins, bonuses, fairies, and the bad news.
// The good ones rise in major steps on bells; the bad ones fall, minor and buzzing.
#include "tools/soundgen/EffectKit.h"

namespace SoundGen {
namespace {

Samples Arpeggio(Instrument instrument, std::initializer_list<float> pitches, double step,
                 float ring, float velocity, Noise& n) {
  Samples s;
  int k = 0;
  for (float p : pitches) {
    Samples note = Play(instrument, p, ring, velocity * (0.85f + 0.15f * (k == 0)), n);
    MixInto(s, note, step * k++);
  }
  return s;
}

Samples Metal(float hz, double seconds, float decay) {
  // A small coin-like disc: clear partials that are not quite harmonic.
  Samples s(Frames(seconds));
  const float ratios[] = {1.0f, 2.32f, 3.94f, 5.8f};
  const float amps[] = {1.0f, 0.45f, 0.25f, 0.1f};
  for (int p = 0; p < 4; ++p) {
    Samples part =
        Tone(seconds, Wave::Sine, Constant(hz * ratios[p]), Strike(0.0005f, decay / (1.0f + p)));
    MixInto(s, part, 0.0, amps[p]);
  }
  Fade(s, 0.0, 0.03);
  return s;
}

Samples Coin(Noise&) {
  Samples s = Metal(1480, 0.35, 0.12f);
  Samples second = Metal(1975, 0.4, 0.16f);
  MixInto(s, second, 0.06, 0.9f);
  return s;
}

Samples Coins(Noise& n) {
  Samples s(Frames(0.8));
  for (int k = 0; k < 11; ++k) {
    // Drawn last-first, in this order, so the coins sound as they always have.
    const float decay = n.Range(0.06f, 0.14f);
    const float hz = n.Range(1300, 2600);
    Samples c = Metal(hz, 0.3, decay);
    const float gain = n.Range(0.3f, 0.7f);
    const float early = n.Uniform();
    const float late = n.Uniform();
    MixInto(s, c, 0.55 * early * std::sqrt(late), gain);
  }
  s.resize(Frames(0.8));
  Fade(s, 0.0, 0.15);
  return s;
}

Samples Scorebrick(Noise& n) {
  Samples s = Arpeggio(Instrument::Celesta, {88, 95}, 0.07, 0.3f, 0.9f, n);
  Samples sparkle = Play(Instrument::Glocken, 100, 0.1f, 0.3f, n);
  MixInto(s, sparkle, 0.12);
  AddReverb(s, 0.5f, 0.5f, 0.2f, 0.3);
  return s;
}

Samples Jewelbrick(Noise& n) {
  // Cut crystal: a quick glittering run of high glockenspiel notes over a ringing fifth.
  Samples s = Arpeggio(Instrument::Glocken, {91, 95, 98, 103, 107}, 0.045, 0.3f, 0.6f, n);
  Samples base = Arpeggio(Instrument::Celesta, {79, 86}, 0.0, 0.6f, 0.5f, n);
  MixInto(s, base, 0.0);
  AddReverb(s, 0.6f, 0.4f, 0.3f, 0.4);
  return s;
}

Samples Score(Noise& n) {
  Samples s = Arpeggio(Instrument::MusicBox, {84, 88, 91}, 0.055, 0.3f, 0.9f, n);
  AddReverb(s, 0.5f, 0.5f, 0.2f, 0.3);
  return s;
}

Samples Good(Noise& n) {
  Samples s = Arpeggio(Instrument::Glocken, {72, 76, 79, 84}, 0.07, 0.6f, 0.8f, n);
  Samples harp = Arpeggio(Instrument::Harp, {60, 64, 67, 72}, 0.07, 0.6f, 0.5f, n);
  MixInto(s, harp, 0.0);
  Samples glint = Play(Instrument::Glocken, 96, 0.2f, 0.35f, n);
  MixInto(s, glint, 0.28);
  AddReverb(s, 0.65f, 0.45f, 0.3f, 0.5);
  return s;
}

Samples Bad(Noise&) {
  // Two falling notes a tritone apart on a wobbling, buzzy reed: clearly not a reward.
  Samples s(Frames(0.75));
  const float notes[2] = {64.0f, 58.0f};
  for (int k = 0; k < 2; ++k) {
    const float hz = MidiToHz(notes[k]);
    Samples reed(Frames(0.35));
    Osc osc, lfo;
    Svf filter;
    filter.Set(1400.0f, 1.2f);
    for (size_t i = 0; i < reed.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float f = hz * (1.0f + 0.025f * lfo.Sine(7.0f)) * (1.0f - 0.04f * t);
      reed[i] = filter.LowPass(osc.Square(f, 0.35f)) * Adsr(t, 0.26f, 0.01f, 0.2f, 0.7f, 0.08f);
    }
    MixInto(s, reed, 0.2 * k);
  }
  s.resize(Frames(0.75));
  AddReverb(s, 0.4f, 0.6f, 0.15f, 0.2);
  return s;
}

Samples Cbkey0(Noise& n) {
  Samples s = Play(Instrument::Glocken, 86, 0.4f, 0.9f, n);
  Samples fifth = Play(Instrument::Celesta, 93, 0.4f, 0.4f, n);
  MixInto(s, fifth, 0.03);
  AddReverb(s, 0.6f, 0.4f, 0.3f, 0.5);
  return s;
}

Samples Cbkey1(Noise& n) {
  // The chain ball whole again: a rising whoosh under a bright chord.
  Samples whoosh = Hiss(1.0, n, Band::Band, Glide(500, 4000, 0.9f), 3.0f, Swell(0.3f, 0.4f, 0.3f));
  Samples chord = Arpeggio(Instrument::Glocken, {74, 78, 81, 86}, 0.05, 0.8f, 0.7f, n);
  Samples pad = Play(Instrument::Pad, 62, 0.5f, 0.6f, n);
  Gain(whoosh, 0.6f);
  Samples s = Sum({&whoosh});
  MixInto(s, chord, 0.35);
  MixInto(s, pad, 0.2, 0.6f);
  AddReverb(s, 0.7f, 0.4f, 0.3f, 0.6);
  return s;
}

Samples Wacky(Noise&) {
  // A boinging wobble whose swing widens and quickens.
  return Tone(
      0.75, Wave::Tri,
      [](float t) {
        return 500.0f * (1.0f + (0.2f + 0.5f * t) * std::sin(kTwoPi * (6.0f * t + 8.0f * t * t)));
      },
      Swell(0.02f, 0.55f, 0.15f));
}

Samples Magnetic(Noise& n) {
  // An electric hum that swells and rises, with a throbbing pulse.
  Samples hum(Frames(0.9));
  Osc carrier, mod, pulse;
  for (size_t i = 0; i < hum.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f = 110.0f + 90.0f * t;
    const float fm = carrier.Sine(f + 2.0f * f * mod.Sine(f * 2.0f));
    hum[i] = fm * (0.65f + 0.35f * pulse.Sine(14.0f)) * Adsr(t, 0.65f, 0.12f, 1.0f, 1.0f, 0.2f);
  }
  Samples zap = Hiss(0.9, n, Band::Band, Glide(1500, 3000, 0.8f), 8.0f, Swell(0.15f, 0.5f, 0.2f));
  Gain(zap, 0.4f);
  return Sum({&hum, &zap});
}

Samples Scroll(Noise& n) {
  // Parchment unrolled, then a short rising chime.
  Samples paper(Frames(0.3));
  for (int g = 0; g < 14; ++g) {
    Samples grain =
        Hiss(0.03, n, Band::Band, Constant(n.Range(3000, 6000)), 1.0f, Strike(0.003f, 0.01f));
    // The gain is drawn before the place so the parchment sounds as it always has.
    const float gain = n.Range(0.2f, 0.5f);
    MixInto(paper, grain, 0.25 * n.Uniform(), gain);
  }
  Samples chime = Arpeggio(Instrument::Glocken, {79, 83, 86, 91}, 0.06, 0.5f, 0.7f, n);
  Samples s = paper;
  MixInto(s, chime, 0.12);
  AddReverb(s, 0.6f, 0.45f, 0.3f, 0.4);
  return s;
}

Samples Bonus(Noise& n) {
  Samples s = Arpeggio(Instrument::Celesta, {81, 88}, 0.05, 0.35f, 0.8f, n);
  Samples sparkle = Hiss(0.3, n, Band::Band, Glide(4000, 9000, 0.3f), 6.0f, Strike(0.02f, 0.06f));
  MixInto(s, sparkle, 0.0, 0.3f);
  AddReverb(s, 0.55f, 0.45f, 0.25f, 0.35);
  return s;
}

Samples Twinkles(Noise& n, std::initializer_list<float> pitches, double step, float velocity) {
  Samples s = Arpeggio(Instrument::Glocken, pitches, step, 0.25f, velocity, n);
  Samples dust = Hiss(step * pitches.size() + 0.2, n, Band::Band, Constant(8000), 4.0f,
                      Swell(0.05f, static_cast<float>(step * pitches.size()), 0.15f));
  MixInto(s, dust, 0.0, 0.2f);
  AddReverb(s, 0.7f, 0.4f, 0.35f, 0.5);
  return s;
}

Samples Fairy0(Noise& n) { return Twinkles(n, {84, 86, 88, 91, 93, 96, 98, 100}, 0.05, 0.6f); }
Samples Fairy1(Noise& n) {
  Samples s = Twinkles(n, {96, 91, 93, 88, 91, 84}, 0.07, 0.7f);
  Samples chord = Arpeggio(Instrument::Celesta, {72, 76, 79}, 0.0, 0.7f, 0.5f, n);
  MixInto(s, chord, 0.0, 0.6f);
  return s;
}
Samples Fairy2(Noise& n) { return Twinkles(n, {93, 98, 96, 100}, 0.045, 0.55f); }

Samples Lifelost(Noise& n) {
  // A slow sigh down a minor line on the flute, over a dark pad, left hanging on the fifth:
  // the saddest sound in the game, and nothing like the bright rising bells of a reward.
  Samples s;
  const float line[] = {69, 67, 65, 64};
  const double starts[] = {0.0, 0.28, 0.56, 0.84};
  const float lengths[] = {0.25f, 0.25f, 0.25f, 0.75f};
  for (int k = 0; k < 4; ++k) {
    Samples note = Play(Instrument::Flute, line[k], lengths[k], 0.8f, n);
    MixInto(s, note, starts[k]);
  }
  Samples pad = Play(Instrument::Pad, 57, 1.0f, 0.6f, n);
  Samples third = Play(Instrument::Pad, 60, 1.0f, 0.45f, n);
  MixInto(s, pad, 0.0, 0.5f);
  MixInto(s, third, 0.0, 0.4f);
  Samples plunk = Play(Instrument::Lute, 45, 0.8f, 0.8f, n);
  MixInto(s, plunk, 0.84, 0.6f);
  AddReverb(s, 0.7f, 0.5f, 0.3f, 0.7);
  return s;
}

Samples SpeedSweep(float from, float to, double seconds) {
  Samples sweep =
      Tone(seconds, Wave::Square, Glide(from, to, static_cast<float>(seconds) * 0.8f),
           Swell(0.01f, static_cast<float>(seconds) * 0.7f, static_cast<float>(seconds) * 0.25f));
  OnePole soft;
  soft.Set(2500.0f);
  for (float& v : sweep) v = soft.LowPass(v);
  Samples echo = sweep;
  MixInto(sweep, echo, 0.08, 0.35f);
  return sweep;
}

Samples Spdup(Noise&) { return SpeedSweep(300, 1300, 0.42); }
Samples Spddown(Noise&) { return SpeedSweep(1300, 260, 0.5); }

}  // namespace

std::vector<EffectRecipe> ChimeRecipes() {
  return {
      {"scorebrick", Scorebrick, 0.9f},
      {"jewelbrick", Jewelbrick, 0.9f},
      {"coin", Coin, 1.0f},
      {"coins", Coins, 0.9f},
      {"score", Score, 0.9f},
      {"good", Good, 1.0f},
      {"bad", Bad, 0.9f},
      {"cbkey0", Cbkey0, 0.9f},
      {"cbkey1", Cbkey1, 1.0f},
      {"wacky", Wacky, 0.8f},
      {"magnetic", Magnetic, 0.8f},
      {"scroll", Scroll, 0.9f},
      {"bonus", Bonus, 0.8f},
      {"fairy0", Fairy0, 0.8f},
      {"fairy1", Fairy1, 0.9f},
      {"fairy2", Fairy2, 0.8f},
      {"lifelost", Lifelost, 1.0f},
      {"spdup", Spdup, 0.7f},
      {"spddown", Spddown, 0.7f},
  };
}

}  // namespace SoundGen
