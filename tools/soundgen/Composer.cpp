/*
 * Turns written parts into a list of timed notes and mixes that list to stereo. Chords fills a
 * table with two slots per bar; Arpeggio and Sustain read it while they run, so the chords of a
 * bar must be set before them. Melody, Arpeggio, Sustain and Beat all end in Add, which converts
 * beats to seconds and loosens the timing from one seeded noise source. Render then plays each
 * event into a dry and a send buffer, adds the hall, and either folds the tail onto the start or
 * trims it.
 */
#include "tools/soundgen/Composer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace SoundGen {
namespace {

// Shared by all composers and not reset; atomic, so scores may be written on several threads.
std::atomic<int> gScoreFaults{0};

std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  std::string token;
  while (in >> token) out.push_back(token);
  return out;
}

}  // namespace

int ScoreFaults() { return gScoreFaults.load(); }

Composer::Composer(float bpm, int beatsPerBar, int rootPitchClass, const Scale& scale,
                   uint32_t seed)
    : mBpm(bpm), mBeatsPerBar(beatsPerBar), mRoot(rootPitchClass), mScale(scale), mNoise(seed) {}

// Degrees may run outside 1..7 and carry into the neighbouring octaves. In C major at octave 5,
// degree 1 is 60, degree 8 is 72, and degree 0 is 59, the seventh below.
float Composer::DegreePitch(int degree, int octave, int accidental) const {
  const int index = degree - 1;
  // The second % keeps the result in 0..6 for negative indices, where C++'s remainder is negative:
  // -1 gives 6.
  const int wrapped = ((index % 7) + 7) % 7;
  const int octaves = (index - wrapped) / 7;
  return static_cast<float>(12 * (octave + octaves) + mRoot + mScale[wrapped] + accidental);
}

// Stacks every other degree of the scale: degree 5 in C major at octave 5 gives 67, 71, 74, and
// the seventh adds 77. A forced quality replaces third and fifth by fixed steps above the root;
// the seventh stays in the scale.
std::vector<float> Composer::ChordTones(const ChordSlot& chord, int octave) const {
  const float root = DegreePitch(chord.degree, octave, 0);
  std::vector<float> tones = {root, DegreePitch(chord.degree + 2, octave, 0),
                              DegreePitch(chord.degree + 4, octave, 0)};
  if (chord.quality != 0) {
    tones[1] = root + (chord.quality > 0 ? 4.0f : 3.0f);
    tones[2] = root + 7.0f;
  }
  if (chord.seventh) tones.push_back(DegreePitch(chord.degree + 6, octave, 0));
  return tones;
}

const Composer::ChordSlot& Composer::ChordAt(int bar, double beatInBar) const {
  // Static because a reference to it is returned. Bars outside the table sound as the plain chord
  // on degree 1.
  static const ChordSlot kTonic;
  if (bar < 0 || bar >= static_cast<int>(mChords.size())) return kTonic;
  // In a bar of 3 beats the second slot begins at beat 1.5.
  return mChords[bar][beatInBar * 2 < mBeatsPerBar ? 0 : 1];
}

void Composer::Chords(int firstBar, const std::string& chords) {
  int bar = firstBar;
  for (const std::string& token : Tokens(chords)) {
    if (token == "|") continue;
    // Bars skipped by a later firstBar keep default slots, the chord on degree 1.
    if (static_cast<int>(mChords.size()) <= bar) mChords.resize(bar + 1);
    auto parse = [](const std::string& text) {
      ChordSlot slot;
      // atoi stops at the first character that is no digit, so "5+" reads as 5.
      slot.degree = std::atoi(text.c_str());
      slot.seventh = text.find('+') != std::string::npos;
      if (text.find('M') != std::string::npos) slot.quality = 1;
      if (text.find('m') != std::string::npos) slot.quality = -1;
      return slot;
    };
    const size_t split = token.find('/');
    mChords[bar][0] = parse(token.substr(0, split));
    // Without a slash both halves hold the same chord, so readers need no special case.
    mChords[bar][1] = split == std::string::npos ? mChords[bar][0] : parse(token.substr(split + 1));
    ++bar;
  }
}

void Composer::Add(double startBeat, float lengthBeats, float pitch, float velocity,
                   const Part& voice) {
  Event e;
  // A few milliseconds of looseness and a little dynamic life, the same on every run.
  const double jitter = voice.instrument >= Instrument::Kick ? 0.002 : 0.006;
  // Clamped at 0, since a first note shifted earlier would give Render a negative frame. Each note
  // draws twice from mNoise, so adding a note changes the looseness of those added after it.
  e.start = std::max(0.0, startBeat * SecondsPerBeat() + jitter * mNoise.White());
  e.note.pitch = pitch;
  e.note.length = static_cast<float>(lengthBeats * SecondsPerBeat());
  e.note.velocity = velocity * (0.92f + 0.08f * mNoise.Uniform());
  e.voice = voice;
  mEvents.push_back(e);
}

void Composer::Melody(const Part& voice, int firstBar, const std::string& line, float velocity) {
  double beat = static_cast<double>(firstBar) * mBeatsPerBar;
  // Carries over from note to note, also across rests and bar marks; a line that names no duration
  // starts with 1 beat.
  float length = 1.0f;
  size_t last = SIZE_MAX;  // index, not pointer: adding notes moves them
  double barStart = beat;
  for (const std::string& token : Tokens(line)) {
    if (token == "|") {
      // Bar marks are a check on the writing: a bar that does not add up shifts the whole tune.
      if (std::fabs(beat - barStart - mBeatsPerBar) > 1e-6) {
        std::fprintf(stderr, "soundgen: a melody bar at beat %.2f holds %.2f beats, not %d\n",
                     barStart, beat - barStart, mBeatsPerBar);
        ++gScoreFaults;
      }
      barStart = beat;
      continue;
    }
    const size_t colon = token.find(':');
    if (colon != std::string::npos) length = std::strtof(token.c_str() + colon + 1, nullptr);
    const std::string head = token.substr(0, colon);
    if (head == "~") {
      // Lengthens the event already stored instead of striking a new one. After a rest, or at the
      // start of a line, there is nothing to tie to and only time passes.
      if (last != SIZE_MAX)
        mEvents[last].note.length += static_cast<float>(length * SecondsPerBeat());
    } else if (head != "r") {
      // Accidentals stand before the degree, octave marks after it: "#4'" in C major at octave 5
      // is 72 + 5 + 1 = 78.
      int accidental = 0, octave = voice.octave;
      size_t i = 0;
      for (; i < head.size() && (head[i] == '#' || head[i] == 'b'); ++i)
        accidental += head[i] == '#' ? 1 : -1;
      const int degree = std::atoi(head.c_str() + i);
      for (; i < head.size(); ++i) {
        if (head[i] == '\'') ++octave;
        if (head[i] == ',') --octave;
      }
      // Legato: each note is held a touch into the next, as a player slurs a tune.
      Add(beat, length * 0.95f, DegreePitch(degree, octave, accidental), velocity, voice);
      last = mEvents.size() - 1;
    }
    beat += length;
    // Forgetting the note keeps a later "~" from stretching it across the rest.
    if (head == "r") last = SIZE_MAX;
  }
}

void Composer::ForEachStep(int firstBar, int bars, const std::string& pattern, float stepBeats,
                           const std::function<void(int bar, double beat, char step)>& play) const {
  for (int bar = firstBar; bar < firstBar + bars; ++bar) {
    double beat = 0.0;
    for (char c : pattern) {
      if (c == ' ') continue;
      // The pattern starts afresh in each bar. Steps beyond the bar are dropped: in 4 beats with
      // steps of .5 a ninth step is not played. A pattern that is too short leaves the rest of the
      // bar silent. The small tolerance absorbs rounding from adding up steps such as 1/3.
      if (beat >= mBeatsPerBar - 1e-6) break;
      if (c != '.') play(bar, beat, c);
      beat += stepBeats;
    }
  }
}

void Composer::Arpeggio(const Part& voice, int firstBar, int bars, const std::string& pattern,
                        float stepBeats, float velocity) {
  ForEachStep(firstBar, bars, pattern, stepBeats, [&](int bar, double beat, char c) {
    if (c < '0' || c > '9') return;
    const std::vector<float> tones = ChordTones(ChordAt(bar, beat), voice.octave);
    const size_t k = static_cast<size_t>(c - '0');
    // Digits past the chord's tones climb by octaves. On a triad 3 is the root an octave up and 5
    // the fifth an octave up; with a seventh, 3 is the seventh and 4 the higher root.
    const float pitch = tones[k % tones.size()] + 12.0f * static_cast<float>(k / tones.size());
    // Notes last half a step longer than their slot, so neighbours overlap.
    Add(bar * mBeatsPerBar + beat, stepBeats * 1.5f, pitch, velocity, voice);
  });
}

void Composer::Sustain(const Part& voice, int firstBar, int bars, float velocity) {
  // Half-bar segments; a chord that stays is held on rather than struck again, so the pad
  // breathes with the harmony, not with the bar line.
  const double half = mBeatsPerBar / 2.0;
  auto same = [](const ChordSlot& a, const ChordSlot& b) {
    return a.degree == b.degree && a.quality == b.quality && a.seventh == b.seventh;
  };
  double start = firstBar * static_cast<double>(mBeatsPerBar);
  const double end = (firstBar + bars) * static_cast<double>(mBeatsPerBar);
  while (start < end - 1e-6) {
    const int bar = static_cast<int>(start / mBeatsPerBar);
    const ChordSlot& chord = ChordAt(bar, start - bar * mBeatsPerBar);
    double stop = start + half;
    // Extends the note while the next half bar has an equal chord. For "1 1 4/5" in 4 beats,
    // degree 1 is held for 8 beats, then 4 and 5 for 2 each.
    while (stop < end - 1e-6) {
      const int next = static_cast<int>(stop / mBeatsPerBar);
      if (!same(ChordAt(next, stop - next * mBeatsPerBar), chord)) break;
      stop += half;
    }
    for (float pitch : ChordTones(chord, voice.octave))
      Add(start, static_cast<float>(stop - start), pitch, velocity, voice);
    start = stop;
  }
}

void Composer::Beat(const Part& voice, int firstBar, int bars, const std::string& pattern,
                    float stepBeats, float velocity) {
  ForEachStep(firstBar, bars, pattern, stepBeats, [&](int bar, double beat, char c) {
    if (c != 'x' && c != 'o') return;
    // Drums follow no chord or scale; the pitch is the octave alone, 60 for octave 5.
    Add(bar * mBeatsPerBar + beat, stepBeats, static_cast<float>(12 * voice.octave),
        velocity * (c == 'x' ? 1.0f : 0.55f), voice);
  });
}

Stereo Composer::Render(int bars, bool looped, float hallSize) const {
  const size_t loopFrames =
      static_cast<size_t>(bars * mBeatsPerBar * SecondsPerBeat() * kRate + 0.5);
  // Six seconds for ringing notes and the hall; whatever lasts longer is cut.
  const size_t tail = static_cast<size_t>(Frames(6.0));
  Samples dryL(loopFrames + tail, 0.0f), dryR(dryL.size(), 0.0f);
  Samples sendL(dryL.size(), 0.0f), sendR(dryL.size(), 0.0f);
  uint32_t index = 0;
  for (const Event& e : mEvents) {
    // Each event gets its own seed from its place in the list, so rendering the same score again
    // gives the same noise.
    Noise noise(0xB1D0u + 7919u * index++);
    const Samples note = RenderNote(e.voice.instrument, e.note, noise);
    const size_t start = static_cast<size_t>(Frames(e.start));
    // Constant-power pan keeps a voice equally loud wherever it stands.
    const float angle = (std::clamp(e.voice.pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
    const float gl = std::cos(angle) * e.voice.gain, gr = std::sin(angle) * e.voice.gain;
    for (size_t i = 0; i < note.size() && start + i < dryL.size(); ++i) {
      const float l = note[i] * gl, r = note[i] * gr;
      dryL[start + i] += l;
      dryR[start + i] += r;
      sendL[start + i] += l * e.voice.reverb;
      sendR[start + i] += r * e.voice.reverb;
    }
  }
  Reverb hall(hallSize, 0.45f, 0.9f);
  // Runs over the tail as well, where the sends may be silent but the hall still rings.
  for (size_t i = 0; i < dryL.size(); ++i) {
    float l, r;
    hall.Process(sendL[i], sendR[i], l, r);
    dryL[i] += l;
    dryR[i] += r;
  }
  Stereo out;
  if (looped) {
    out.left.assign(dryL.begin(), dryL.begin() + loopFrames);
    out.right.assign(dryR.begin(), dryR.begin() + loopFrames);
    for (size_t i = loopFrames; i < dryL.size(); ++i) {
      // The modulo lets a tail longer than the loop wrap around more than once: with a 4 second
      // loop, the sound at second 9 lands on second 1.
      out.left[i % loopFrames] += dryL[i];
      out.right[i % loopFrames] += dryR[i];
    }
    return out;
  }
  size_t end = dryL.size();
  const float floor = 1e-3f * std::max(Peak(dryL), Peak(dryR));  // -60 dB: the hall has died away
  // Trims from the end only while both channels are quiet, and not into the written bars.
  while (end > loopFrames && std::fabs(dryL[end - 1]) < floor && std::fabs(dryR[end - 1]) < floor)
    --end;
  out.left.assign(dryL.begin(), dryL.begin() + end);
  out.right.assign(dryR.begin(), dryR.begin() + end);
  Fade(out.left, 0.0, 0.2);
  Fade(out.right, 0.0, 0.2);
  return out;
}

}  // namespace SoundGen
