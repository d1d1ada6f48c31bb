#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace Moss {

// Little-endian fields without padding, as the save file stores them on every platform.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : mOut(out) {}

  void U8(uint8_t value) { mOut.push_back(value); }
  void I32(int32_t value) { Unsigned(static_cast<uint32_t>(value), 4); }
  void I64(int64_t value) { Unsigned(static_cast<uint64_t>(value), 8); }
  void F32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    Unsigned(bits, 4);
  }
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    mOut.insert(mOut.end(), bytes, bytes + size);
  }

 private:
  void Unsigned(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) mOut.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  std::vector<uint8_t>& mOut;
};

// Reads what ByteWriter wrote. Reading past the end yields zeros and marks the reader as overrun,
// so a short buffer can never be read out of bounds.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> in) : mIn(in) {}

  uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Unsigned(4))); }
  int64_t I64() { return static_cast<int64_t>(Unsigned(8)); }
  float F32() {
    const uint32_t bits = static_cast<uint32_t>(Unsigned(4));
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
  }
  void Bytes(void* data, size_t size) {
    if (!Take(size)) {
      std::memset(data, 0, size);
      return;
    }
    std::memcpy(data, mIn.data() + mPos - size, size);
  }

  size_t Position() const { return mPos; }
  bool Overrun() const { return mOverrun; }

 private:
  bool Take(size_t size) {
    if (mOverrun || mIn.size() - mPos < size) {
      mOverrun = true;
      return false;
    }
    mPos += size;
    return true;
  }
  uint64_t Unsigned(int size) {
    if (!Take(size)) return 0;
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<uint64_t>(mIn[mPos - size + i]) << (8 * i);
    return value;
  }
  std::span<const uint8_t> mIn;
  size_t mPos = 0;
  bool mOverrun = false;
};

}  // namespace Moss
