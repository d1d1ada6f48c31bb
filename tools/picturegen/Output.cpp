/*
 * Stores pictures and text so that a target whose bytes would not change is left untouched. Both
 * store functions create the folder, write a new file beside the target and hand it to Settle,
 * which either drops it or renames it over the target. They return false when writing or replacing
 * fails.
 */
#include "tools/picturegen/Output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/MemoryImage.h"
#include "framework/PictureFile.h"

namespace PictureGen {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
  // Binary mode keeps the bytes unaltered for the comparison.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces path by fresh when their bytes differ; otherwise drops fresh and leaves path untouched.
bool Settle(const std::string& fresh, const std::string& path) {
  std::error_code ec;
  if (fs::exists(path, ec) && ReadAll(fresh) == ReadAll(path)) {
    fs::remove(fresh, ec);
    return true;
  }
  // With an error code passed in, a failure is reported here instead of thrown, and the new file
  // is then removed.
  fs::rename(fresh, path, ec);
  if (ec) {
    std::fprintf(stderr, "picturegen: cannot replace %s: %s\n", path.c_str(), ec.message().c_str());
    fs::remove(fresh, ec);
    return false;
  }
  return true;
}

}  // namespace

bool StorePicture(const Canvas& canvas, const std::string& path, bool opaque) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::vector<uint8_t> rgba = ToRgba8(canvas, opaque);
  Moss::MemoryImage image(canvas.Width(), canvas.Height());
  uint32_t* bits = image.MutableBits();
  // Packs red, green, blue, alpha bytes with alpha on top: 1, 2, 3, 255 becomes 0xFF010203.
  for (size_t i = 0, n = size_t(canvas.Width()) * canvas.Height(); i < n; ++i)
    bits[i] = uint32_t(rgba[4 * i + 3]) << 24 | uint32_t(rgba[4 * i]) << 16 |
              uint32_t(rgba[4 * i + 1]) << 8 | uint32_t(rgba[4 * i + 2]);
  const std::string fresh = path + ".new.png";
  if (!Moss::ImageLib::StorePngFile(fresh, image)) {
    std::fprintf(stderr, "picturegen: cannot write %s\n", path.c_str());
    return false;
  }
  return Settle(fresh, path);
}

bool StoreText(const std::string& path, std::string_view text) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string fresh = path + ".new";
  {
    // The inner scope closes the stream, so the text is flushed before Settle reads the file back.
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out) {
      std::fprintf(stderr, "picturegen: cannot write %s\n", fresh.c_str());
      return false;
    }
  }
  return Settle(fresh, path);
}

}  // namespace PictureGen
