#pragma once
// Contact sheets: every generated picture as a labelled thumbnail on a checkerboard, so the whole
// set can be looked over at once.
#include <string>
#include <vector>

#include "tools/picturegen/Canvas.h"
#include "tools/picturegen/Manifest.h"

namespace PictureGen {

struct Thumbnail {
  std::string label;
  Canvas picture;  // scaled to fit the sheet's cell
  bool additive = false;
};

Thumbnail MakeThumbnail(const Canvas& picture, const PictureEntry& entry);
bool WriteContactSheets(const std::vector<Thumbnail>& thumbs, const std::string& folder);

}  // namespace PictureGen
