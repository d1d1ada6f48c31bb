/*
 * Turns three kinds of effect file into interleaved 16-bit samples. The Ogg reader pulls frames
 * from a decoder, while the WAVE and Sun readers load the whole file and parse its bytes with the
 * small endian helpers. Each checks the layout and length before it sizes a local buffer, and
 * moves that buffer to the caller only once it is complete. Refusals go through one helper, which
 * writes the log line.
 */
#include "app/sound/SoundFileReaders.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/AtomicFile.h"
#include "framework/Log.h"
#include "framework/OggDecoder.h"

namespace Moss {
namespace {

// No effect comes near two minutes; a header claiming more is damaged, not long.
constexpr int64_t kMaxEffectSeconds = 120;

// Returns false whatever the reason, so a reader can log and fail in a single return statement.
bool Reject(const std::string& path, const std::string& why) {
  LogLine("sound: " + path + " rejected: " + why);
  return false;
}

// The rate is taken as 64 bits so that a header's unsigned 32-bit value cannot turn negative.
// Passing this test also means that later divisions by the channel count are never by zero and
// that the rate fits an int.
bool UsableLayout(int channels, int64_t rate) {
  return (channels == 1 || channels == 2) && rate >= 1000 && rate <= 192000;
}

// The whole file, or false when it is missing (silently) or cannot be read (logged); one too big
// to be an effect is rejected.
bool ReadEffectFile(const std::string& path, std::vector<uint8_t>& bytes) {
  if (ReadFileLimited(path, kMaxEffectFileBytes, bytes) != ReadFileResult::kRead) return false;
  return bytes.size() <= kMaxEffectFileBytes || Reject(path, "file too large");
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift; a plain int would overflow when p[3] is 0x80 or more.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// ITU-T G.711 mu-law expansion.
int16_t MuLawToLinear(uint8_t code) {
  // Codes are stored with every bit inverted. Once flipped, bit 7 is the sign, bits 4 to 6 the
  // shift and the low four bits the step. Code 0xFF flips to 0 and gives 0x84 - 0x84 = 0; code
  // 0x00 flips to 0xFF and gives (120 + 132) << 7 = 32256, hence 132 - 32256 = -32124.
  code = static_cast<uint8_t>(~code);
  int magnitude = ((code & 0x0F) << 3) + 0x84;
  magnitude <<= (code & 0x70) >> 4;
  return static_cast<int16_t>((code & 0x80) ? 0x84 - magnitude : magnitude - 0x84);
}

}  // namespace

bool ReadOggSound(const std::string& path, SoundBuffer& out) {
  std::unique_ptr<OggDecoder> decoder = OggDecoder::Open(path);
  if (!decoder) return false;
  const int channels = decoder->Channels();
  if (!UsableLayout(channels, decoder->SampleRate())) {
    return Reject(path, std::to_string(channels) + " channels at " +
                            std::to_string(decoder->SampleRate()) + " Hz");
  }
  const int64_t total = decoder->TotalFrames();
  // Tested before the resize, so a false length cannot ask for a huge buffer. At 44100 Hz the
  // limit is 5,292,000 frames.
  if (total <= 0 || total > kMaxEffectSeconds * decoder->SampleRate())
    return Reject(path, "no usable length");
  SoundBuffer sound;
  sound.channels = channels;
  sound.sampleRate = decoder->SampleRate();
  sound.samples.resize(static_cast<size_t>(total) * channels);
  int64_t done = 0;
  // One read may return fewer frames than asked for, so this goes on until all have arrived. The
  // count is in frames, hence the factor of channels in the buffer offset.
  while (done < total) {
    const long got =
        decoder->Read(sound.samples.data() + done * channels, static_cast<long>(total - done));
    if (got <= 0) break;
    done += got;
  }
  // A short decode is refused, as the rest of the buffer would otherwise play as silence.
  if (done < total) return Reject(path, "decoding stopped early");
  out = std::move(sound);
  return true;
}

bool ReadWaveSound(const std::string& path, SoundBuffer& out) {
  std::vector<uint8_t> file;
  if (!ReadEffectFile(path, file)) return false;
  const size_t size = file.size();
  if (size < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
      std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
    return Reject(path, "not a RIFF/WAVE file");
  }
  // These values stand if the data chunk comes before any format chunk.
  int channels = 1;
  uint32_t rate = 22050;
  int bits = 16;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* header = file.data() + pos;
    const uint32_t chunkSize = Le32(header + 4);
    const size_t body = pos + 8;
    // The loop condition keeps body at or below size, so the subtraction cannot wrap. Comparing
    // this way round also avoids adding an untrusted size to a position.
    if (chunkSize > size - body) return Reject(path, "chunk runs past the end of the file");
    const uint8_t* data = file.data() + body;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (chunkSize < 16) return Reject(path, "short format chunk");
      if (Le16(data) != 1) return Reject(path, "not PCM");
      channels = Le16(data + 2);
      rate = Le32(data + 4);
      bits = Le16(data + 14);
      if (!UsableLayout(channels, rate) || (bits != 8 && bits != 16)) {
        return Reject(path, "unsupported layout");
      }
    } else if (std::memcmp(header, "data", 4) == 0) {
      // One to four bytes, never zero, since the layout has been checked. The division below drops
      // a partial last frame: 10 bytes of 16-bit stereo give 2 frames, and 2 bytes are left over.
      const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
      const size_t frames = chunkSize / frameBytes;
      if (frames == 0) return Reject(path, "no samples");
      SoundBuffer sound;
      sound.channels = channels;
      sound.sampleRate = static_cast<int>(rate);
      sound.samples.resize(frames * channels);
      // An 8-bit 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
      for (size_t i = 0; i < sound.samples.size(); ++i) {
        // 8-bit WAVE samples are unsigned, 16-bit ones signed little-endian.
        sound.samples[i] = bits == 8 ? static_cast<int16_t>((data[i] - 128) << 8)
                                     : static_cast<int16_t>(Le16(data + 2 * i));
      }
      out = std::move(sound);
      return true;
    }
    // Chunks are padded to an even length; the pad byte is not counted in the size.
    pos = body + chunkSize + (chunkSize & 1);
  }
  return Reject(path, "no data chunk");
}

bool ReadSunAudioSound(const std::string& path, SoundBuffer& out) {
  std::vector<uint8_t> file;
  if (!ReadEffectFile(path, file)) return false;
  if (file.size() < 24 || std::memcmp(file.data(), ".snd", 4) != 0)
    return Reject(path, "not a Sun audio file");
  const uint32_t offset = Be32(file.data() + 4);
  uint32_t dataSize = Be32(file.data() + 8);
  const uint32_t encoding = Be32(file.data() + 12);
  const uint32_t rate = Be32(file.data() + 16);
  const uint32_t channels = Be32(file.data() + 20);
  // The header takes 24 bytes, and the samples may start later. Without the upper bound the next
  // subtraction could wrap.
  if (offset < 24 || offset > file.size()) return Reject(path, "data offset outside the file");
  const size_t available = file.size() - offset;
  // The cast loses nothing, because the file was held to kMaxEffectFileBytes.
  if (dataSize == 0xFFFFFFFFu) dataSize = static_cast<uint32_t>(available);  // "size unknown"
  if (dataSize > available) return Reject(path, "data runs past the end of the file");
  if (encoding != 1 && encoding != 2)
    return Reject(path, "unsupported encoding " + std::to_string(encoding));
  if (!UsableLayout(static_cast<int>(channels), rate)) return Reject(path, "unsupported layout");
  // Both accepted encodings use one byte per sample, so a frame is as many bytes as there are
  // channels.
  const size_t frames = dataSize / channels;
  if (frames == 0) return Reject(path, "no samples");
  SoundBuffer sound;
  sound.channels = static_cast<int>(channels);
  sound.sampleRate = static_cast<int>(rate);
  sound.samples.resize(frames * channels);
  const uint8_t* data = file.data() + offset;
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    // Encoding 2 is signed 8-bit linear.
    sound.samples[i] = encoding == 1 ? MuLawToLinear(data[i])
                                     : static_cast<int16_t>(static_cast<int8_t>(data[i]) * 256);
  }
  out = std::move(sound);
  return true;
}

}  // namespace Moss
