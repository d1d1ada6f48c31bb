#pragma once
// The game's icon for the desktop's menus, painted afresh at every size the hicolor theme keeps
// (not scaled down from one picture, so the small ones stay crisp and simple).
#include <string>

#include "tools/picturegen/Canvas.h"

namespace PictureGen {

inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Paints the icon into a square canvas of any size.
void PaintIcon(Canvas& c);

// Writes <folder>/<n>x<n>/apps/brindlemoss.png for every size; false when one cannot be written.
bool WriteIcons(const std::string& folder);

// The icon the game gives its window, <data folder>/mainicon.png.
inline constexpr int kWindowIconSize = 64;
bool WriteWindowIcon(const std::string& dataFolder);

}  // namespace PictureGen
