#pragma once
// Writing generated files so that an unchanged file keeps its bytes and its time stamp: each file
// is written to a temporary name first and only replaces the old one when it differs.
#include <string>
#include <string_view>

#include "tools/picturegen/Canvas.h"

namespace PictureGen {

// Writes the canvas as an 8-bit RGBA PNG through the framework's picture writer.
bool StorePicture(const Canvas& canvas, const std::string& path, bool opaque);
bool StoreText(const std::string& path, std::string_view text);

}  // namespace PictureGen
