/*
 * Two flags track a surface: deleting native data clears only the current one, so a rebuild
 * restores surfaces that existed before, while dropping clears both and leaves a rebuild nothing
 * to restore.
 */
#include "framework/DDImage.h"

namespace Moss {

bool DDImage::BuildSurface() {
  mHasSurface = true;
  mHadSurface = true;
  return true;
}

void DDImage::DropSurface() {
  mHasSurface = false;
  mHadSurface = false;
}

bool DDImage::AdoptSurface(const MemoryImage& surface) {
  std::vector<uint32_t> pixels = surface.PixelVector();
  if (!SetPixels(std::move(pixels), surface.Width(), surface.Height())) return false;
  mHasSurface = true;
  mHadSurface = true;
  return true;
}

void DDImage::DeleteNativeData() { mHasSurface = false; }

void DDImage::RebuildNativeData() {
  if (mHadSurface) mHasSurface = true;
}

}  // namespace Moss
