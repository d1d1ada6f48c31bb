// The libFuzzer program of one target, named by MOSS_FUZZ_TARGET when it is compiled.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/fuzz/FuzzTargets.h"

namespace {

const MossFuzz::Target* gTarget = nullptr;

#ifdef MOSS_FUZZ_OGG_PAGES
// Ogg pages carry a checksum that random changes almost never keep, so most mutations would
// only test the check. Every other mutation has the checksums of the pages it touched mended, so
// damage inside pages reaches the decoder too.
uint32_t OggCrc(const uint8_t* data, size_t size) {
  static uint32_t table[256];
  if (table[1] == 0) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      table[i] = r;
    }
  }
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
  return crc;
}

void MendPageChecksums(uint8_t* data, size_t size) {
  for (size_t pos = 0; pos + 27 <= size; ++pos) {
    if (std::memcmp(data + pos, "OggS", 4) != 0) continue;
    const size_t segments = data[pos + 26];
    if (pos + 27 + segments > size) return;
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) length += data[pos + 27 + i];
    if (pos + length > size) return;
    std::memset(data + pos + 22, 0, 4);
    const uint32_t crc = OggCrc(data + pos, length);
    for (int i = 0; i < 4; ++i) data[pos + 22 + i] = uint8_t(crc >> (8 * i));
    pos += length - 1;
  }
}
#endif

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gTarget = MossFuzz::FindTarget(MOSS_FUZZ_TARGET);
  if (!gTarget) {
    std::fprintf(stderr, "no fuzz target named %s\n", MOSS_FUZZ_TARGET);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MossFuzz::PrepareRun();
  gTarget->run(data, size);
  return 0;
}

#ifdef MOSS_FUZZ_OGG_PAGES
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 2 == 0) MendPageChecksums(data, size);
  return size;
}
#endif
