#include <vector>

#include "framework/PictureCodecs.h"

// TGA is read by hand: an 18-byte header, an optional id and colour map, then the pixels, raw or
// run-length packed. Supported: colour-mapped (types 1, 9), true colour (2, 10) and grey (3, 11)
// at 8, 15, 16, 24 or 32 bits. Every read is checked against the end of the data.
namespace Moss::ImageLib::Codecs {
namespace {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
  bool Skip(size_t n) {
    if (n > mSize - mPos) return false;
    mPos += n;
    return true;
  }
  size_t Remaining() const { return mSize - mPos; }
  bool Bytes(uint8_t* out, size_t n) {
    if (n > mSize - mPos) return false;
    for (size_t i = 0; i < n; ++i) out[i] = mData[mPos + i];
    mPos += n;
    return true;
  }

 private:
  const uint8_t* mData;
  size_t mSize;
  size_t mPos = 0;
};

// One stored colour of bits 15, 16, 24 or 32 to a pixel; alphaBits says whether alpha is real.
uint32_t ColourFrom(const uint8_t* p, int bits, int alphaBits) {
  switch (bits) {
    case 15:
    case 16: {
      uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
      uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      uint32_t a = (bits == 16 && alphaBits == 1) ? ((v & 0x8000) ? 255 : 0) : 255;
      return Argb((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2), a);
    }
    case 24: return Argb(p[2], p[1], p[0]);
    default: return Argb(p[2], p[1], p[0], alphaBits >= 8 ? p[3] : 255);
  }
}

}  // namespace

bool DecodeTga(const uint8_t* data, size_t size, Picture& out, std::string& error) {
  Reader in(data, size);
  uint8_t h[18];
  if (!in.Bytes(h, 18)) {
    error = "not a picture file";
    return false;
  }
  const int idLength = h[0], mapType = h[1], type = h[2];
  const int mapFirst = h[3] | (h[4] << 8), mapLength = h[5] | (h[6] << 8), mapBits = h[7];
  const int width = h[12] | (h[13] << 8), height = h[14] | (h[15] << 8);
  const int bits = h[16], descriptor = h[17];
  const int alphaBits = descriptor & 15;
  const int base = type & ~8;
  const bool packed = type & 8;
  bool valid = (type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11) &&
               mapType <= 1 && SizeAllowed(width, height) && (descriptor & 0xc0) == 0;
  if (valid && base == 1)
    valid = mapType == 1 && bits == 8 && mapLength > 0 &&
            (mapBits == 15 || mapBits == 16 || mapBits == 24 || mapBits == 32);
  if (valid && base == 2) valid = bits == 15 || bits == 16 || bits == 24 || bits == 32;
  if (valid && base == 3) valid = bits == 8;
  if (!valid) {
    error = "not a supported picture file";
    return false;
  }
  if (!in.Skip(size_t(idLength))) {
    error = "file ends early";
    return false;
  }
  std::vector<uint32_t> palette;
  if (mapType == 1 && base != 1) {
    // A true-colour or grey file may carry a colour map it does not use, with entries of any
    // size: skipped unread, as they would not fit the entry buffer below.
    if (!in.Skip(size_t(mapLength) * size_t((mapBits + 7) / 8))) {
      error = "file ends early";
      return false;
    }
  } else if (mapType == 1) {
    const int entryBytes = (mapBits + 7) / 8;
    palette.assign(256, 0);
    for (int i = 0; i < mapLength; ++i) {
      uint8_t e[4];
      if (!in.Bytes(e, size_t(entryBytes))) {
        error = "file ends early";
        return false;
      }
      int index = mapFirst + i;
      if (index < 256)
        palette[size_t(index)] =
            ColourFrom(e, mapBits, mapBits == 32 ? 8 : (mapBits == 16 ? 1 : 0));
    }
  }
  const int pixelBytes = (bits + 7) / 8;
  const size_t count = size_t(width) * height;
  // The pixels must be there before they are allocated: raw data takes pixelBytes a pixel, packed
  // data at least one header and one pixel per 128.
  const size_t leastBytes =
      packed ? (count + 127) / 128 * (1 + size_t(pixelBytes)) : count * size_t(pixelBytes);
  if (leastBytes > in.Remaining()) {
    error = "data too short for its size";
    return false;
  }
  auto decode = [&](const uint8_t* p) -> uint32_t {
    if (base == 1) return palette[p[0]];
    if (base == 3) return Argb(p[0], p[0], p[0]);
    return ColourFrom(p, bits, alphaBits);
  };
  std::vector<uint32_t> pixels(count);
  size_t done = 0;
  uint8_t px[4];
  while (done < count) {
    if (!packed) {
      if (!in.Bytes(px, size_t(pixelBytes))) break;
      pixels[done++] = decode(px);
      continue;
    }
    uint8_t head;
    if (!in.Bytes(&head, 1)) break;
    size_t run = size_t(head & 0x7f) + 1;
    if (run > count - done) {
      error = "packet runs past the picture";
      return false;
    }
    if (head & 0x80) {
      if (!in.Bytes(px, size_t(pixelBytes))) break;
      uint32_t v = decode(px);
      for (size_t k = 0; k < run; ++k) pixels[done++] = v;
    } else {
      for (size_t k = 0; k < run; ++k) {
        if (!in.Bytes(px, size_t(pixelBytes))) {
          error = "file ends early";
          return false;
        }
        pixels[done++] = decode(px);
      }
    }
  }
  if (done < count) {
    error = "file ends early";
    return false;
  }
  // Rows are stored bottom-up unless descriptor bit 5 says top-down; bit 4 mirrors them.
  const bool topDown = descriptor & 0x20, rightToLeft = descriptor & 0x10;
  out.width = width;
  out.height = height;
  out.pixels.resize(count);
  for (int y = 0; y < height; ++y) {
    const uint32_t* srow = pixels.data() + size_t(topDown ? y : height - 1 - y) * width;
    uint32_t* drow = out.pixels.data() + size_t(y) * width;
    for (int x = 0; x < width; ++x) drow[x] = srow[rightToLeft ? width - 1 - x : x];
  }
  return true;
}

}  // namespace Moss::ImageLib::Codecs
