#pragma once
#include <cstdint>
#include <vector>

#include "framework/Rect.h"

namespace Moss {

class MemoryImage;

// What of a frame really differs from the copy of it last passed on: the parts the renderer wrote
// are looked at tile by tile (kDiffTile x kDiffTile pixels, as the screen image keeps its change
// marks), each tile's rows compared with the copy's and copied into it where they differ, and the
// tiles that differed named, as runs along each row of tiles, lengthened downwards while the run
// below is the same. A screen drawn whole every frame (a menu, a map) then passes on only what
// moved. Frame and copy are width x height, pitch width.
constexpr int kDiffTile = 8;
// The tiles that the parts touch are looked at.
void TakeChangedTiles(const uint32_t* frame, uint32_t* copy, int width, int height,
                      const std::vector<Rect>& parts, std::vector<Rect>& changed);
// The tiles marked (one bit a tile, rows of CellWords(columns) words as CellRuns.h lays them).
void TakeMarkedTiles(const uint32_t* frame, uint32_t* copy, int width, int height,
                     const uint64_t* marks, std::vector<Rect>& changed);
// The tiles of the screen image written after its change serial `serial` (the whole image when
// that is not known); the copy is the image's size.
void TakeChangedTiles(const MemoryImage& frame, uint64_t serial, uint32_t* copy,
                      std::vector<Rect>& changed);

}  // namespace Moss
