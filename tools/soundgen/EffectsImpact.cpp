// Knocks, breaks, splashes and puffs: what the balls and bonus holders do to the world.
#include "tools/soundgen/EffectKit.h"

namespace SoundGen {
namespace {

// Four layers share one start: a burst of high noise, a noise ring around 2600 Hz and two falling
// sines. The sines differ in starting pitch, 1250 and 420 Hz, so the knock has both an edge and
// some weight. The click and the ring take the same n, so their order is part of the sound.
Samples Hit(Noise& n) {
  Samples click = Hiss(0.03, n, Band::High, Constant(4000), 0.7f, Strike(0.0003f, 0.003f));
  Samples ring = Hiss(0.12, n, Band::Band, Constant(2600), 4.0f, Strike(0.0005f, 0.018f));
  Samples tone = Tone(0.12, Wave::Sine, Glide(1250, 980, 0.05f), Strike(0.0008f, 0.025f));
  Samples body = Tone(0.12, Wave::Sine, Glide(420, 300, 0.04f), Strike(0.001f, 0.03f));
  Gain(ring, 2.0f);
  Gain(tone, 0.35f);
  Gain(body, 0.5f);
  return Sum({&click, &ring, &tone, &body});
}

Samples Crack(Noise& n) {
  Samples snap = Hiss(0.05, n, Band::High, Constant(2500), 0.8f, Strike(0.0003f, 0.008f));
  Samples grit = Crackle(0.22, 14, 1500, 5000, n);
  Samples thud = Tone(0.2, Wave::Sine, Glide(220, 120, 0.1f), Strike(0.001f, 0.05f));
  Samples rumble = Hiss(0.25, n, Band::Low, Constant(700), 0.7f, Strike(0.002f, 0.06f));
  Gain(grit, 0.8f);
  Gain(thud, 0.6f);
  Gain(rumble, 0.8f);
  return Sum({&snap, &grit, &thud, &rumble});
}

// Unlike the knocks, this has no tone or single onset; the shape comes from where the 70 grains
// fall and how loud each one is.
Samples Leaves(Noise& n) {
  // Many soft grains of high noise, thick in the middle: a bush shaken once.
  Samples s(Frames(0.55));
  for (int g = 0; g < 70; ++g) {
    // One draw per statement, in this order, so the bush sounds as it always has.
    const float place = n.Uniform();
    const float spread = n.Uniform();
    // The smoothed place puts a grain on the 0.45 s span and spread pulls it earlier by up to 40
    // percent. With both draws at 0.5 the start is 0.45 * 0.5 * 0.8 = 0.18 s. Starts stay below
    // 0.45 s and grains last at most 0.09 s, so they end inside the 0.55 s buffer.
    const float at = 0.45f * SmoothStep(place * 0.9f + 0.05f) * (0.6f + 0.4f * spread);
    const float hz = n.Range(2500, 7000);
    const float length = n.Uniform();
    Samples grain =
        Hiss(0.04 + 0.05 * length, n, Band::Band, Constant(hz), 1.2f, Strike(0.004f, 0.012f));
    MixInto(s, grain, at, n.Range(0.2f, 0.7f));
  }
  // The length is pinned before the fade, so the fade shapes the ending that is really kept.
  s.resize(Frames(0.55));
  Fade(s, 0.01, 0.08);
  return s;
}

// The pieces of something broken: short notes at random pitches, most of them early.
struct Pieces {
  // Jar and Glass fill this struct by position, so a reordered field would silently take another
  // one's value.
  Instrument instrument;
  float lowPitch, highPitch, seconds, lowVelocity, highVelocity;
  double first, spread;  // seconds: the earliest piece, and how far the rest may fall behind
};

// Adds the pieces to a buffer the caller has already sized. The draws for one piece come before
// those for the next, so changing count also shifts the randomness of whatever the caller makes
// from n afterwards, such as the grit in Jar.
void Scatter(Samples& into, int count, const Pieces& pieces, Noise& n) {
  for (int k = 0; k < count; ++k) {
    // The velocity is drawn before the pitch so the pieces sound as they always have.
    const float velocity = n.Range(pieces.lowVelocity, pieces.highVelocity);
    const float pitch = n.Range(pieces.lowPitch, pieces.highPitch);
    Samples piece = Play(pieces.instrument, pitch, pieces.seconds, velocity, n);
    const float early = n.Uniform();
    const float late = n.Uniform();
    // Multiplying two draws crowds the pieces towards the start: 0.5 and 0.5 give 0.25, not 0.5.
    // For Jar that is 0.03 + 0.3 * 0.25 = 0.105 s, and no piece starts later than 0.33 s.
    MixInto(into, piece, pieces.first + pieces.spread * early * late);
  }
}

Samples Jar(Noise& n) {
  Samples clunk = Tone(0.2, Wave::Sine, Glide(520, 360, 0.05f), Strike(0.001f, 0.04f));
  Samples body = Hiss(0.2, n, Band::Band, Constant(900), 2.0f, Strike(0.001f, 0.03f));
  Samples shards(Frames(0.45));
  Scatter(shards, 9, {Instrument::Woodblock, 84, 96, 0.05f, 0.3f, 0.7f, 0.03, 0.3}, n);
  Samples grit = Crackle(0.4, 10, 2500, 6000, n);
  Gain(body, 2.0f);
  Gain(shards, 0.6f);
  Gain(grit, 0.5f);
  return Sum({&clunk, &body, &shards, &grit});
}

Samples Glass(Noise& n) {
  Samples crash = Hiss(0.3, n, Band::High, Constant(3500), 0.7f, Strike(0.0005f, 0.05f));
  Samples tinkles(Frames(0.9));
  Scatter(tinkles, 14, {Instrument::Glocken, 91, 103, 0.1f, 0.2f, 0.6f, 0.01, 0.5}, n);
  // Late pieces may still be ringing at 0.9 s. The resize holds the length there, and the long
  // fade after it lets them die away instead of stopping short.
  tinkles.resize(Frames(0.9));
  Fade(tinkles, 0.0, 0.3);
  Gain(crash, 0.7f);
  Samples s = Sum({&crash, &tinkles});
  // The reverb goes on after the sum, so the crash and the tinkles sound in the same room.
  AddReverb(s, 0.5f, 0.5f, 0.25f, 0.3);
  return s;
}

// The blast dulls as it fades: the low band closes from 3000 to 150 Hz while the sine under it
// sinks from 95 to 38 Hz. The short crack gives the onset its edge, and the debris is kept low so
// it trails behind.
Samples Bombmush(Noise& n) {
  Samples boom = Hiss(1.1, n, Band::Low, Glide(3000, 150, 0.5f), 0.8f, Strike(0.002f, 0.25f));
  Samples sub = Tone(1.0, Wave::Sine, Glide(95, 38, 0.5f), Strike(0.004f, 0.3f));
  Samples crack = Hiss(0.2, n, Band::High, Constant(1800), 0.7f, Strike(0.0005f, 0.02f));
  Samples debris = Crackle(0.8, 18, 800, 3000, n);
  Gain(boom, 1.6f);
  Gain(sub, 0.8f);
  Gain(debris, 0.3f);
  Samples s = Sum({&boom, &sub, &crack, &debris});
  AddReverb(s, 0.6f, 0.6f, 0.3f, 0.5);
  return s;
}

// The bloop starts at 260 + 90 = 350 Hz and its centre sinks to about 181 Hz by 0.35 s. The sine
// term swings it 40 Hz either way about 9.5 times a second, which is the wobble.
Samples Stickymush(Noise& n) {
  // A gooey splat: a wobbling low bloop with a wet noise smear.
  Samples bloop = Tone(
      0.35, Wave::Sine,
      [](float t) { return 260.0f * std::exp(-t * 3.0f) + 90.0f + 40.0f * std::sin(t * 60.0f); },
      Strike(0.003f, 0.1f));
  Samples smear = Hiss(0.3, n, Band::Low, Glide(1400, 300, 0.2f), 2.5f, Strike(0.002f, 0.06f));
  Gain(smear, 1.5f);
  return Sum({&bloop, &smear});
}

Samples Stickystick(Noise& n) {
  // A suction "thwop": a quick upward blip through a closing mouth.
  Samples blip = Tone(0.16, Wave::Tri, Glide(280, 620, 0.06f), Strike(0.002f, 0.04f));
  Samples pop = Hiss(0.05, n, Band::Band, Constant(1200), 2.0f, Strike(0.0005f, 0.008f));
  return Sum({&blip, &pop});
}

Samples Chainpot(Noise& n) {
  // Iron: an inharmonic clank, then the rattle of a chain settling.
  Samples clank(Frames(0.9));
  // The ratios are not whole numbers, so the partials do not fuse into one musical note and the
  // result reads as metal. The loop below runs to 5 and must match this count.
  const float ratios[] = {1.0f, 1.59f, 2.14f, 2.9f, 3.47f};
  for (int p = 0; p < 5; ++p) {
    // Higher partials are shorter and quieter. The first is 420 Hz with a decay of 0.25 s at full
    // gain; the last is about 1457 Hz with 0.074 s at a gain of 0.2.
    Samples part = Tone(0.9, Wave::Sine, Constant(420.0f * ratios[p]),
                        Strike(0.0008f, 0.25f / (1 + p * 0.6f)));
    MixInto(clank, part, 0.0, 1.0f / (1 + p));
  }
  Samples links(Frames(0.9));
  for (int k = 0; k < 12; ++k) {
    // The square root pushes the links late, the opposite of Scatter: a draw of 0.25 becomes 0.5
    // and lands at 0.38 s. The last possible start is 0.68 s, so a link of 0.08 s still fits in
    // the buffer.
    const float at = 0.08f + 0.6f * std::sqrt(n.Uniform());
    Samples link = Tone(0.08, Wave::Sine, Constant(n.Range(2200, 3800)), Strike(0.0005f, 0.012f));
    MixInto(links, link, at, n.Range(0.2f, 0.45f));
  }
  links.resize(Frames(0.9));
  Samples thump = Hiss(0.2, n, Band::Low, Constant(500), 0.7f, Strike(0.001f, 0.04f));
  return Sum({&clank, &links, &thump});
}

// A rising sine chirp that uses no noise, so adding or removing one does not shift the random
// sequence. The glide takes 70 percent of the length, leaving the end on the final pitch: 700 Hz
// with a rise of 2.2 reaches 1540 Hz after 0.049 s of 0.07 s.
Samples Drop(float hz, float rise, float seconds) {
  return Tone(seconds, Wave::Sine, Glide(hz, hz * rise, static_cast<float>(seconds) * 0.7f),
              Strike(0.001f, static_cast<float>(seconds) * 0.25f));
}

Samples Watersmall(Noise& n) {
  Samples plip = Drop(700, 2.2f, 0.07);
  Samples spray = Hiss(0.2, n, Band::High, Constant(3000), 0.7f, Strike(0.002f, 0.03f));
  Samples bubble = Drop(1100, 1.6f, 0.05);
  Gain(spray, 0.4f);
  // The bubble comes in just as the plip is ending. It must be mixed before the sum, which reads
  // plip as it stands then.
  MixInto(plip, bubble, 0.06, 0.5f);
  return Sum({&plip, &spray});
}

// A larger size lowers the pitches, lengthens the envelopes and adds bubbles. At size 2 the wash
// falls from 1250 to 450 Hz over 0.6 s, where size 1 falls from 2500 to 900 Hz over 0.3 s. Size
// must be above zero, as it is a divisor and goes under a square root.
Samples Splash(Noise& n, double seconds, float size) {
  Samples wash = Hiss(seconds, n, Band::Band, Glide(2500 / size, 900 / size, 0.3f * size), 0.9f,
                      Strike(0.004f, 0.09f * size));
  Samples spray = Hiss(seconds, n, Band::High, Constant(4000), 0.6f, Strike(0.003f, 0.05f * size));
  Samples plunge =
      Tone(0.3, Wave::Sine, Glide(320 / size, 120 / size, 0.2f), Strike(0.002f, 0.06f * size));
  Gain(wash, 1.8f);
  Gain(spray, 0.5f);
  Samples s = Sum({&wash, &spray, &plunge});
  // The fraction is dropped: size 1 gives 6 bubbles, size 2 gives 12, and a size under one sixth
  // gives none.
  const int bubbles = static_cast<int>(6 * size);
  for (int b = 0; b < bubbles; ++b) {
    // Drawn last-first, in this order, so the splashes sound as they always have.
    const float length = n.Uniform();
    const float hz = n.Range(500, 1400);
    // Bubbles deepen more slowly with size than the wash does: at size 2, 1000 Hz becomes about
    // 707 Hz rather than 500 Hz.
    Samples bubble = Drop(hz / std::sqrt(size), 1.8f, 0.04 + 0.03 * length);
    const float gain = n.Range(0.1f, 0.3f);
    const float at = n.Uniform();
    MixInto(s, bubble, 0.05 + seconds * 0.6 * at, gain);
  }
  // The plunge lasts 0.3 s whatever was asked for, so the result is set to the requested length
  // here.
  s.resize(Frames(seconds));
  return s;
}

Samples Water(Noise& n) { return Splash(n, 0.5, 1.0f); }

Samples Waterhuge(Noise& n) {
  Samples s = Splash(n, 1.3, 2.0f);
  AddReverb(s, 0.5f, 0.6f, 0.2f, 0.3);
  return s;
}

Samples Wall(Noise& n) {
  // Wood of the frame: a dull, short knock.
  Samples knock = Tone(0.12, Wave::Sine, Glide(330, 240, 0.03f), Strike(0.0008f, 0.025f));
  Samples tap = Hiss(0.05, n, Band::Band, Constant(1800), 2.0f, Strike(0.0003f, 0.005f));
  Gain(tap, 1.2f);
  return Sum({&knock, &tap});
}

// The pitch snaps down from 440 towards 300 Hz and is already near 352 Hz after 0.025 s. That
// quick drop makes the spring; a slower one would be heard as a slide.
Samples Bat(Noise& n) {
  // Ball on the bat: a round, springy boink.
  Samples boink = Tone(
      0.18, Wave::Sine, [](float t) { return 300.0f + 140.0f * std::exp(-t * 40.0f); },
      Strike(0.001f, 0.045f));
  Samples overtone = Tone(0.1, Wave::Sine, Glide(900, 760, 0.05f), Strike(0.0008f, 0.015f));
  Samples tap = Hiss(0.03, n, Band::Band, Constant(2500), 1.5f, Strike(0.0003f, 0.003f));
  Gain(overtone, 0.3f);
  Gain(tap, 0.6f);
  return Sum({&boink, &overtone, &tap});
}

Samples Batkick(Noise& n) {
  // A hard kick off the bat: thump, slap and a quick upward whip.
  Samples thump = Tone(0.2, Wave::Sine, Glide(180, 70, 0.08f), Strike(0.001f, 0.05f));
  Samples slap = Hiss(0.08, n, Band::Band, Constant(1500), 1.2f, Strike(0.0004f, 0.012f));
  Samples whip = Hiss(0.25, n, Band::Band, Glide(900, 5000, 0.2f), 3.0f, Swell(0.04f, 0.05f, 0.1f));
  Gain(slap, 1.5f);
  Gain(whip, 1.5f);
  return Sum({&thump, &slap, &whip});
}

Samples Switch(Noise& n) {
  // Click-clack of a lever, with a small metal ring.
  Samples a = Hiss(0.03, n, Band::Band, Constant(3200), 3.0f, Strike(0.0003f, 0.004f));
  Samples b = Hiss(0.03, n, Band::Band, Constant(2200), 3.0f, Strike(0.0003f, 0.005f));
  Samples ring = Tone(0.3, Wave::Sine, Constant(1870), Strike(0.001f, 0.06f));
  Gain(a, 2.0f);
  Gain(b, 2.0f);
  Gain(ring, 0.15f);
  Samples s = Sum({&a, &ring});
  // The clack is left out of the sum and added at 0.07 s. The click lasts 0.03 s, so a gap of 0.04
  // s keeps the two apart, with the ring sounding across it.
  MixInto(s, b, 0.07);
  return s;
}

Samples Frogspit(Noise& n) {
  Samples ptoo = Voice(0.14, Glide(300, 180, 0.1f), 'u', 'o', Strike(0.004f, 0.04f), 0.0f, n);
  Samples spray = Hiss(0.2, n, Band::Band, Glide(1500, 3500, 0.1f), 1.0f, Strike(0.01f, 0.04f));
  Samples pop = Tone(0.06, Wave::Sine, Glide(600, 1200, 0.03f), Strike(0.0005f, 0.01f));
  Gain(spray, 0.7f);
  Samples s = Sum({&pop, &ptoo});
  // The spray starts 0.02 s late, so the pop and the voice are heard first and the spray seems to
  // follow from them.
  MixInto(s, spray, 0.02);
  return s;
}

// One frequency steers both layers, and both sink for the whole length. With 1800 Hz the low band
// closes to 540 Hz while the airy band moves from 3600 to 1440 Hz.
Samples Puff(Noise& n, double seconds, float hz) {
  Samples puff = Hiss(seconds, n, Band::Low, Glide(hz, hz * 0.3f, static_cast<float>(seconds)),
                      0.8f, Strike(0.01f, static_cast<float>(seconds) * 0.25f));
  Samples air = Hiss(seconds, n, Band::Band, Glide(hz * 2, hz * 0.8f, static_cast<float>(seconds)),
                     1.0f, Strike(0.015f, static_cast<float>(seconds) * 0.2f));
  Gain(air, 0.5f);
  return Sum({&puff, &air});
}

Samples Poff5(Noise& n) { return Puff(n, 0.4, 1800); }

// The roar's band climbs from 400 Hz to 2200 Hz in the first quarter second and then stays there,
// whatever the length. The later envelope times scale with seconds instead, so a longer fire holds
// its open roar for longer.
Samples Fire(Noise& n, double seconds, float crackles) {
  // Ignition: a roaring breath that opens, with crackles of burning wood.
  Samples roar = Hiss(
      seconds, n, Band::Band, [](float t) { return 400.0f + 1800.0f * std::min(t * 4.0f, 1.0f); },
      0.7f, Swell(0.06f, static_cast<float>(seconds) * 0.3f, static_cast<float>(seconds) * 0.5f));
  Samples low =
      Hiss(seconds, n, Band::Low, Constant(250), 0.8f,
           Swell(0.03f, static_cast<float>(seconds) * 0.2f, static_cast<float>(seconds) * 0.5f));
  // The crackles get 90 percent of the length, so the fire ends on its breath. The count arrives
  // as a float and loses any fraction.
  Samples snaps = Crackle(seconds * 0.9, static_cast<int>(crackles), 2000, 6000, n);
  Gain(low, 1.2f);
  Gain(snaps, 0.7f);
  return Sum({&roar, &low, &snaps});
}

Samples Fire0(Noise& n) {
  Samples s = Fire(n, 0.6, 8);
  Samples glow = Tone(0.6, Wave::Sine, Glide(220, 440, 0.4f), Swell(0.1f, 0.2f, 0.25f));
  MixInto(s, glow, 0.0, 0.25f);
  return s;
}

Samples Fire1(Noise& n) { return Fire(n, 0.8, 22); }

}  // namespace

// The functions above are private to this file, so this table is how other code reaches them. None
// of the entries gives the fourth value that the interface table sets to true for its looping
// effects.
std::vector<EffectRecipe> ImpactRecipes() {
  return {
      {"hit", Hit, 1.0f},
      {"crack", Crack, 1.0f},
      {"leaves", Leaves, 0.8f},
      {"jar", Jar, 1.0f},
      {"glass", Glass, 0.9f},
      {"bombmush", Bombmush, 1.1f},
      {"stickymush", Stickymush, 0.9f},
      {"stickystick", Stickystick, 0.8f},
      {"chainpot", Chainpot, 0.9f},
      {"watersmall", Watersmall, 1.0f},
      {"water", Water, 1.0f},
      {"waterhuge", Waterhuge, 1.1f},
      {"wall", Wall, 1.0f},
      {"bat", Bat, 1.0f},
      {"batkick", Batkick, 1.0f},
      {"switch", Switch, 0.8f},
      {"frogspit", Frogspit, 0.9f},
      {"poff5", Poff5, 0.9f},
      {"fire0", Fire0, 0.8f},
      {"fire1", Fire1, 0.8f},
  };
}

}  // namespace SoundGen
