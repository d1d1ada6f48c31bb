#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace SoundGen {

// Encodes planar float channels (all the same length, 44.1 kHz) as an Ogg Vorbis stream. The
// stream serial number is fixed by the caller, so the same samples give the same bytes every run.
bool EncodeOggVorbis(const std::vector<std::vector<float>>& channels, float quality, int serial,
                     const std::string& title, std::vector<uint8_t>& out);

}  // namespace SoundGen
