/*
 * Cuts an image into equal cels, gives their source rectangles, and opens a painter that draws
 * into the image.
 */
#include "framework/Image.h"

#include <algorithm>

#include "framework/Graphics.h"

namespace Moss {

void Image::SetCelGrid(int columns, int rows) {
  mColumns = std::max(1, columns);
  mRows = std::max(1, rows);
}

Rect Image::CelRect(int column, int row) const {
  int w = CelWidth(), h = CelHeight();
  return Rect(column * w, row * h, w, h);
}

Rect Image::CelRectByIndex(int index) const {
  // With 4 columns, index 6 is column 2, row 1.
  if (index < 0) return Rect(0, 0, 0, 0);
  return CelRect(index % mColumns, index / mColumns);
}

std::unique_ptr<Graphics> Image::OpenPainter() { return std::make_unique<Graphics>(*this); }

}  // namespace Moss
