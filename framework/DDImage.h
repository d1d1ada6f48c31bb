#pragma once
#include "framework/MemoryImage.h"

namespace Moss {

// An image that may live on a display surface. The renderer draws from and into memory pixels, so
// the surface here is bookkeeping: which images asked for one, which hold one now, so that screens
// build, drop and rebuild surfaces around display-mode changes exactly as they are written.
class DDImage : public MemoryImage {
 public:
  DDImage() = default;
  DDImage(int width, int height) : MemoryImage(width, height) {}
  DDImage(const DDImage& other) = default;
  DDImage& operator=(const DDImage& other) = default;

  // Marks the image as one that belongs on a display surface.
  void SetLivesOnSurface(bool lives) { mLivesOnSurface = lives; }
  bool LivesOnSurface() const { return mLivesOnSurface; }

  // Gives the image its display surface now (true once it has one).
  bool BuildSurface();
  // Frees the surface; the pixels stay in memory.
  void DropSurface();
  // Takes over an existing surface (the display's screen): its pixels become this image's pixels
  // and the image holds that surface until DropSurface.
  bool AdoptSurface(const MemoryImage& surface);
  bool HasSurface() const { return mHasSurface; }

  void DeleteNativeData() override;
  void RebuildNativeData() override;

 private:
  bool mLivesOnSurface = false;
  bool mHasSurface = false;
  bool mHadSurface = false;  // remembered across DeleteNativeData for the rebuild
};

}  // namespace Moss
