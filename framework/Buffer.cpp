/*
 * Packs values into a growing byte vector one bit at a time and reads them back through a separate
 * position, so writing never moves the reader. The wider reads and writes reduce to the two bit
 * loops, which keep the bit count within the bytes held.
 */
#include "framework/Buffer.h"

#include <algorithm>

namespace Moss {

Buffer::Buffer(std::vector<uint8_t> bytes)
    : mBytes(std::move(bytes)), mBitCount(mBytes.size() * 8) {}

void Buffer::Clear() {
  mBytes.clear();
  mBitCount = 0;
  mReadPos = 0;
}

void Buffer::WriteBits(uint32_t value, int bits) {
  for (int i = 0; i < bits && i < 32; ++i) {
    const size_t byte = mBitCount / 8;
    // A new byte starts at 0, so only 1 bits need setting.
    if (byte == mBytes.size()) mBytes.push_back(0);
    if ((value >> i) & 1u) mBytes[byte] |= static_cast<uint8_t>(1u << (mBitCount % 8));
    ++mBitCount;
  }
}

void Buffer::WriteBytes(std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes) WriteByte(b);
}

void Buffer::WriteText(std::string_view text) {
  const size_t length = std::min<size_t>(text.size(), 0xFFFF);
  WriteShort(static_cast<uint16_t>(length));
  WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), length});
}

uint32_t Buffer::ReadUBits(int bits) {
  uint32_t value = 0;
  for (int i = 0; i < bits && i < 32; ++i) {
    if (mReadPos >= mBitCount) break;  // past the end: the remaining bits read as 0
    if ((mBytes[mReadPos / 8] >> (mReadPos % 8)) & 1u) value |= 1u << i;
    ++mReadPos;
  }
  return value;
}

int32_t Buffer::ReadSBits(int bits) {
  if (bits <= 0) return 0;
  bits = std::min(bits, 32);
  uint32_t value = ReadUBits(bits);
  // Three bits 101 read as 5 and become -3. A full 32-bit value skips this, since shifting by 32
  // is undefined.
  if (bits < 32 && (value >> (bits - 1)) & 1u) value |= ~0u << bits;
  return static_cast<int32_t>(value);
}

std::vector<uint8_t> Buffer::ReadBytes(size_t count) {
  // Cut before allocating, so a huge count from a damaged stream cannot claim memory.
  count = std::min(count, BytesLeft());
  std::vector<uint8_t> bytes(count);
  for (uint8_t& b : bytes) b = ReadByte();
  return bytes;
}

std::string Buffer::ReadText() {
  const std::vector<uint8_t> bytes = ReadBytes(ReadShort());
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace Moss
