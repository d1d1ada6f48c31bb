/*
 * The helpers append to a growing byte vector. PutChunk frames a finished body with its id and
 * size, and Wave then puts the outer header around the finished chunks, because that header holds
 * their total size. SunAudio makes header and data in one call, and WriteBytes puts a result on
 * disk for a reader to open.
 */
#pragma once
// Builds small RIFF/WAVE and Sun audio files byte by byte, whole or damaged on purpose.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace MossTest {

using Bytes = std::vector<uint8_t>;

inline void PutLe16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutLe32(Bytes& b, uint32_t v) {
  PutLe16(b, v & 0xFFFF);
  PutLe16(b, v >> 16);
}
inline void PutBe32(Bytes& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
}
inline void PutText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

// The size field counts the body without the pad byte: a 3-byte body is written with size 3 and
// takes 8 + 3 + 1 = 12 bytes.
inline void PutChunk(Bytes& b, const std::string& id, const Bytes& body, bool pad = true) {
  PutText(b, id);
  PutLe32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (pad && body.size() % 2) b.push_back(0);
}

inline Bytes FormatChunk(int channels, uint32_t rate, int bits, int tag = 1) {
  Bytes f;
  PutLe16(f, tag);
  PutLe16(f, channels);
  PutLe32(f, rate);
  PutLe32(f, rate * channels * bits / 8);
  PutLe16(f, channels * bits / 8);
  PutLe16(f, bits);
  return f;
}

inline Bytes Pcm16(const std::vector<int16_t>& samples) {
  Bytes b;
  for (int16_t s : samples) PutLe16(b, static_cast<uint16_t>(s));
  return b;
}

// "RIFF" <size> "WAVE" followed by the given chunks.
inline Bytes Wave(const Bytes& chunks) {
  Bytes b;
  PutText(b, "RIFF");
  PutLe32(b, static_cast<uint32_t>(chunks.size() + 4));
  PutText(b, "WAVE");
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}

// The header is 24 bytes. Zeros fill the gap up to offset but stop at 64 bytes, so a huge offset
// still gives a small file, and an offset below 24 adds none. The default size stands for the real
// data size; other values are written as given.
inline Bytes SunAudio(uint32_t encoding, uint32_t rate, uint32_t channels, const Bytes& data,
                      uint32_t offset = 24, uint32_t size = 0xFFFFFFFEu) {
  Bytes b;
  PutText(b, ".snd");
  PutBe32(b, offset);
  PutBe32(b, size == 0xFFFFFFFEu ? static_cast<uint32_t>(data.size()) : size);
  PutBe32(b, encoding);
  PutBe32(b, rate);
  PutBe32(b, channels);
  while (b.size() < offset && b.size() < 64) b.push_back(0);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);  // an empty file has no buffer
  std::fclose(f);
}

}  // namespace MossTest
