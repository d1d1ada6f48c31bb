// Voices and magic of the creatures: trolls, goblins, owls, witches and frogs.
#include "tools/soundgen/EffectKit.h"

namespace SoundGen {
namespace {

// The pitch sinks from 95 Hz to about 79 Hz with a wobble of 8 Hz either way. The swell is over at
// 0.48 s, inside the 0.55 s buffer, so the end is not chopped.
Samples Troll(Noise& n) {
  // A deep, rough "hurgh" that sags at the end.
  Samples grunt = Voice(
      0.55, [](float t) { return 95.0f - 30.0f * t + 8.0f * std::sin(t * 18.0f); }, 'o', 'u',
      Swell(0.05f, 0.3f, 0.18f), 0.9f, n);
  // Rendered after the voice because both draw from the same generator; swapping the two would
  // change how each sounds.
  Samples breath = Hiss(0.55, n, Band::Band, Constant(600), 1.2f, Swell(0.03f, 0.25f, 0.2f));
  Gain(breath, 0.25f);
  return Sum({&grunt, &breath});
}

Samples Goblin(Noise& n) {
  // Two quick, nasal yelps: "eh-yah".
  Samples first =
      Voice(0.16, Glide(260, 330, 0.1f), 'e', 'a', Swell(0.015f, 0.09f, 0.05f), 0.5f, n);
  Samples second = Voice(
      0.26, [](float t) { return 360.0f - 220.0f * t; }, 'a', 'o', Swell(0.015f, 0.15f, 0.08f),
      0.6f, n);
  Samples s = first;
  // The first yelp fills 0.16 s, so starting at 0.17 leaves a short gap between the syllables.
  // Mixing extends the buffer to 0.43 s.
  MixInto(s, second, 0.17);
  return s;
}

Samples Owlhurt(Noise& n) {
  // An owl's startled screech, breaking downward.
  Samples screech = Voice(
      0.45, [](float t) { return 900.0f - 700.0f * t + 40.0f * std::sin(t * 70.0f); }, 'i', 'o',
      Swell(0.01f, 0.25f, 0.15f), 0.35f, n);
  Samples ruffle = Hiss(0.45, n, Band::Band, Constant(3000), 0.8f, Strike(0.01f, 0.1f));
  Gain(ruffle, 0.2f);
  return Sum({&screech, &ruffle});
}

Samples Hoot(float hz, double seconds) {
  return Tone(
      seconds, Wave::Sine,
      [=](float t) {
        // Half a sine arch lifts the pitch by 6 percent in mid-note and brings it back: 440 Hz
        // goes to about 466 and returns.
        return hz *
               (1.0f + 0.06f * std::sin(std::min(t / static_cast<float>(seconds), 1.0f) * kPi));
      },
      Swell(0.05f, static_cast<float>(seconds) * 0.5f, static_cast<float>(seconds) * 0.35f));
}

Samples Owl(Noise& n) {
  // A friendly "hoo-hoo" with a breath of air in it.
  Samples s = Hoot(440, 0.3);
  Samples second = Hoot(392, 0.45);
  MixInto(s, second, 0.38);
  // The noise is centred on the pitch of the first hoot, so it sounds like breath in the same
  // note, and it spans both hoots.
  Samples air = Hiss(0.85, n, Band::Band, Constant(440), 3.0f, Swell(0.05f, 0.6f, 0.2f));
  MixInto(s, air, 0.0, 0.12f);
  AddReverb(s, 0.6f, 0.5f, 0.3f, 0.5);
  return s;
}

Samples Witchlaugh(Noise& n) {
  // "Hee-hee-hee-heh": a cackle of six syllables falling in pitch, each with a vibrato.
  Samples s(Frames(1.3));
  for (int k = 0; k < 6; ++k) {
    // Syllables start 0.18 s apart and last 0.16 s, with bases from 620 Hz down to 395 Hz. Each
    // also drops about 48 Hz within itself.
    const float base = 620.0f - 45.0f * k;
    Samples syllable = Voice(
        0.16, [=](float t) { return base * (1.0f + 0.05f * std::sin(t * 60.0f)) - 300.0f * t; },
        k < 4 ? 'i' : 'e', 'e', Swell(0.012f, 0.09f, 0.05f), 0.2f, n);
    Samples h = Hiss(0.04, n, Band::High, Constant(2500), 0.7f, Strike(0.005f, 0.015f));
    // The "h" is placed 10 ms ahead of its vowel so that the breath leads into it.
    MixInto(s, h, 0.05 + 0.18 * k, 0.3f);
    MixInto(s, syllable, 0.06 + 0.18 * k);
  }
  s.resize(Frames(1.3));
  AddReverb(s, 0.55f, 0.5f, 0.25f, 0.5);
  return s;
}

Samples Witchfly(Noise& n) {
  // A broom's swoosh passing by, the wind swirling up and down.
  Samples wind = Hiss(
      1.4, n, Band::Band, [](float t) { return 700.0f + 1800.0f * std::sin(t * kPi / 1.4f); }, 2.0f,
      Swell(0.3f, 0.6f, 0.45f));
  Samples swirl = Hiss(
      1.4, n, Band::Band, [](float t) { return 1500.0f + 900.0f * std::sin(t * 14.0f); }, 5.0f,
      Swell(0.4f, 0.4f, 0.5f));
  Gain(swirl, 0.5f);
  return Sum({&wind, &swirl});
}

Samples Sparkle(Noise& n, double seconds, float lowPitch, float highPitch, int count, bool rising) {
  Samples s(Frames(seconds + 0.6));
  for (int k = 0; k < count; ++k) {
    // This stays below 1, so a rising run stops short of the top: from 84 to 100 with 8 notes, the
    // last is centred on 98.
    const float u = static_cast<float>(k) / count;
    const float pitch = rising ? lowPitch + (highPitch - lowPitch) * u + n.Range(-1.5f, 1.5f)
                               : n.Range(lowPitch, highPitch);
    // The strength is drawn before the note renders, since arguments are evaluated first. The
    // place is drawn afterwards, and only when not rising, so the two modes use the generator
    // differently.
    Samples twinkle = Play(Instrument::Glocken, pitch, 0.1f, n.Range(0.35f, 0.8f), n);
    MixInto(s, twinkle, seconds * (rising ? u : n.Uniform()));
  }
  return s;
}

Samples Witchsparkup(Noise& n) {
  // The glide is exponential, so it climbs evenly to the ear: about 735 Hz halfway, 1800 Hz at 0.5
  // s, then held while the swell fades.
  Samples rise = Tone(0.6, Wave::Tri, Glide(300, 1800, 0.5f), Swell(0.05f, 0.35f, 0.2f));
  Samples fizz = Hiss(0.6, n, Band::Band, Glide(1500, 7000, 0.5f), 4.0f, Swell(0.05f, 0.35f, 0.2f));
  Samples glints = Sparkle(n, 0.5, 84, 100, 8, true);
  Gain(rise, 0.3f);
  Gain(fizz, 0.8f);
  Gain(glints, 0.4f);
  Samples s = Sum({&rise, &fizz, &glints});
  AddReverb(s, 0.5f, 0.5f, 0.25f, 0.4);
  return s;
}

Samples Witchsparkpoff(Noise& n) {
  Samples poff = Hiss(0.4, n, Band::Low, Glide(2500, 400, 0.3f), 0.8f, Strike(0.004f, 0.08f));
  Samples pop = Tone(0.1, Wave::Sine, Glide(900, 300, 0.05f), Strike(0.001f, 0.02f));
  Samples glints = Sparkle(n, 0.2, 88, 100, 6, false);
  Gain(poff, 1.5f);
  Gain(glints, 0.3f);
  // The parts differ in length: the pop lasts 0.1 s and the glints at least 0.8 s, so the glints
  // set the length before the reverb tail.
  Samples s = Sum({&poff, &pop, &glints});
  AddReverb(s, 0.5f, 0.5f, 0.2f, 0.3);
  return s;
}

Samples Frogteleport(Noise& n) {
  // "Bwoo-ip": a warbling dive and rise, blurred by a shimmer.
  Samples warp = Tone(
      0.55, Wave::Sine,
      [](float t) {
        // Both branches meet at 250 Hz when t is 0.25, so the turn has no jump. The rise then
        // reaches about 1400 Hz at the end.
        const float dive =
            t < 0.25f ? 600.0f - 1400.0f * t : 250.0f + 3200.0f * (t - 0.25f) * (t - 0.25f) * 4.0f;
        return dive * (1.0f + 0.08f * std::sin(t * 180.0f));
      },
      Swell(0.02f, 0.4f, 0.12f));
  Samples shimmer =
      Hiss(0.55, n, Band::Band, Glide(1000, 4000, 0.55f), 6.0f, Swell(0.1f, 0.3f, 0.15f));
  Gain(shimmer, 0.6f);
  Samples s = Sum({&warp, &shimmer});
  AddReverb(s, 0.5f, 0.4f, 0.25f, 0.3);
  return s;
}

Samples Weak(Noise& n) {
  // Strength drained out of the ball: a buzzing tone sagging as its filter closes.
  Samples buzz(Frames(0.6));
  Osc osc, wobble;
  Svf filter;
  for (size_t i = 0; i < buzz.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Set on the first sample too, because a fresh filter gives silence until it has coefficients.
    // The cutoff falls from 2700 Hz to about 324 Hz, faster than the pitch, so the tone dulls as
    // it sags.
    if ((i & 15) == 0) filter.Set(2500.0f * std::exp(-t * 5.0f) + 200.0f, 2.0f);
    const float hz = 420.0f * std::exp(-t * 1.8f) * (1.0f + 0.02f * wobble.Sine(9.0f));
    buzz[i] = filter.LowPass(osc.Saw(hz)) * Adsr(t, 0.4f, 0.02f, 1.0f, 1.0f, 0.18f);
  }
  Samples hush = Hiss(0.6, n, Band::Band, Glide(2000, 500, 0.5f), 1.5f, Swell(0.05f, 0.3f, 0.2f));
  Gain(hush, 0.3f);
  return Sum({&buzz, &hush});
}

}  // namespace

// RenderEffect seeds the noise from the name, so renaming an entry changes how its random parts
// sound. It also rescales the finished sound by the number here, so gains inside a recipe mainly
// balance its parts. None of these entries is looped, so all get trimmed and faded ends.
std::vector<EffectRecipe> CreatureRecipes() {
  return {
      {"troll", Troll, 1.0f},
      {"goblin", Goblin, 1.0f},
      {"owlhurt", Owlhurt, 1.0f},
      {"owl", Owl, 1.0f},
      {"witchlaugh", Witchlaugh, 1.0f},
      {"witchfly", Witchfly, 1.0f},
      {"witchsparkup", Witchsparkup, 0.9f},
      {"witchsparkpoff", Witchsparkpoff, 0.9f},
      {"frogteleport", Frogteleport, 0.9f},
      {"weak", Weak, 0.9f},
  };
}

}  // namespace SoundGen
