// The tunes of the menus and maps: the main theme, the journey across the map, and game over.
#include "tools/soundgen/Songs.h"

namespace SoundGen {
namespace {

// "Drummelvale": a waltz in F, the game's own theme. Flute, then bells, then the harp's bridge.
Stereo MainMenu() {
  // The 32 bars are four strains of eight: open, close, middle, close. The chords differ to match
  // the endings: verse stops on 5 under open, which ends on degree 5, while verseHome goes 5 1
  // under close, which comes to rest on 1'.
  Composer c(96.0f, 3, 5, kMajor, 101);
  const char* verse = "1 3 4 1 | 6 4 2 5";
  const char* verseHome = "1 3 4 1 | 6 4 5 1";
  const char* bridge = "4 5 3 6 | 2 5 1 5";
  c.Chords(0, verse);
  c.Chords(8, verseHome);
  c.Chords(16, bridge);
  c.Chords(24, verseHome);
  // These four bars begin both open and close, so an edit here changes three of the four strains.
  // The bar line at the end is needed: without it the 5:3 would join the next bar and make 6 beats
  // where 3 fit.
  const std::string tune = "5:1.5 6:.5 5:1 | 3:2 5:1 | 6:1 1':1 6:1 | 5:3 |";
  const std::string open = tune + " 3':1.5 2':.5 1':1 | 6:2 1':1 | 2':1 1':1 6:1 | 5:3";
  const std::string close = tune + " 3':1.5 2':.5 1':1 | 6:1 1':1 2':1 | 3':1 2':1 7:1 | 1':3";
  const std::string middle =
      "6:1.5 7:.5 1':1 | 2':2 7:1 | 7:1.5 6:.5 5:1 | 3':3 | 2':1 1':1 6:1 | 7:1 6:1 5:1 | 5:1 3:1 "
      "1:1 | 2:3";

  const Part flute{Instrument::Flute, 0.9f, 0.1f, 0.35f, 6};
  const Part bells{Instrument::Glocken, 0.45f, -0.3f, 0.4f, 7};
  const Part celesta{Instrument::Celesta, 0.8f, 0.2f, 0.35f, 6};
  c.Melody(flute, 0, open);
  c.Melody(flute, 8, close, 0.75f);
  c.Melody(bells, 8, close, 0.6f);
  // The celesta carries the middle strain over the bridge chords, the one strain where neither
  // flute nor bells play.
  c.Melody(celesta, 16, middle, 0.8f);
  c.Melody(flute, 24, close, 0.85f);
  c.Melody(bells, 24, close, 0.5f);

  // The bass sounds on beat 0 and the harp stays silent for its first two half-beat steps,
  // entering on beat 1. Together they make the low note and answer of a waltz.
  Backing backing{{Instrument::Bass, 0.8f, 0.0f, 0.1f, 3},
                  {Instrument::Pad, 0.35f, 0.0f, 0.5f, 4},
                  {Instrument::Harp, 0.55f, -0.25f, 0.35f, 4},
                  "0 . .",
                  1.0f,
                  ". . 1 2 3 2",
                  0.5f};
  Accompany(c, backing, 0, 32);
  c.Beat({Instrument::Triangle, 0.25f, 0.4f, 0.5f, 5}, 16, 16, "x . . . . .", 0.5f, 0.5f);
  return c.Render(32, true);
}

// The road across Drummelvale: an easy walking tune in G on the ocarina over a lute.
Stereo Map() {
  Composer c(100.0f, 4, 7, kMajor, 202);
  c.Chords(0, "1 4 1 5 | 6 4 2 5");
  c.Chords(8, "4 5 3 6 | 4 1 2 5");
  // These chords repeat those of bar 0 because walk is played over both strains. Change the two
  // lines together.
  c.Chords(16, "1 4 1 5 | 6 4 2 5");
  const std::string walk =
      "1:1 2:.5 3:.5 5:1 3:1 | 4:1.5 6:.5 1':2 | 5:1 3:.5 2:.5 1:2 | 2:2 r:1 5,:1 |"
      " 6:1 5:.5 6:.5 1':1 6:1 | 4:1 6:1 5:1 4:1 | 4:1.5 3:.5 2:2 | 5,:2 7,:1 2:1";
  const std::string rise =
      "1':2 6:1 4:1 | 2':2 7:1 5:1 | 3':1.5 2':.5 7:2 | 1':3 r:1 |"
      " 6:1 1':1 4':1.5 3':.5 | 3':2 1':2 | 2':1 1':1 6:1 4:1 | 5:4";
  const Part ocarina{Instrument::Ocarina, 0.9f, 0.0f, 0.3f, 6};
  const Part flute{Instrument::Flute, 0.8f, 0.15f, 0.35f, 6};
  const Part bells{Instrument::MusicBox, 0.5f, -0.35f, 0.35f, 6};
  c.Melody(ocarina, 0, walk);
  c.Melody(flute, 8, rise, 0.75f);
  c.Melody(ocarina, 16, walk, 0.85f);
  c.Melody(bells, 16, walk, 0.6f);

  Backing backing{{Instrument::Bass, 0.8f, 0.0f, 0.1f, 3},
                  {Instrument::Pad, 0.3f, 0.0f, 0.5f, 4},
                  {Instrument::Lute, 0.6f, -0.2f, 0.3f, 4},
                  "0 . 2 .",
                  1.0f,
                  "0 1 2 1 3 1 2 1",
                  0.5f};
  Accompany(c, backing, 0, 24, false);
  // The pad for bars 8 to 15 is scored by its own call, with the same settings as the pad in the
  // backing, so the middle strain stands out from the two around it.
  c.Sustain({Instrument::Pad, 0.3f, 0.0f, 0.5f, 4}, 8, 8, 0.35f);
  c.Beat({Instrument::Kick, 0.45f, 0.0f, 0.05f, 3}, 0, 24, "x . . . o . . .", 0.5f);
  c.Beat({Instrument::Shaker, 0.3f, 0.3f, 0.1f, 5}, 0, 24, ". o . o . o . o", 0.5f);
  return c.Render(24, true);
}

// Game over: a slow lament in A minor on the music box, the harp rolling underneath.
Stereo GameOver() {
  // Both halves share their first four bars and part after that. The lament ends on #7, over 5M
  // and stays unresolved; the answer reaches 5M one bar earlier and closes with four beats of 1
  // over chord 1.
  Composer c(70.0f, 4, 9, kMinor, 303);
  c.Chords(0, "1 6 3 7 | 4 1 4 5M");
  c.Chords(8, "1 6 3 7 | 4 2 5M 1");
  const std::string first = "5:2 3:1 1:1 | 6:1.5 5:.5 3:2 | 5:3 3:1 | 4:1 5:1 4:1 2:1 |";
  const std::string lament =
      first + " 4:1.5 3:.5 4:1 6:1 | 5:2 3:2 | 6:1.5 5:.5 4:1 1:1 | 2:2 #7,:2";
  // The #7 is G sharp, the third of the E major chord that 5M gives in A minor, so these notes
  // have to stay over the 5M bar.
  const std::string answer = first + " 4:1 6:1 1':2 | 6:2 4:1 2:1 | #7,:2 2:1 #7,:1 | 1:4";
  const Part box{Instrument::MusicBox, 0.9f, 0.1f, 0.4f, 6};
  const Part flute{Instrument::Flute, 0.6f, -0.1f, 0.45f, 5};
  c.Melody(box, 0, lament);
  c.Melody(box, 8, answer, 0.7f);
  c.Melody(flute, 8, answer, 0.6f);
  Backing backing{{Instrument::Bass, 0.6f, 0.0f, 0.15f, 3},
                  {Instrument::Pad, 0.4f, 0.0f, 0.55f, 4},
                  {Instrument::Harp, 0.45f, -0.3f, 0.4f, 4},
                  "0 . . .",
                  1.0f,
                  "0 2 3 4 3 2 1 2",
                  0.5f,
                  0.3f};
  Accompany(c, backing, 0, 16);
  return c.Render(16, true, 0.88f);
}

}  // namespace

std::vector<SongRecipe> MenuSongs() {
  return {{"mainmenu", MainMenu, true}, {"map", Map, true}, {"gameover", GameOver, true}};
}

}  // namespace SoundGen
