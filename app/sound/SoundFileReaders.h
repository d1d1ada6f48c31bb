#pragma once
#include <cstddef>
#include <string>

#include "framework/SoundBuffer.h"

namespace Moss {

// No sound effect is larger; a bigger file is refused as damaged.
constexpr size_t kMaxEffectFileBytes = 64u << 20;

// The sound-effect file formats. Each fills `out` with 16-bit samples and returns true, or returns
// false for a missing file (silently: the manager tries several names) or a damaged one (with a
// log line), leaving `out` unchanged.
bool ReadOggSound(const std::string& path, SoundBuffer& out);
bool ReadWaveSound(const std::string& path, SoundBuffer& out);
bool ReadSunAudioSound(const std::string& path, SoundBuffer& out);

}  // namespace Moss
