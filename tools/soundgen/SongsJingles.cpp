// The jingles at a level's end, an area's end and the game's end (which loops while the
// game-complete scene plays).
#include "tools/soundgen/Songs.h"

namespace SoundGen {
namespace {

// A Composer is given a tempo, beats per bar, key and mode, then chords, tunes and patterns placed
// by bar number; Render turns the finished score into stereo sound. Bars count from 0, so this
// two-bar jingle closes in bar 1, and the false given to Render means it does not loop.
Stereo LevelComplete() {
  Composer c(132.0f, 4, 0, kMajor, 500);
  // "4/5" stands for a single bar, so the two entries fill bars 0 and 1, the same length that
  // Render and the accompaniment use.
  c.Chords(0, "4/5 1");
  const std::string call = "4:.5 6:.5 1':1 2':.5 7:.5 5:1 | 1':3";
  c.Melody({Instrument::Glocken, 0.7f, -0.2f, 0.4f, 6}, 0, call);
  c.Melody({Instrument::Flute, 0.8f, 0.15f, 0.35f, 6}, 0, call, 0.75f);
  c.Arpeggio({Instrument::Harp, 0.6f, -0.3f, 0.35f, 4}, 0, 2, "0 1 2 3 4 5 6 .", 0.25f);
  c.Arpeggio({Instrument::Bass, 0.7f, 0.0f, 0.1f, 3}, 0, 2, "0 . 0 .", 1.0f);
  c.Sustain({Instrument::Pad, 0.35f, 0.0f, 0.5f, 4}, 0, 2);
  c.Beat({Instrument::Triangle, 0.3f, 0.4f, 0.5f, 5}, 1, 1, "x", 1.0f);
  return c.Render(2, false);
}

Stereo AreaComplete() {
  Composer c(112.0f, 4, 0, kMajor, 501);
  c.Chords(0, "1 4/5 1");
  // The lengths after the colons must add up to the 4 beats of the bar: 1 + .5 + .5 + 2 in the
  // first. soundgen ends with an error when a melody bar does not add up.
  const std::string call = "5:1 1':.5 3':.5 5':2 | 4':1 3':.5 2':.5 1':1 7:1 | 1':4";
  c.Melody({Instrument::Glocken, 0.6f, -0.2f, 0.4f, 6}, 0, call);
  c.Melody({Instrument::Flute, 0.8f, 0.15f, 0.35f, 6}, 0, call, 0.8f);
  c.Melody({Instrument::Ocarina, 0.5f, 0.0f, 0.35f, 5}, 0, "3:1 5:1 1':2 | 1':1 6:1 5:2 | 3:4",
           0.7f);
  c.Arpeggio({Instrument::Harp, 0.55f, -0.3f, 0.35f, 4}, 0, 3, "0 1 2 3 4 3 2 1", 0.5f);
  c.Arpeggio({Instrument::Bass, 0.75f, 0.0f, 0.1f, 3}, 0, 3, "0 . 2 .", 1.0f);
  c.Sustain({Instrument::Pad, 0.35f, 0.0f, 0.5f, 4}, 0, 3);
  // Kick and tambourine cover two bars from bar 0, so they stop before bar 2, where the tunes hold
  // one note for four beats.
  c.Beat({Instrument::Kick, 0.5f, 0.0f, 0.05f, 3}, 0, 2, "x . x .", 1.0f);
  c.Beat({Instrument::Tambourine, 0.25f, -0.3f, 0.2f, 5}, 0, 2, ". x . x", 1.0f);
  c.Beat({Instrument::Triangle, 0.3f, 0.4f, 0.5f, 5}, 2, 1, "x", 1.0f);
  return c.Render(3, false);
}

// The end of the whole tale: a festive march in F that loops for as long as the scene lasts.
Stereo GameComplete() {
  Composer c(108.0f, 4, 5, kMajor, 502);
  c.Chords(0, "1 5 6 3 | 4 1 2 5");
  // The second strain ends on chord 5, which pulls back to the chord 1 of bar 0 when the march
  // loops.
  c.Chords(8, "4 5 3 6 | 2 5 1 5");
  const std::string a =
      "1':1 5:.5 1':.5 3':2 | 2':1.5 1':.5 7:2 | 6:1 1':1 3':2 | 7:1 5:1 3':2 |"
      " 4':1 3':.5 2':.5 1':2 | 5:1 1':1 3':2 | 4':1 2':1 6:1 2':1 | 7:2 2':2";
  const std::string b =
      "6:1 1':1 4':2 | 5':1 4':.5 3':.5 2':2 | 3':1.5 1':.5 7:2 | 1':2 6:2 |"
      " 6:1 2':1 4':2 | 2':1.5 7:.5 5:2 | 1':1 3':1 5':2 | 2':2 7:2";
  const Part flute{Instrument::Flute, 0.85f, 0.1f, 0.35f, 6};
  const Part bells{Instrument::Glocken, 0.5f, -0.25f, 0.4f, 6};
  c.Melody(flute, 0, a);
  c.Melody(bells, 0, a, 0.6f);
  c.Melody(flute, 8, b);
  c.Melody(bells, 8, b, 0.6f);
  Backing backing{{Instrument::Bass, 0.8f, 0.0f, 0.1f, 3},
                  {Instrument::Pad, 0.35f, 0.0f, 0.5f, 4},
                  {Instrument::Harp, 0.55f, -0.3f, 0.35f, 5},
                  "0 . 2 . 0 . 2 .",
                  0.5f,
                  "0 1 2 1 3 1 2 1",
                  0.5f};
  Accompany(c, backing, 0, 16);
  c.Beat({Instrument::Kick, 0.55f, 0.0f, 0.05f, 3}, 0, 16, "x . . . x . . .", 0.5f);
  c.Beat({Instrument::Tambourine, 0.3f, -0.3f, 0.2f, 5}, 0, 16, ". . x . . . x .", 0.5f);
  c.Beat({Instrument::Triangle, 0.25f, 0.4f, 0.5f, 5}, 0, 16, "x . . . . . . .", 0.5f, 0.5f);
  return c.Render(16, true);
}

}  // namespace

std::vector<SongRecipe> JingleSongs() {
  // The last field agrees with the loop argument each function passes to Render, so change the two
  // together.
  return {{"levelcomplete0", LevelComplete, false},
          {"areacomplete", AreaComplete, false},
          {"gamecomplete", GameComplete, true}};
}

}  // namespace SoundGen
