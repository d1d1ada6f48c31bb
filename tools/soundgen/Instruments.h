#pragma once
// The band: a few gentle instruments, each rendering one note to mono samples that start at the
// note's onset and run until its sound has died away.
#include "tools/soundgen/Dsp.h"

namespace SoundGen {

enum class Instrument {
  Harp,       // bright plucked string
  Lute,       // darker, shorter pluck
  MusicBox,   // tines with a quick decay
  Glocken,    // glockenspiel bars, long ring
  Celesta,    // soft hammered bell
  Pad,        // slow detuned saws through a closing filter
  Flute,      // breathy sine lead with delayed vibrato
  Ocarina,    // purer, rounder lead
  Bass,       // soft plucked bass
  Kick,       // soft low drum
  FrameDrum,  // hand drum
  Shaker,
  Tambourine,
  Triangle,
  Woodblock,
};

struct Note {
  float pitch = 60.0f;  // MIDI note number (fractions allowed)
  float length = 0.5f;  // seconds the note is held
  float velocity = 1.0f;
};

// One note of an instrument. `noise` supplies the randomness (string excitations, breath, shakers).
Samples RenderNote(Instrument instrument, const Note& note, Noise& noise);

}  // namespace SoundGen
