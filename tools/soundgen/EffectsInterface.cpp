// The menus' clicks and the two looping effects (the options preview and the bonus-level clock).
#include "tools/soundgen/Composer.h"
#include "tools/soundgen/EffectKit.h"

namespace SoundGen {
namespace {

Samples Button(Noise& n) {
  // A soft wooden press with a faint pitched top, so it reads as "chosen", not as a hit.
  Samples tick = Hiss(0.04, n, Band::Band, Constant(2400), 2.0f, Strike(0.0004f, 0.006f));
  Samples wood = Tone(0.1, Wave::Sine, Glide(900, 760, 0.03f), Strike(0.001f, 0.02f));
  Samples top = Tone(0.12, Wave::Sine, Constant(1760), Strike(0.002f, 0.03f));
  Gain(tick, 1.5f);
  Gain(top, 0.25f);
  return Sum({&tick, &wood, &top});
}

Samples Key(Noise& n) {
  // One typed letter: a tiny tap with a hint of wood under it, quiet enough to repeat quickly.
  Samples tap = Hiss(0.05, n, Band::Band, Constant(3200), 1.5f, Strike(0.0003f, 0.005f));
  Samples body = Tone(0.05, Wave::Sine, Glide(1400, 1100, 0.02f), Strike(0.0005f, 0.008f));
  Gain(body, 0.4f);
  return Sum({&tap, &body});
}

Samples Radio(float from, float to) {
  Samples a = Tone(0.06, Wave::Sine, Constant(from), Strike(0.002f, 0.02f));
  Samples b = Tone(0.12, Wave::Sine, Constant(to), Strike(0.002f, 0.04f));
  Samples click = Tone(0.01, Wave::Tri, Constant(3000), Strike(0.0003f, 0.002f));
  Samples s = Sum({&click, &a});
  MixInto(s, b, 0.055);
  return s;
}

Samples Radioon(Noise&) { return Radio(880, 1320); }
Samples Radiooff(Noise&) { return Radio(1320, 880); }

Samples Mono(const Stereo& s) {
  Samples m(s.left.size());
  for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (s.left[i] + s.right[i]);
  return m;
}

Samples Sfxvol(Noise&) {
  // The options dialog's preview, heard while the slider moves: a music-box figure that loops.
  Composer c(110.0f, 4, 7, kMajor, 45);
  c.Chords(0, "1 4");
  Part box{Instrument::MusicBox, 1.0f, 0.0f, 0.3f, 6};
  c.Arpeggio(box, 0, 2, "0 2 4 2 3 2 4 2", 0.5f, 0.7f);
  Part harp{Instrument::Harp, 0.6f, 0.0f, 0.3f, 4};
  c.Arpeggio(harp, 0, 2, "0 . . . 2 . . .", 0.5f, 0.6f);
  return Mono(c.Render(2, true, 0.7f));
}

Samples Bonuslevel(Noise&) {
  // The bonus level's clock under the map music: tick-tock with a glint at each bar.
  Composer c(120.0f, 4, 0, kMajor, 52);
  Part tick{Instrument::Woodblock, 1.0f, 0.0f, 0.15f, 7};
  Part tock{Instrument::Woodblock, 0.9f, 0.0f, 0.15f, 6};
  c.Beat(tick, 0, 2, "x . . . x . . .", 0.5f, 0.7f);
  c.Beat(tock, 0, 2, ". . x . . . x .", 0.5f, 0.7f);
  Part shaker{Instrument::Shaker, 0.5f, 0.0f, 0.1f, 5};
  c.Beat(shaker, 0, 2, ". o . o . o . o", 0.5f, 0.4f);
  Part glint{Instrument::Triangle, 0.35f, 0.0f, 0.4f, 5};
  c.Beat(glint, 0, 2, "x . . . . . . .", 0.5f, 0.5f);
  return Mono(c.Render(2, true, 0.6f));
}

}  // namespace

std::vector<EffectRecipe> InterfaceRecipes() {
  return {
      {"button", Button, 0.8f},       {"key", Key, 0.7f},
      {"radioon", Radioon, 0.7f},     {"radiooff", Radiooff, 0.7f},
      {"sfxvol", Sfxvol, 0.9f, true}, {"bonuslevel", Bonuslevel, 0.6f, true},
  };
}

}  // namespace SoundGen
