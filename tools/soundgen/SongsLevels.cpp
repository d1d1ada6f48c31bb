// The level tunes: the castle's area cycles the first three, the later areas all five.
#include "tools/soundgen/Songs.h"

namespace SoundGen {
namespace {

// A bright morning in C: flute and harp, then bells take the second strain.
Stereo Ingame0() {
  // The form is A B A B, eight bars each, 32 in all. The chords are laid for the whole tune first,
  // and the melodies then have to follow the same plan: a over strainA at bars 0 and 16, b over
  // strainB at bars 8 and 24.
  Composer c(112.0f, 4, 0, kMajor, 400);
  const char* strainA = "1 5 6 3 | 4 1 4 5";
  const char* strainB = "6 4 1 5 | 6 4 2 5";
  c.Chords(0, strainA);
  c.Chords(8, strainB);
  c.Chords(16, strainA);
  c.Chords(24, strainB);
  // Adjacent literals join into one string, so a bar line has to stand at each seam. Without it
  // two bars would run together as one of 8 beats.
  const std::string a =
      "3:.5 5:.5 1':1 7:.5 1':.5 5:1 | 7:1 2':.5 7:.5 5:2 | 6:.5 1':.5 3':1 2':.5 1':.5 6:1 | 5:2 "
      "3:2 |"
      " 4:.5 6:.5 1':1 6:.5 4:.5 6:1 | 5:1 3:1 1:1 3:1 | 4:1 6:1 1':1 2':1 | 2':3 r:1";
  const std::string b =
      "3':1.5 2':.5 1':1 6:1 | 1':1.5 6:.5 4:2 | 3':1 5:1 1':1 3':1 | 2':3 r:1 |"
      " 6:1 1':1 3':1.5 2':.5 | 1':1 6:1 4:1.5 6:.5 | 6:1.5 4:.5 2:2 | 5:2 7:1 2':1";
  const Part flute{Instrument::Flute, 0.85f, 0.1f, 0.3f, 6};
  const Part bells{Instrument::Glocken, 0.6f, -0.2f, 0.35f, 6};
  const Part harpLead{Instrument::Harp, 0.8f, 0.2f, 0.3f, 6};
  c.Melody(flute, 0, a);
  // Each strain is scored more fully when it returns: one instrument plays it in the first half,
  // and two share it from bar 16 on.
  c.Melody(bells, 8, b, 0.75f);
  c.Melody(flute, 16, a, 0.8f);
  c.Melody(bells, 16, a, 0.4f);
  c.Melody(harpLead, 24, b, 0.8f);
  c.Melody(flute, 24, b, 0.55f);
  // A Backing holds three parts, then the bass pattern with its step length, then the pattern and
  // step length of the third part. Both patterns here have eight steps of half a beat, which is
  // exactly one 4-beat bar.
  Backing backing{{Instrument::Bass, 0.8f, 0.0f, 0.1f, 3},
                  {Instrument::Pad, 0.3f, 0.0f, 0.5f, 4},
                  {Instrument::Harp, 0.5f, -0.3f, 0.3f, 5},
                  "0 . 2 . 0 . 2 .",
                  0.5f,
                  "0 1 2 3 2 1 2 1",
                  0.5f};
  Accompany(c, backing, 0, 32);
  c.Beat({Instrument::Kick, 0.5f, 0.0f, 0.05f, 3}, 0, 32, "x . . . x . . .", 0.5f);
  c.Beat({Instrument::Shaker, 0.35f, 0.3f, 0.1f, 5}, 0, 32, ". o x o . o x o", 0.5f);
  // The two numbers after the part are a first bar and a count of bars, not an end: 16 and 16
  // cover bars 16 to 31, the second half.
  c.Beat({Instrument::Tambourine, 0.25f, -0.3f, 0.2f, 5}, 16, 16, ". . x . . . x .", 0.5f);
  return c.Render(32, true);
}

// A lilting jig in D dorian for the lake: ocarina, then flute, over rolling harp.
Stereo Ingame1() {
  // The key is given in semitones above C, so 2 is D. A bar has 3 beats, and each bar of melody
  // and each pattern below is measured against that.
  Composer c(138.0f, 3, 2, kDorian, 401);
  const char* strainA = "1 4 1 7 | 3 4 5 1";
  const char* strainB = "7 3 4 1 | 7 3 5 1";
  // The form is A A B B A A, 48 bars. These start bars have to match the melodies: a begins at 0,
  // 8, 32 and 40, b at 16 and 24. Moving a strain means moving its chords and its tune together.
  for (int bar : {0, 8, 32, 40}) c.Chords(bar, strainA);
  for (int bar : {16, 24}) c.Chords(bar, strainB);
  const std::string a =
      "5:1 3:.5 1:.5 3:1 | 4:.5 6:.5 1':1 6:1 | 5:.5 4:.5 3:1 1:1 | 2:1 4:1 7,:1 |"
      " 3:.5 5:.5 7:1 5:1 | 6:1 4:.5 6:.5 1':1 | 2':1 1':.5 7:.5 5:1 | 1:2 r:1";
  const std::string b =
      "2':1.5 1':.5 7:1 | 7:1.5 5:.5 3:1 | 4:.5 6:.5 1':1 2':1 | 1':1 3':1 1':1 |"
      " 7:1 2':1 4':1 | 3':1.5 2':.5 7:1 | 2':1 7:1 5:1 | 1':2 5:1";
  const Part ocarina{Instrument::Ocarina, 0.9f, 0.1f, 0.3f, 6};
  const Part flute{Instrument::Flute, 0.85f, -0.1f, 0.3f, 6};
  const Part box{Instrument::MusicBox, 0.5f, 0.35f, 0.35f, 6};
  c.Melody(ocarina, 0, a);
  c.Melody(flute, 8, a, 0.8f);
  c.Melody(box, 8, a, 0.5f);
  c.Melody(flute, 16, b);
  c.Melody(ocarina, 24, b, 0.8f);
  c.Melody(box, 24, b, 0.5f);
  c.Melody(ocarina, 32, a, 0.85f);
  c.Melody(flute, 40, a, 0.8f);
  // The bass has three steps of a whole beat and the harp six of half a beat, so both patterns
  // last one 3-beat bar although their step counts differ.
  Backing backing{{Instrument::Bass, 0.75f, 0.0f, 0.1f, 3},
                  {Instrument::Pad, 0.28f, 0.0f, 0.5f, 4},
                  {Instrument::Harp, 0.5f, -0.3f, 0.35f, 4},
                  "0 . .",
                  1.0f,
                  "0 1 2 3 2 1",
                  0.5f};
  Accompany(c, backing, 0, 48);
  // The two strokes fall on steps 0 and 3, which is 1.5 beats apart. They split the bar in two
  // halves against the three beats of the melody, and that gives the jig its swing.
  c.Beat({Instrument::FrameDrum, 0.5f, 0.1f, 0.15f, 4}, 0, 48, "x . . o . .", 0.5f);
  // The shaker waits out the first strain: 40 bars from bar 8 reach the end at bar 48.
  c.Beat({Instrument::Shaker, 0.3f, -0.3f, 0.1f, 5}, 8, 40, ". o o . o o", 0.5f, 0.5f);
  return c.Render(48, true);
}

// A dreamy air in B flat: the music box sings over celesta and a slow pad.
Stereo Ingame2() {
  // The form is A B A in 24 bars, so when the tune loops, the closing A runs straight into the
  // opening one. Strain A ends on chord 5 under a long 2', which leaves it open enough to lead
  // into either B or itself.
  Composer c(92.0f, 4, 10, kMajor, 402);
  const char* strainA = "1 6 2 5 | 1 6 4 5";
  c.Chords(0, strainA);
  c.Chords(8, "4 5 3 6 | 4 2 5 5+");
  c.Chords(16, strainA);
  const std::string a =
      "1':1 7:.5 1':.5 5:2 | 6:1 1':1 3':2 | 2':1.5 1':.5 6:1 4:1 | 5:3 7:1 |"
      " 1':1 3':1 5':1 3':1 | 1':2 6:2 | 6:1 1':1 4':1.5 3':.5 | 2':4";
  const std::string b =
      "6:1 1':1 4':2 | 2':1 7:1 5:2 | 3':1 5:1 7:1 3':1 | 1':2 6:2 |"
      " 4:1 6:1 1':1 4':1 | 4':1.5 2':.5 6:2 | 5:1 7:1 2':1 5':1 | 4':2 2':2";
  const Part box{Instrument::MusicBox, 0.9f, 0.1f, 0.4f, 5};
  const Part flute{Instrument::Flute, 0.7f, -0.15f, 0.4f, 5};
  // The box leads both outer strains and the flute has the middle one alone. From bar 16 the flute
  // doubles the box, so the last A does not sound like a plain repeat of the first.
  c.Melody(box, 0, a);
  c.Melody(flute, 8, b, 0.75f);
  c.Melody(box, 16, a, 0.8f);
  c.Melody(flute, 16, a, 0.45f);
  Backing backing{{Instrument::Bass, 0.7f, 0.0f, 0.15f, 3},
                  {Instrument::Pad, 0.35f, 0.0f, 0.55f, 4},
                  {Instrument::Celesta, 0.5f, -0.3f, 0.4f, 4},
                  "0 . . . 2 . . .",
                  0.5f,
                  "0 . 2 . 3 . 2 .",
                  0.5f};
  Accompany(c, backing, 0, 24);
  c.Beat({Instrument::Triangle, 0.2f, 0.4f, 0.5f, 5}, 0, 24, "x . . . . . . .", 0.5f, 0.5f);
  c.Beat({Instrument::Shaker, 0.25f, -0.3f, 0.1f, 5}, 8, 16, ". . o . . . o .", 0.5f, 0.5f);
  return c.Render(24, true, 0.86f);
}

// Mist between the trees: E minor, harp and flute, and a hand drum like far-off footsteps.
Stereo Ingame3() {
  Composer c(100.0f, 4, 4, kMinor, 403);
  // The mode is minor, but the strain closes on 5M, the major chord on the fifth degree. In E
  // minor that is B major, whose D sharp is the raised seventh of the scale.
  const char* strainA = "1 7 6 7 | 1 4 6 5M";
  c.Chords(0, strainA);
  c.Chords(8, "6 7 1 1 | 4 5 6 5M");
  c.Chords(16, strainA);
  // The last bar uses #7 because it lies over the 5M chord. A plain 7 would be D natural and clash
  // with the chord's D sharp. The last bar of b does the same, so a change to either chord needs a
  // matching change in the tune.
  const std::string a =
      "5:1.5 3:.5 1:1 3:1 | 4:1.5 2:.5 7,:2 | 3:1 1:1 6,:1 1:1 | 2:2 4:2 |"
      " 5:1 7:1 1':1.5 7:.5 | 6:1.5 5:.5 4:2 | 1':1.5 7:.5 6:1 3:1 | #7,:2 2:1 5,:1";
  const std::string b =
      "3':2 1':1 6:1 | 2':2 7:1 4:1 | 1':1 5:1 3:1 5:1 | 1':3 r:1 |"
      " 1':1.5 6:.5 4:1 6:1 | 7:1 5:1 2:1 7:1 | 6:1 1':1 3':1 1':1 | #7:2 5:2";
  const Part flute{Instrument::Flute, 0.85f, 0.1f, 0.45f, 6};
  const Part bells{Instrument::Celesta, 0.55f, -0.3f, 0.5f, 6};
  const Part ocarina{Instrument::Ocarina, 0.8f, -0.1f, 0.45f, 6};
  c.Melody(flute, 0, a);
  c.Melody(ocarina, 8, b);
  c.Melody(bells, 8, b, 0.5f);
  c.Melody(flute, 16, a, 0.8f);
  c.Melody(bells, 16, a, 0.4f);
  Backing backing{{Instrument::Bass, 0.8f, 0.0f, 0.15f, 3},
                  {Instrument::Pad, 0.4f, 0.0f, 0.6f, 4},
                  {Instrument::Harp, 0.5f, -0.25f, 0.45f, 4},
                  "0 . . . 0 . 2 .",
                  0.5f,
                  "0 2 3 2 4 2 3 2",
                  0.5f};
  Accompany(c, backing, 0, 24);
  // Sixteen steps of a quarter beat fill the 4-beat bar. The strokes land on steps 0, 6, 8 and 13,
  // which are beats 0, 1.5, 2 and 3.25, an uneven gait that half-beat steps could not write.
  c.Beat({Instrument::FrameDrum, 0.45f, 0.15f, 0.3f, 4}, 0, 24, "x . . . . . o . x . . . . o . .",
         0.25f);
  return c.Render(24, true, 0.88f);
}

// Over rocks and into the caves: a brisk G dorian march with lute and drums.
Stereo Ingame4() {
  Composer c(116.0f, 4, 7, kDorian, 404);
  const char* strainA = "1 4 1 7 | 3 7 4 5";
  // Strain B stays on chord 5 for its last two bars, so the return to chord 1 is prepared for
  // longer, both at bar 16 and at the loop.
  const char* strainB = "3 4 7 1 | 3 4 5 5";
  c.Chords(0, strainA);
  c.Chords(8, strainB);
  c.Chords(16, strainA);
  c.Chords(24, strainB);
  const std::string a =
      "1:.5 3:.5 5:1 3:.5 5:.5 1':1 | 6:1.5 5:.5 4:1 1:1 | 3:1 5:1 1':1.5 7:.5 | 2':1.5 1':.5 7:2 |"
      " 7:1 5:1 3:1 5:1 | 4:1 2:1 7,:2 | 1:1 4:1 6:1 1':1 | 5:2 7:1 2':1";
  const std::string b =
      "3':1.5 1':.5 7:1 5:1 | 6:1 1':1 6:1 4:1 | 7:1.5 2':.5 1':1 2':1 | 1':3 5:1 |"
      " 3':1 7:1 5:1 7:1 | 1':1.5 6:.5 4:2 | 5:1 7:1 2':2 | 1':1 7:1 6:1 5:1";
  const Part ocarina{Instrument::Ocarina, 0.9f, 0.1f, 0.3f, 6};
  // The lute has two roles with separate settings: this one for doubling the tune, and the one in
  // the backing for the steady figure underneath.
  const Part lute{Instrument::Lute, 0.8f, 0.25f, 0.3f, 6};
  const Part flute{Instrument::Flute, 0.8f, -0.1f, 0.3f, 6};
  const Part bells{Instrument::Glocken, 0.4f, -0.35f, 0.35f, 7};
  c.Melody(ocarina, 0, a);
  c.Melody(lute, 0, a, 0.5f);
  c.Melody(flute, 8, b);
  c.Melody(ocarina, 16, a, 0.85f);
  c.Melody(bells, 16, a, 0.5f);
  c.Melody(flute, 24, b, 0.85f);
  c.Melody(lute, 24, b, 0.5f);
  Backing backing{{Instrument::Bass, 0.8f, 0.0f, 0.1f, 3},
                  {Instrument::Pad, 0.3f, 0.0f, 0.5f, 4},
                  {Instrument::Lute, 0.55f, -0.3f, 0.3f, 4},
                  "0 . 0 2 0 . 2 .",
                  0.5f,
                  "0 2 1 2 3 2 1 2",
                  0.5f};
  Accompany(c, backing, 0, 32);
  // Kick and frame drum interlock: the kick takes beats 0 and 2 with a pickup at 3.5, and the
  // frame drum answers on beats 1 and 3. Shifting one pattern alone breaks the march.
  c.Beat({Instrument::Kick, 0.55f, 0.0f, 0.05f, 3}, 0, 32, "x . . . x . . o", 0.5f);
  c.Beat({Instrument::FrameDrum, 0.4f, 0.2f, 0.2f, 4}, 0, 32, ". . x . . . x .", 0.5f);
  c.Beat({Instrument::Tambourine, 0.22f, -0.3f, 0.2f, 5}, 8, 24, "o . o . o . o .", 0.5f, 0.5f);
  return c.Render(32, true);
}

}  // namespace

std::vector<SongRecipe> LevelSongs() {
  // Each name becomes the name of the .ogg file and is what --only compares with, so renaming an
  // entry renames the output.
  return {{"ingame0", Ingame0, true},
          {"ingame1", Ingame1, true},
          {"ingame2", Ingame2, true},
          {"ingame3", Ingame3, true},
          {"ingame4", Ingame4, true}};
}

}  // namespace SoundGen
