/*
 * Turns picture files into 0xAARRGGBB pixels and writes images back as PNG or JPEG. For reading,
 * the name only selects which path to load; the decoder is then chosen from the bytes, so a PNG
 * stored as .jpg still opens. Writing goes to a temporary name, which is renamed over the target
 * once the encoder has succeeded. A failure on either route leaves one log line and a null or
 * false result.
 */
#include "framework/PictureFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/AtomicFile.h"
#include "framework/Log.h"
#include "framework/PictureCodecs.h"

namespace Moss::ImageLib {
namespace {

// No picture file of the game comes near this; a larger file is refused, read no further.
constexpr size_t kMaxFileBytes = 256u << 20;

// The first of these that exists decides: with both hero.png and hero.jpg present, hero.png is
// read.
constexpr const char* kExtensions[] = {".png", ".jpg", ".gif", ".tga"};

// Compares a lower-cased copy, so "A.PNG" passes. Another suffix counts as none: "map.v2" makes
// ReadPicture try "map.v2.png" and so on.
bool HasPictureExtension(const std::string& name) {
  std::string ext = std::filesystem::path(name).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif" || ext == ".tga";
}

void LogFailure(std::string_view what, std::string_view name, const std::string& why) {
  std::string line(what);
  line += name;
  line += ": ";
  line += why;
  LogLine(line);
}

// Writes through "path.tmp" and renames it into place.
bool StoreThroughTemporary(const std::string& path, const MemoryImage& image, std::string_view kind,
                           bool (*encode)(const std::string&, const MemoryImage&, int,
                                          std::string&),
                           int quality) {
  std::string temp = path + ".tmp";
  std::string error;
  if (!encode(temp, image, quality, error)) {
    std::remove(temp.c_str());
    LogFailure(std::string("picture: cannot write ") + std::string(kind) + " ", path, error);
    return false;
  }
  std::error_code ec;
  // The error_code overload reports failure without throwing, so the temporary file can still be
  // removed below.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    LogFailure("picture: cannot write ", path, ec.message());
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Picture> DecodePicture(const uint8_t* data, size_t size, std::string_view label) {
  auto picture = std::make_unique<Picture>();
  std::string error;
  bool ok = false;
  if (!data || size == 0) {
    error = "empty file";
  } else if (Codecs::IsPng(data, size)) {
    ok = Codecs::DecodePng(data, size, *picture, error);
  } else if (Codecs::IsJpeg(data, size)) {
    ok = Codecs::DecodeJpeg(data, size, *picture, error);
  } else if (Codecs::IsGif(data, size)) {
    ok = Codecs::DecodeGif(data, size, *picture, error);
  } else {
    ok = Codecs::DecodeTga(data, size, *picture, error);
  }
  // Whoever walks the pixels by width and height relies on this count, so it is checked once for
  // all decoders.
  if (ok && picture->pixels.size() != size_t(picture->width) * size_t(picture->height)) {
    ok = false;
    error = "decoder gave a wrong pixel count";
  }
  if (!ok) {
    LogFailure("picture: cannot read ", label, error);
    return nullptr;
  }
  return picture;
}

std::unique_ptr<Picture> ReadPicture(const std::string& name) {
  std::vector<std::string> candidates;
  if (HasPictureExtension(name)) {
    candidates.push_back(name);
  } else {
    for (const char* ext : kExtensions) candidates.push_back(name + ext);
  }
  for (const std::string& path : candidates) {
    std::vector<uint8_t> bytes;
    switch (ReadFileLimited(path, kMaxFileBytes, bytes)) {
      // Only a missing file moves on to the next extension. One that exists but cannot be read or
      // decoded ends the search.
      case ReadFileResult::kMissing: continue;
      case ReadFileResult::kFailed:
        LogFailure("picture: cannot read ", path, "read failed");
        return nullptr;
      case ReadFileResult::kRead: break;
    }
    if (bytes.size() > kMaxFileBytes) {
      LogFailure("picture: cannot read ", path, "file too large");
      return nullptr;
    }
    return DecodePicture(bytes.data(), bytes.size(), path);
  }
  LogFailure("picture: cannot read ", name, "no such file");
  return nullptr;
}

bool StorePngFile(const std::string& path, const MemoryImage& image) {
  // PNG has no quality setting, so this adapter drops the number to fit the shared encoder
  // signature; it captures nothing, as a plain function pointer requires.
  auto png = [](const std::string& p, const MemoryImage& img, int, std::string& e) {
    return Codecs::EncodePng(p, img, e);
  };
  return StoreThroughTemporary(path, image, "png", png, 0);
}

bool StoreJpegFile(const std::string& path, const MemoryImage& image, int quality) {
  // Quality 0 is stored as 1, and 150 as 100.
  return StoreThroughTemporary(path, image, "jpeg", Codecs::EncodeJpeg,
                               std::clamp(quality, 1, 100));
}

}  // namespace Moss::ImageLib
