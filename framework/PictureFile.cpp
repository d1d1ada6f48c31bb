#include "framework/PictureFile.h"

#include "framework/Log.h"

namespace Moss::ImageLib {

std::unique_ptr<Picture> ReadPicture(const std::string& name) {
  LogLine("picture: cannot read " + name);
  return nullptr;
}

std::unique_ptr<Picture> DecodePicture(const uint8_t*, size_t, std::string_view) { return nullptr; }

bool StorePngFile(const std::string&, const MemoryImage&) { return false; }
bool StoreJpegFile(const std::string&, const MemoryImage&, int) { return false; }

}  // namespace Moss::ImageLib
