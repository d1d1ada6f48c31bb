#pragma once
#include <cstdint>
#include <vector>

#include "framework/Rect.h"

namespace Moss {

// What of a frame really differs from the copy of it last passed on: the parts the renderer wrote
// are looked at tile by tile (kTile x kTile pixels, as the image keeps its change marks), and
// only tiles whose pixels changed are copied into the copy and named, as runs along each row of
// tiles. A screen drawn whole every frame (a menu, a map) then passes on only what moved. Both
// images are width x height, pitch width.
constexpr int kDiffTile = 16;
void TakeChangedTiles(const uint32_t* frame, uint32_t* copy, int width, int height,
                      const std::vector<Rect>& parts, std::vector<Rect>& changed);

}  // namespace Moss
