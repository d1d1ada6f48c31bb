#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/MemoryImage.h"

namespace Moss {

// Decoded pixels: width x height values 0xAARRGGBB, row after row (the MemoryImage layout).
// Palettes and grey are expanded; a file without alpha gives alpha 255.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

namespace ImageLib {

// Pictures larger than this on either side, or in area, are refused as damaged. The game's
// largest picture is 800 x 600; the area cap keeps a few bytes that claim a huge picture from
// costing a gigabyte.
constexpr int kMaxPictureSide = MemoryImage::kMaxSide;
constexpr int64_t kMaxPictureArea = int64_t(4) << 20;

// Reads a picture by name. A name without extension tries ".png", ".jpg", ".gif" and ".tga" in
// that order; a name with one of those is read as it stands. A missing, truncated or corrupt file
// gives null and one log line. Holds no global state: safe on any thread.
std::unique_ptr<Picture> ReadPicture(const std::string& name);

// Decodes a file held in memory; the kind is recognised from its first bytes (TGA, having no
// signature, is tried last). label names the file in the log line.
std::unique_ptr<Picture> DecodePicture(const uint8_t* data, size_t size, std::string_view label);

// Writes 8-bit RGBA PNG / RGB JPEG files through a temporary name, so that a failed write leaves
// any earlier file whole. False (and a log line) on failure.
bool StorePngFile(const std::string& path, const MemoryImage& image);
bool StoreJpegFile(const std::string& path, const MemoryImage& image, int quality = 80);

}  // namespace ImageLib
}  // namespace Moss
