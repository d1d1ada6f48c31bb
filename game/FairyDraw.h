#pragma once
#include <array>

#include "framework/MemoryImage.h"
#include "framework/Rect.h"

namespace Moss {

class Graphics;
class Image;
struct FairyImageSet;

// A fairy's pictures stretched once for a scale she keeps (the main menu's fairies keep their
// depth), as DrawScaledFairy stretches them in every draw. Handed to it for that scale and way of
// stretching, they are drawn as they stand, with the same pixels.
class StretchedFairy {
 public:
  void Make(const FairyImageSet& images, float scale, bool quick);
  // Whether the pictures are those of a draw at the scale with the given way of stretching.
  bool Fits(float scale, bool quick) const { return mMade && scale == mScale && quick == mQuick; }
  // The stretched picture of one of the set's (null for any other).
  const Image* Of(const Image* original) const;

 private:
  bool mMade = false, mQuick = false;
  float mScale = 1;
  std::array<const Image*, 5> mOriginals{};  // the wing cels, then the four glows
  std::array<MemoryImage, 5> mStretched;
};

// A fairy as the fliers of the play screen and the main menu's fairies draw her, centred on (x, y):
// the warm back glow, the wing cel of her beat (facing is the cel row, 0 left or 2 right), the
// front glow, all stretched and dimmed by the scale; at scale 1 unstretched. Leaves normal
// blending, an opaque white pen and no tinting.
void DrawScaledFairy(Graphics& g, const FairyImageSet& images, float x, float y, float scale,
                     int facing, int wingCounter, int frontGlow, int backGlow,
                     const StretchedFairy* stretched = nullptr);
// The box around all that DrawScaledFairy writes for the same place, scale and facing.
Rect ScaledFairyBounds(const FairyImageSet& images, float x, float y, float scale, int facing);

}  // namespace Moss
