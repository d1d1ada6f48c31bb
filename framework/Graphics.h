#pragma once
#include <string_view>

#include "framework/Color.h"
#include "framework/Compositor.h"
#include "framework/Font.h"
#include "framework/Image.h"
#include "framework/Rect.h"
#include "framework/TextObserver.h"

namespace Moss {

class DrawRegion;

// Blend modes of UseBlendMode.
enum BlendMode : int { kBlendNormal = 0, kBlendAdditive = 1 };

// The software renderer: draws images, boxes, lines and text into a target image. A Graphics is a
// small value (target, translation, clip, pen, modes, font); copies draw into the same target.
//
// Pixel rules, exact to the last bit (the tests check them against these formulas):
//  - Tinting (TintImagesWithPen): each source channel c becomes round(c * pen / 255), alpha too.
//  - Normal blending of a source (c, a) over a destination (d, da), straight alpha:
//      A = 255 a + da (255 - a), out alpha = round(A / 255),
//      out colour = round((255 a c + da (255 - a) d) / A).
//    Over an opaque destination this is round((a c + (255 - a) d) / 255). A source pixel of
//    alpha 0 leaves the destination untouched.
//  - Additive: out colour = min(255, d + round(a c / 255)); alpha as for normal blending.
//  - PaintBox fills with the pen colour and alpha in the current blend mode.
//  - Smooth resampling (sub-pixel positions, smooth stretching, rotation) is bilinear on
//    premultiplied colour with weights in 1/256 steps; quick stretching takes the nearest pixel.
// Targets whose pixels are all opaque (FixAlphaKind(false, false)) take the fastest paths.
// Nothing is ever written outside the clip, which always lies inside the target.
class Graphics {
 public:
  Graphics() = default;
  explicit Graphics(Image& target);

  Image* Target() const { return mTarget; }

  // Drawing coordinates are offset by the translation (widgets draw relative to themselves).
  void Translate(int dx, int dy);
  void SetTranslation(int x, int y);
  int TranslationX() const { return mTransX; }
  int TranslationY() const { return mTransY; }

  void UsePenColor(const Color& color) { mPen = color; }
  const Color& PenColor() const { return mPen; }
  void UseBlendMode(int mode) {
    mBlendMode = mode == kBlendAdditive ? kBlendAdditive : kBlendNormal;
  }
  int CurrentBlendMode() const { return mBlendMode; }
  void TintImagesWithPen(bool tint) { mTint = tint; }
  bool IsTintingImages() const { return mTint; }
  // Quick stretching: nearest-pixel scaling instead of the smooth (bilinear) kind.
  void UseQuickStretch(bool quick) { mQuickStretch = quick; }
  bool IsQuickStretch() const { return mQuickStretch; }
  void UseFont(const Font* font) { mFont = font; }
  const Font* CurrentFont() const { return mFont; }

  // Narrows the clip to a box (in drawing coordinates) within the current clip.
  void ClipToBox(int x, int y, int w, int h);
  void ClipToBox(const Rect& box) { ClipToBox(box.x, box.y, box.w, box.h); }
  // The clip becomes the whole target again.
  void ClipToTarget();
  // The clip in target coordinates.
  const Rect& ClipBox() const { return mClip; }
  // Draws from here on only inside the region as well as the clip (copies made from here on
  // too); null draws everywhere in the clip again. The region is the caller's, kept as long as
  // this draws through it.
  void DrawThrough(const DrawRegion* region) { mRegion = region; }
  const DrawRegion* Region() const { return mRegion; }

  void PaintBox(int x, int y, int w, int h);
  void PaintBox(const Rect& box) { PaintBox(box.x, box.y, box.w, box.h); }
  // A one-pixel outline of the box, inside its edges.
  void OutlineBox(int x, int y, int w, int h);
  // A one-pixel line including both end points.
  void DrawLine(int x1, int y1, int x2, int y2);

  // Whole image with its top-left at (x, y).
  void BlitAt(const Image* image, int x, int y);
  // Whole image at a fractional position: the picture is resampled between pixels.
  void BlitAtSubpixel(const Image* image, float x, float y);
  // A part of the image (clipped to the image) with its top-left at (x, y).
  void BlitPartAt(const Image* image, int x, int y, const Rect& source);
  // The cel in column, row.
  void BlitFrame(const Image* image, int x, int y, int column, int row);
  // Cel n: column n mod columns, row n div columns.
  void BlitFrameByIndex(const Image* image, int x, int y, int index);
  // The cel in column, row stretched into the destination rectangle.
  void BlitFrameScaled(const Image* image, const Rect& dest, int column, int row);
  // The whole image, or a part of it, stretched into the destination rectangle.
  void BlitScaledTo(const Image* image, const Rect& dest);
  void BlitScaledTo(const Image* image, const Rect& dest, const Rect& source);
  // The source part turned by angle (radians, counter-clockwise on screen) and scaled about its
  // centre point (centreX, centreY, relative to the part), which lands on (x, y).
  void BlitRotatedScaled(const Image* image, float x, float y, const Rect& source, float centreX,
                         float centreY, float angle, float scale);
  // The whole image turned and scaled about its middle, which lands on (x, y).
  void BlitRotatedScaled(const Image* image, float x, float y, float angle, float scale);

  // Tells the observer of every text written from here on (copies made from here on too); null
  // stops it. Only tests observe.
  void ObserveText(TextObserver* observer) { mTextObserver = observer; }
  TextObserver* TextObserverInUse() const { return mTextObserver; }

  // Text in the current font at the baseline y, starting at x.
  void PrintText(std::string_view text, int x, int y);
  // Text that may carry mark-up; this game's texts carry none, so it is written as it stands.
  void PrintMarkedUpText(std::string_view text, int x, int y);
  // Text aligned in a width (see AlignedTextStart); returns the x it started at.
  int PrintAligned(std::string_view text, int x, int y, int width, int justification);

 private:
  Compositor::SpanMode ModeFor(const Image* source) const;
  bool CanDraw() const;
  // With a region: runs draw once for each part of it inside the bounds (target coordinates) and
  // the clip, with the clip narrowed to that part, and says true. Without one, false.
  template <typename Draw>
  bool ThroughRegion(const Rect& bounds, Draw&& draw);

  Image* mTarget = nullptr;
  Rect mClip;
  const DrawRegion* mRegion = nullptr;
  int mTransX = 0;
  int mTransY = 0;
  Color mPen = Color::White();
  int mBlendMode = kBlendNormal;
  bool mTint = false;
  bool mQuickStretch = false;
  const Font* mFont = nullptr;
  TextObserver* mTextObserver = nullptr;
};

}  // namespace Moss
