/*
 * Works out which grid cells of the target need all layers and which can be copied from a finished
 * picture. Draw asks Split first: on true, mPutBack, mBehind and mSeeThrough are ready for that
 * draw; on false, Draw falls back to whole layers. WorkOutCells goes over the target pixel by
 * pixel, so Split runs it again only when the recorded Look differs. DrawTrees lays the trees in
 * both ways of drawing and also inside WorkOutCells, which keeps the pixels the same.
 */
#include "frontend/menu/TreeCover.h"

#include <algorithm>
#include <cstring>

namespace Moss {

void TreeCover::DrawTrees(Graphics& g, std::span<const Tree> trees) {
  for (const Tree& tree : trees) {
    if (tree.Picture) g.BlitAt(tree.Picture, tree.X, tree.Y);
  }
}

bool TreeCover::Split(const Graphics& g, const MemoryImage& background,
                      std::span<const Tree> trees) {
  const DrawRegion& region = *g.Region();
  const Image* target = g.Target();
  // The region must span the whole target since the cells are laid out over all of it, and Sources
  // has room for only kMostTrees trees after the background.
  if (!target || !background.IsOpaque() || trees.size() > kMostTrees ||
      region.Width() != target->Width() || region.Height() != target->Height())
    return false;
  Look look;
  look.Width = target->Width();
  look.Height = target->Height();
  look.TranslationX = g.TranslationX();
  look.TranslationY = g.TranslationY();
  look.Trees = trees.size();
  look.Sources[0] = {background.Identity(), background.ChangeSerial(), 0, 0};
  for (size_t i = 0; i < trees.size(); ++i) {
    if (const MemoryImage* picture = trees[i].Picture)
      look.Sources[i + 1] = {picture->Identity(), picture->ChangeSerial(), trees[i].X, trees[i].Y};
  }
  if (!mKnown || !(look == mLook)) {
    WorkOutCells(look, background, trees);
    mLook = look;
    mKnown = true;
  }
  // The cells are kept from draw to draw but the region may change each time, so the cut is made
  // on every call.
  mBehind.Intersect(region, mBehindCells);
  mSeeThrough.Intersect(region, mSeeThroughCells);
  return true;
}

void TreeCover::WorkOutCells(const Look& look, const MemoryImage& background,
                             std::span<const Tree> trees) {
  const int w = look.Width, h = look.Height, tx = look.TranslationX, ty = look.TranslationY;
  // Per target pixel: 1 when some tree shows there, with 2 when some tree is opaque there.
  std::vector<uint8_t> shown(size_t(w) * size_t(h), 0);
  for (const Tree& tree : trees) {
    const MemoryImage* picture = tree.Picture;
    if (!picture || !picture->Bits()) continue;
    const int64_t left = int64_t(tree.X) + tx, top = int64_t(tree.Y) + ty;
    const int64_t x0 = std::max<int64_t>(left, 0),
                  x1 = std::min<int64_t>(left + picture->Width(), w);
    const int64_t y0 = std::max<int64_t>(top, 0),
                  y1 = std::min<int64_t>(top + picture->Height(), h);
    for (int64_t y = y0; y < y1; ++y) {
      const uint32_t* row = picture->Bits() + size_t(y - top) * size_t(picture->Width());
      uint8_t* out = shown.data() + size_t(y) * size_t(w);
      for (int64_t x = x0; x < x1; ++x) {
        const uint32_t a = row[x - left] >> 24;
        // Alpha 255 sets both bits (3), alpha 128 only the first (1) and alpha 0 none; the OR lets
        // overlapping trees add up.
        out[x] |= uint8_t((a != 0 ? 1 : 0) | (a == 255 ? 2 : 0));
      }
    }
  }

  // The background with every tree on it, of which the covered cells are kept.
  MemoryImage still = background;
  still.FixAlphaKind(false, false);
  {
    Graphics sg(still);
    DrawTrees(sg, trees);
  }
  mPutBack = background;
  uint32_t* putBack = mPutBack.MutableBits();
  const Rect backgroundBox(tx, ty, background.Width(), background.Height());

  constexpr int kCell = DrawRegion::kCell;
  const int columns = (w + kCell - 1) / kCell, rows = (h + kCell - 1) / kCell;
  mBehindCells.Reset(w, h);
  mSeeThroughCells.Reset(w, h);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Rect cell = Rect(column * kCell, row * kCell, kCell, kCell).Intersect(Rect(0, 0, w, h));
      // A bit stays in all only if every pixel has it, and enters any if one does: pixels 3, 3 and
      // 1 give all = 1 and any = 3, so the cell is not covered.
      uint8_t all = 3, any = 0;
      for (int y = cell.y; y < cell.Bottom(); ++y) {
        for (int x = cell.x; x < cell.Right(); ++x) {
          const uint8_t s = shown[size_t(y) * size_t(w) + size_t(x)];
          all &= s;
          any |= s;
        }
      }
      // Covered only where the finished picture can hold the cell.
      if ((all & 2) && backgroundBox.Intersect(cell) == cell) {
        // The rows are found in background coordinates, so the translation is taken off: with tx =
        // 10, target column 32 is background column 22.
        for (int y = cell.y; y < cell.Bottom(); ++y) {
          const size_t from = size_t(y - ty) * size_t(background.Width()) + size_t(cell.x - tx);
          std::memcpy(putBack + from, still.Bits() + from, size_t(cell.w) * sizeof(uint32_t));
        }
        continue;
      }
      mBehindCells.Add(cell);
      if (any & 1) mSeeThroughCells.Add(cell);
    }
  }
  mBehindCells.Finish();
  mSeeThroughCells.Finish();
  mPutBack.FixAlphaKind(false, false);
}

}  // namespace Moss
