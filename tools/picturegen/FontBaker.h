#pragma once
// Rasterises the six image fonts: each glyph styled (gradient, rim, shadow) into one picture, and a
// descriptor in the game's image-font format beside it.
#include <string>
#include <vector>

#include "tools/picturegen/Text.h"

namespace PictureGen {

struct FontLook {
  std::string name;  // "Score": writes fonts/Score.txt and fonts/Score.png
  TextStyle style;
  int lineHeight = 0;  // 0: the face's own line height
};

// The looks of the game's six fonts.
std::vector<FontLook> GameFontLooks();

// Bakes one font into dataDir/fonts/. False when the face cannot be opened or a file not written.
bool BakeFont(const FontLook& look, const std::string& dataDir);

}  // namespace PictureGen
