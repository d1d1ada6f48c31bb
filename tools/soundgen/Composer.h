#pragma once
// A small score: parts are written bar by bar in scale degrees over a chord per bar, then rendered
// to stereo. Looped songs fold their ringing tail back onto the start, so the loop point is
// seamless.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Instruments.h"

namespace SoundGen {

struct Stereo {
  Samples left, right;
};

using Scale = std::array<int, 7>;
constexpr Scale kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr Scale kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr Scale kLydian = {0, 2, 4, 6, 7, 9, 11};
constexpr Scale kMixolydian = {0, 2, 4, 5, 7, 9, 10};

struct Part {
  Instrument instrument = Instrument::Harp;
  float gain = 1.0f;
  float pan = 0.0f;     // -1 left ... +1 right
  float reverb = 0.3f;  // send to the hall
  int octave = 5;       // octave of degree 1 (MIDI octave: 5 holds middle C)
};

// How many written bars did not add up to a full bar, over every score so far: the generator
// refuses to write tunes whose parts have slipped against each other.
int ScoreFaults();

class Composer {
 public:
  Composer(float bpm, int beatsPerBar, int rootPitchClass, const Scale& scale, uint32_t seed);

  // One chord per bar, as scale degrees: "1 6 4 5". "4/5" splits a bar in halves; "5+" adds the
  // seventh; a trailing "M" or "m" forces a major or minor triad (for borrowed chords).
  void Chords(int firstBar, const std::string& chords);

  // A line in scale degrees with durations in beats: "3:1 2:.5 1:.5 | 5:2 r:1". A missing
  // duration repeats the last one; ' and , shift an octave; # and b shift a semitone; "r" rests;
  // "~" ties the next duration onto the previous note. Bar marks "|" are only for reading.
  void Melody(const Part& voice, int firstBar, const std::string& line, float velocity = 0.8f);

  // Chord tones, one step per `stepBeats`, the pattern repeating each bar: digits index the
  // chord's tones upward (0 root, 1 third, 2 fifth, 3 root an octave up ...), "." rests.
  void Arpeggio(const Part& voice, int firstBar, int bars, const std::string& pattern,
                float stepBeats, float velocity = 0.6f);

  // The chords held, each for as long as it lasts.
  void Sustain(const Part& voice, int firstBar, int bars, float velocity = 0.5f);

  // Percussion: one step per `stepBeats`, "x" full, "o" soft, "." rest, repeating each bar.
  void Beat(const Part& voice, int firstBar, int bars, const std::string& pattern, float stepBeats,
            float velocity = 0.6f);

  // Renders `bars` bars. Looped: exactly that long, with the tail wrapped onto the start.
  // Not looped: the sound runs on until the hall has faded, then ends.
  Stereo Render(int bars, bool looped, float hallSize = 0.82f) const;

  double SecondsPerBeat() const { return 60.0 / mBpm; }

 private:
  struct Event {
    double start;
    Note note;
    Part voice;
  };
  struct ChordSlot {
    int degree = 1;
    bool seventh = false;
    int quality = 0;  // 0 diatonic, +1 major, -1 minor
  };
  float DegreePitch(int degree, int octave, int accidental) const;
  std::vector<float> ChordTones(const ChordSlot& chord, int octave) const;
  const ChordSlot& ChordAt(int bar, double beatInBar) const;
  // Walks a step pattern bar by bar, handing each step that is not a rest to `play`.
  void ForEachStep(int firstBar, int bars, const std::string& pattern, float stepBeats,
                   const std::function<void(int bar, double beat, char step)>& play) const;
  void Add(double startBeat, float lengthBeats, float pitch, float velocity, const Part& voice);

  float mBpm;
  int mBeatsPerBar;
  int mRoot;
  Scale mScale;
  mutable Noise mNoise;
  std::vector<std::array<ChordSlot, 2>> mChords;
  std::vector<Event> mEvents;
};

}  // namespace SoundGen
