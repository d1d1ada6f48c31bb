#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Moss {

// A stream of bits. Bits go in from the lowest bit of each byte upwards, and an n-bit value goes
// in lowest bit first, so bytes and 32-bit values written at any bit position come out
// little-endian when the stream happens to be byte aligned. A text is a 16-bit length and that many
// bytes.
//
// Reading past the end gives 0 bits and never fails; the stream counts as used up once the read
// position reaches the end of the written bits (for bytes handed in whole, the end of the last
// byte). Counts read from the stream are the caller's to bound: BitsLeft says how much is there.
class Buffer {
 public:
  Buffer() = default;
  // A stream loaded whole (from a file): every bit of every byte counts as written.
  explicit Buffer(std::vector<uint8_t> bytes);

  void Clear();
  const std::vector<uint8_t>& Bytes() const { return mBytes; }
  size_t BitCount() const { return mBitCount; }

  void WriteBits(uint32_t value, int bits);  // the lowest 1 .. 32 bits of value
  void WriteBit(bool bit) { WriteBits(bit ? 1u : 0u, 1); }
  void WriteByte(uint8_t value) { WriteBits(value, 8); }
  void WriteShort(uint16_t value) { WriteBits(value, 16); }
  void WriteLong(uint32_t value) { WriteBits(value, 32); }
  void WriteBytes(std::span<const uint8_t> bytes);
  // Longer texts are cut at 65535 bytes, the most the length holds.
  void WriteText(std::string_view text);

  uint32_t ReadUBits(int bits);
  // The last bit read is copied into all higher bits.
  int32_t ReadSBits(int bits);
  bool ReadBit() { return ReadUBits(1) != 0; }
  uint8_t ReadByte() { return static_cast<uint8_t>(ReadUBits(8)); }
  uint16_t ReadShort() { return static_cast<uint16_t>(ReadUBits(16)); }
  uint32_t ReadLong() { return ReadUBits(32); }
  // Reads count bytes, but never more than are left: the result may be shorter.
  std::vector<uint8_t> ReadBytes(size_t count);
  // A text whose length runs past the end gives only the bytes that are there.
  std::string ReadText();

  bool AtEnd() const { return mReadPos >= mBitCount; }
  size_t BitsLeft() const { return AtEnd() ? 0 : mBitCount - mReadPos; }
  size_t BytesLeft() const { return BitsLeft() / 8; }
  size_t ReadPosition() const { return mReadPos; }
  void SeekStart() { mReadPos = 0; }

 private:
  std::vector<uint8_t> mBytes;
  size_t mBitCount = 0;
  size_t mReadPos = 0;
};

}  // namespace Moss
