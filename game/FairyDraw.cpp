/*
 * Draws a fairy as three layers on one centre, a glow, a wing cel and a second glow, and works out
 * the box they cover. CentredBox is shared by drawing, stretching ahead and measuring, so that
 * their pixel sizes agree. StretchedFairy does the stretching once in Make; DrawScaledFairy copies
 * those pictures when their scale and stretch mode fit the draw, and otherwise stretches the
 * originals on the spot.
 */
#include "game/FairyDraw.h"

#include <algorithm>

#include "app/assets/FairyImages.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "game/FairyGlow.h"

namespace Moss {
namespace {

constexpr int kFacingRight = 2;

// A picture centred on (x, y), stretched by the scale; at scale 1 it keeps its own size.
Rect CentredBox(float x, float y, int w, int h, float scale) {
  // Half the size is a whole number here, unlike below: a picture 5 wide centred on 10 starts at
  // 8, where the stretching branch would truncate 7.5 to 7.
  if (scale == 1.0f)
    return {static_cast<int>(x - static_cast<float>(w / 2)),
            static_cast<int>(y - static_cast<float>(h / 2)), w, h};
  const float sw = static_cast<float>(w) * scale, sh = static_cast<float>(h) * scale;
  // The size is truncated apart from the position, so it depends only on the picture and the
  // scale; Make relies on this when it measures a cel centred on 0.
  return {static_cast<int>(x - sw / 2), static_cast<int>(y - sh / 2), static_cast<int>(sw),
          static_cast<int>(sh)};
}

// The pictures a draw at the scale stretches, already stretched; null when there are none.
const StretchedFairy* StretchedFor(const Graphics& g, const StretchedFairy* stretched,
                                   float scale) {
  // The scale must match exactly, since the blits that follow copy pixels without resizing. Null
  // sends the caller to stretch in the draw.
  return stretched && scale != 1.0f && stretched->Fits(scale, g.IsQuickStretch()) ? stretched
                                                                                  : nullptr;
}

void BlitCentred(Graphics& g, const Image* image, float x, float y, float scale,
                 const StretchedFairy* stretched) {
  if (image == nullptr) return;
  const Rect box = CentredBox(x, y, image->Width(), image->Height(), scale);
  if (scale == 1.0f) {
    g.BlitAt(image, box.x, box.y);
  } else if (stretched) {
    g.BlitAt(stretched->Of(image), box.x, box.y);
  } else {
    g.BlitScaledTo(image, box);
  }
}

// An empty box is passed over, since its corner would otherwise pull the union toward it.
Rect Around(const Rect& a, const Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top};
}

Rect CentredBoxOf(const Image* image, float x, float y, float scale) {
  return image ? CentredBox(x, y, image->Width(), image->Height(), scale) : Rect();
}

int Scaled(int value, float scale) { return static_cast<int>(static_cast<float>(value) * scale); }

}  // namespace

void StretchedFairy::Make(const FairyImageSet& images, float scale, bool quick) {
  // These pointers are the keys Of searches by, and each index pairs an original with its
  // stretched copy, so a draw must pass the same images that Make was given.
  mOriginals = {images.Fairy, images.LeftGlow0, images.LeftGlow1, images.RightGlow0,
                images.RightGlow1};
  for (size_t i = 0; i < mOriginals.size(); ++i) {
    const Image* original = mOriginals[i];
    MemoryImage& picture = mStretched[i];
    if (!original) {
      picture.SetPixelSize(0, 0);
      continue;
    }
    // Each cel stretched into a cel of the size a draw gives it. Laid over transparent pixels in
    // normal blending, a stretched pixel stays exactly as the stretch made it.
    const int columns = original->Columns(), rows = original->Rows();
    // Cels are sized one by one so that they stay on whole pixels: three columns 41 wide at scale
    // 0.5 become 20 each, a sheet of 60, where stretching the whole sheet would give 61.
    const Rect cel =
        CentredBox(0, 0, original->Width() / columns, original->Height() / rows, scale);
    picture.SetPixelSize(cel.w * columns, cel.h * rows);
    picture.SetCelGrid(columns, rows);
    Graphics g(picture);
    g.UseQuickStretch(quick);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column)
        g.BlitFrameScaled(original, Rect(column * cel.w, row * cel.h, cel.w, cel.h), column, row);
    }
  }
  mScale = scale;
  mQuick = quick;
  mMade = true;
}

const Image* StretchedFairy::Of(const Image* original) const {
  for (size_t i = 0; i < mOriginals.size(); ++i) {
    // A missing picture is stored as null, so without the test a null argument would match its
    // slot.
    if (original && mOriginals[i] == original) return &mStretched[i];
  }
  return nullptr;
}

void DrawScaledFairy(Graphics& g, const FairyImageSet& images, float x, float y, float scale,
                     int facing, int wingCounter, int frontGlow, int backGlow,
                     const StretchedFairy* stretchedSet) {
  const StretchedFairy* stretched = StretchedFor(g, stretchedSet, scale);
  const bool right = facing == kFacingRight;
  g.TintImagesWithPen(true);
  // Blue gets half the glow: backGlow 200 at scale 0.5 gives the pen 100, 100, 50.
  g.UseBlendMode(kBlendAdditive);
  // A warm back glow, dimmed with the depth like everything of her.
  g.UsePenColor(
      Color(Scaled(backGlow, scale), Scaled(backGlow, scale), Scaled(backGlow >> 1, scale)));
  BlitCentred(g, right ? images.RightGlow1 : images.LeftGlow1, x, y, scale, stretched);

  g.UseBlendMode(kBlendNormal);
  const int grey = scale == 1.0f ? 255 : Scaled(255, scale);
  g.UsePenColor(Color(grey, grey, grey));
  if (const Image* sheet = images.Fairy) {
    // Each wing phase lasts 7 counts: counter 15 is phase 2, which shows column 1.
    const int column = kFairyWingColumns[(wingCounter / 7) % 4];
    const Rect box = CentredBox(x, y, sheet->Width() / 3, sheet->Height() / 4, scale);
    if (scale == 1.0f) {
      g.BlitFrame(sheet, box.x, box.y, column, facing);
    } else if (stretched) {
      g.BlitFrame(stretched->Of(sheet), box.x, box.y, column, facing);
    } else {
      g.BlitFrameScaled(sheet, box, column, facing);
    }
  }

  g.UseBlendMode(kBlendAdditive);
  const int front = Scaled(frontGlow, scale);
  g.UsePenColor(Color(front, front, front));
  BlitCentred(g, right ? images.RightGlow0 : images.LeftGlow0, x, y, scale, stretched);

  g.UseBlendMode(kBlendNormal);
  g.UsePenColor(Color::White());
  g.TintImagesWithPen(false);
}

// Joins the boxes of the same three layers as the draw, whatever their brightness. A missing
// picture adds nothing.
Rect ScaledFairyBounds(const FairyImageSet& images, float x, float y, float scale, int facing) {
  const bool right = facing == kFacingRight;
  Rect box = CentredBoxOf(right ? images.RightGlow1 : images.LeftGlow1, x, y, scale);
  if (const Image* sheet = images.Fairy)
    box = Around(box, CentredBox(x, y, sheet->Width() / 3, sheet->Height() / 4, scale));
  return Around(box, CentredBoxOf(right ? images.RightGlow0 : images.LeftGlow0, x, y, scale));
}

}  // namespace Moss
