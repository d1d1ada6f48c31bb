/*
 * Scrambles and restores effect data byte by byte, each byte depending only on its value and its
 * file position. The position yields a key, a rotation and an offset; scrambling applies them in
 * that order and descrambling undoes them in reverse. The file copy runs the same rule over 64 KB
 * pieces, carrying the position along. Changing a constant or the order makes files already
 * scrambled unreadable.
 */
#include "app/sound/SoundScramble.h"

#include <cstdio>
#include <vector>

#include "framework/AtomicFile.h"
#include "framework/Log.h"

namespace Moss {
namespace {

// A position hash gives each byte its own key; the rotation and offset make the same plain byte
// look different at neighbouring positions, so no run of the Ogg headers shows through.
uint8_t KeyAt(uint64_t position) {
  uint32_t x = static_cast<uint32_t>(position) * 0x9E3779B1u + 0x6D2B79F5u;
  // Mixes in the upper half of the position, which the line above discards; it adds nothing below
  // 4 GiB.
  x ^= static_cast<uint32_t>(position >> 32) * 0x85EBCA77u;
  x ^= x >> 15;
  x *= 0x2C1B3C6Du;
  x ^= x >> 12;
  return static_cast<uint8_t>(x >> 24);
}

// From 1 to 7, so a rotation is never a whole turn that leaves the bits in place: position 6 gives
// 7, position 7 gives 1 again.
int RotationAt(uint64_t position) { return 1 + static_cast<int>(position % 7); }

// Wraps modulo 256: position 2 gives 302 + 89 = 391, stored as 135. The addition and subtraction
// that use it wrap too, so they cancel exactly.
uint8_t OffsetAt(uint64_t position) { return static_cast<uint8_t>(position * 151u + 89u); }

uint8_t RotateLeft(uint8_t v, int r) { return static_cast<uint8_t>((v << r) | (v >> (8 - r))); }
uint8_t RotateRight(uint8_t v, int r) { return static_cast<uint8_t>((v >> r) | (v << (8 - r))); }

}  // namespace

uint8_t ScrambleByte(uint8_t plain, uint64_t position) {
  const uint8_t mixed =
      RotateLeft(static_cast<uint8_t>(plain ^ KeyAt(position)), RotationAt(position));
  return static_cast<uint8_t>(mixed + OffsetAt(position));
}

uint8_t DescrambleByte(uint8_t stored, uint64_t position) {
  const uint8_t mixed = static_cast<uint8_t>(stored - OffsetAt(position));
  return static_cast<uint8_t>(RotateRight(mixed, RotationAt(position)) ^ KeyAt(position));
}

void ScrambleBytes(std::span<uint8_t> bytes, uint64_t firstPosition) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = ScrambleByte(bytes[i], firstPosition + i);
}

void DescrambleBytes(std::span<uint8_t> bytes, uint64_t firstPosition) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = DescrambleByte(bytes[i], firstPosition + i);
}

bool DescrambleFileCopy(const std::string& sourcePath, const std::string& destinationPath,
                        size_t maxBytes) {
  std::FILE* destination = OpenFileToWrite(destinationPath, false);
  std::FILE* source = nullptr;
  OpenFileToRead(sourcePath, source);
  if (!source || !destination) {
    LogLine("sound: cannot " +
            std::string(source ? "write " + destinationPath : "read " + sourcePath));
    if (source) std::fclose(source);
    if (destination) std::fclose(destination);
    return false;
  }
  bool ok = true, tooLarge = false;
  std::vector<uint8_t> chunk(64 * 1024);
  uint64_t position = 0;
  for (;;) {
    const size_t got = std::fread(chunk.data(), 1, chunk.size(), source);
    if (got == 0) break;
    // Position never passes maxBytes, so the subtraction cannot wrap. A source of exactly maxBytes
    // is accepted; one byte more stops the copy before that piece is written.
    if (got > maxBytes - position) {
      tooLarge = true;
      break;
    }
    DescrambleBytes(std::span(chunk.data(), got), position);
    position += got;
    if (std::fwrite(chunk.data(), 1, got, destination) != got) {
      ok = false;
      break;
    }
  }
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
  if (std::ferror(source)) ok = false;
  std::fclose(source);
  // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
  if (std::fclose(destination) != 0) ok = false;
  if (tooLarge) {
    LogLine("sound: " + sourcePath + " is too large to be an effect");
  } else if (!ok) {
    LogLine("sound: the plain copy of " + sourcePath + " was not written whole");
  }
  return ok && !tooLarge;
}

}  // namespace Moss
