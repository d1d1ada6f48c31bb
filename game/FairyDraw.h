#pragma once
#include "framework/Rect.h"

namespace Moss {

class Graphics;
struct FairyImageSet;

// A fairy as the fliers of the play screen and the main menu's fairies draw her, centred on (x, y):
// the warm back glow, the wing cel of her beat (facing is the cel row, 0 left or 2 right), the
// front glow, all stretched and dimmed by the scale; at scale 1 unstretched. Leaves normal
// blending, an opaque white pen and no tinting.
void DrawScaledFairy(Graphics& g, const FairyImageSet& images, float x, float y, float scale,
                     int facing, int wingCounter, int frontGlow, int backGlow);
// The box around all that DrawScaledFairy writes for the same place, scale and facing.
Rect ScaledFairyBounds(const FairyImageSet& images, float x, float y, float scale, int facing);

}  // namespace Moss
