#pragma once
#include <cstdint>
#include <memory>

#include "framework/Rect.h"

namespace Moss {

class Graphics;

// A picture the renderer can draw and draw into: its size and the grid of cels (animation frames,
// button states) it is cut into. The pixels themselves live in MemoryImage; Image is the interface
// every screen holds.
class Image {
 public:
  Image() = default;
  Image(const Image&) = default;
  Image& operator=(const Image&) = default;
  virtual ~Image() = default;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }

  // The cel grid: columns x rows cels of CelWidth() x CelHeight() (integer division, so a ragged
  // right or bottom strip never belongs to a cel). Both at least 1.
  void SetCelGrid(int columns, int rows);
  int Columns() const { return mColumns; }
  int Rows() const { return mRows; }
  int CelWidth() const { return mColumns > 0 ? mWidth / mColumns : mWidth; }
  int CelHeight() const { return mRows > 0 ? mHeight / mRows : mHeight; }
  // The source rectangle of the cel in column, row (not clipped to the grid).
  Rect CelRect(int column, int row) const;
  // Cel n counts along a row first: column n mod columns, row n div columns.
  Rect CelRectByIndex(int index) const;

  // 32-bit pixels, row after row, Width() per row; null for an image without pixels in memory.
  virtual const uint32_t* Bits() const { return nullptr; }
  // The pixels to write into; null when there are none. The image then counts all of it as
  // changed and finds out its alpha again.
  virtual uint32_t* PaintBits() { return nullptr; }
  // The renderer's own way in: its blends never lower a pixel's alpha, and it reports each area
  // it wrote through NotePainted (opaque: every pixel written there is now opaque).
  virtual uint32_t* RendererBits() { return nullptr; }
  virtual void NotePainted(const Rect& /*area*/, bool /*opaque*/) {}
  // True when every pixel is known to be opaque, so copies may skip blending.
  virtual bool IsOpaque() const { return false; }

  // A painter drawing into this image, clipped to it, pen opaque white, normal blending.
  std::unique_ptr<Graphics> OpenPainter();

 protected:
  void SetSize(int width, int height) {
    mWidth = width;
    mHeight = height;
  }

 private:
  int mWidth = 0;
  int mHeight = 0;
  int mColumns = 1;
  int mRows = 1;
};

}  // namespace Moss
