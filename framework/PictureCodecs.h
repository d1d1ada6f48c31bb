#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/MemoryImage.h"
#include "framework/PictureFile.h"

// The decoders and encoders behind PictureFile.h. Each decoder reads only inside [data, data +
// size), keeps its state on the stack, and on failure returns false with a short reason.
namespace Moss::ImageLib::Codecs {

inline uint32_t Argb(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// True when a picture of this size may be allocated.
inline bool SizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPictureArea;
}

bool IsPng(const uint8_t* data, size_t size);
bool IsJpeg(const uint8_t* data, size_t size);
bool IsGif(const uint8_t* data, size_t size);

bool DecodePng(const uint8_t* data, size_t size, Picture& out, std::string& error);
bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out, std::string& error);
bool DecodeGif(const uint8_t* data, size_t size, Picture& out, std::string& error);
bool DecodeTga(const uint8_t* data, size_t size, Picture& out, std::string& error);

// Write straight to path (the caller renames a temporary file into place).
bool EncodePng(const std::string& path, const MemoryImage& image, std::string& error);
bool EncodeJpeg(const std::string& path, const MemoryImage& image, int quality, std::string& error);

}  // namespace Moss::ImageLib::Codecs
