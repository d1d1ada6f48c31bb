/*
 * Turns drawing calls into pixel writes on the target image. A call's coordinates are shifted by
 * the translation and cut to mClip, which is kept in target coordinates, and then go to Compositor
 * for fills and straight copies, to Resample for stretched, shifted and turned pictures, or to the
 * line loop here. With a region set, a drawing method hands itself to ThroughRegion, which runs it
 * again for the region's parts with a narrower clip. Boxes, lines and straight copies then report
 * the rectangle they touched through NotePainted.
 */
#include "framework/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/Compositor.h"
#include "framework/DrawRegion.h"
#include "framework/MemoryImage.h"
#include "framework/Resample.h"

namespace Moss {
namespace {

// Coordinates far outside any target are pinned so that sums never overflow an int.
constexpr int64_t kFar = 1 << 28;
// kFar is 2^28, so a pinned position plus a pinned size is at most 2^29 = 536870912, well inside
// an int.
int Pin(int64_t v) { return int(std::clamp<int64_t>(v, -kFar, kFar)); }

}  // namespace

Graphics::Graphics(Image& target) : mTarget(&target) { ClipToTarget(); }

// Only later coordinates move: the clip is in target coordinates and stays where it is. The sum is
// made in 64 bits, so it cannot overflow before it is pinned.
void Graphics::Translate(int dx, int dy) {
  mTransX = Pin(int64_t(mTransX) + dx);
  mTransY = Pin(int64_t(mTransY) + dy);
}

void Graphics::SetTranslation(int x, int y) {
  mTransX = Pin(x);
  mTransY = Pin(y);
}

// Undoes every narrowing made by ClipToBox, but a region set by DrawThrough stays in force.
void Graphics::ClipToTarget() {
  mClip = mTarget ? Rect(0, 0, mTarget->Width(), mTarget->Height()) : Rect();
}

void Graphics::ClipToBox(int x, int y, int w, int h) {
  Rect box(Pin(int64_t(x) + mTransX), Pin(int64_t(y) + mTransY), Pin(w), Pin(h));
  mClip = mClip.Intersect(box);
}

// Copies the pen, tint and blend state into one value. The resampling methods build it once and
// reuse it for every part of a region, as only the clip changes between parts.
Compositor::SpanMode Graphics::ModeFor(const Image* source) const {
  Compositor::SpanMode m;
  m.blend = mBlendMode;
  m.tint = mTint;
  m.penR = mPen.r;
  m.penG = mPen.g;
  m.penB = mPen.b;
  m.penA = mPen.a;
  m.sourceOpaque = source && source->IsOpaque();
  m.targetOpaque = mTarget && mTarget->IsOpaque();
  return m;
}

// Tested before the target's pixels are touched, and again for each part of a region, where it
// looks at the narrowed clip.
bool Graphics::CanDraw() const { return mTarget && mTarget->RendererBits() && !mClip.IsEmpty(); }

// The callback usually re-enters the method that called this one. That ends after one level
// because mRegion is null by then, so the inner call gets false and draws. The outer caller must
// not draw again after true.
template <typename Draw>
bool Graphics::ThroughRegion(const Rect& bounds, Draw&& draw) {
  if (!mRegion) return false;
  const DrawRegion* region = mRegion;
  const Rect clip = mClip;
  // mClip is replaced by each part below, not intersected with it, so the bounds have to be cut to
  // the clip beforehand.
  const Rect inside = bounds.Intersect(clip);
  mRegion = nullptr;  // each part draws as it would without one
  if (region->Holds(inside)) {
    // All of it lies in the region (a sprite among the things that moved): one draw writes
    // just what the parts would.
    draw();
  } else {
    region->ForEachPart(inside, [&](const Rect& part) {
      mClip = part;
      draw();
    });
    // The caller's clip has to come back, or later drawing would stay confined to the last part.
    mClip = clip;
  }
  mRegion = region;
  return true;
}

void Graphics::PaintBox(int x, int y, int w, int h) {
  if (!CanDraw() || w <= 0 || h <= 0) return;
  Rect box =
      mClip.Intersect(Rect(Pin(int64_t(x) + mTransX), Pin(int64_t(y) + mTransY), Pin(w), Pin(h)));
  if (box.IsEmpty()) return;
  // The rerun gets the caller's x and y, not the box, because it adds the translation again.
  if (ThroughRegion(box, [&] { PaintBox(x, y, w, h); })) return;
  uint32_t* bits = mTarget->RendererBits();
  int stride = mTarget->Width();
  Compositor::Fill(bits + size_t(box.y) * stride + box.x, stride, box.w, box.h, mPen.ToArgb(),
                   mBlendMode, mTarget->IsOpaque());
  // A pen of alpha 255 leaves alpha 255 in each pixel whatever was there, in both blend modes; the
  // flag is true only then.
  mTarget->NotePainted(box, mPen.a == 255);
}

// The four strips share no pixel, so a translucent pen does not blend twice at the corners. A 4 by
// 3 box gets two rows of 4 and two sides of 1, 10 pixels in all; a box one pixel high gets its top
// row only.
void Graphics::OutlineBox(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  PaintBox(x, y, w, 1);
  if (h > 1) PaintBox(x, y + h - 1, w, 1);
  if (h > 2) {
    PaintBox(x, y + 1, 1, h - 2);
    if (w > 1) PaintBox(x + w - 1, y + 1, 1, h - 2);
  }
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  if (!CanDraw()) return;
  // The end points stay unpinned in 64 bits, since pinning one would change the slope. Only the
  // bounds for the region are pinned, with 1 added because both ends are drawn.
  int64_t ax = int64_t(x1) + mTransX, ay = int64_t(y1) + mTransY;
  int64_t bx = int64_t(x2) + mTransX, by = int64_t(y2) + mTransY;
  if (mRegion) {
    const int64_t left = std::min(ax, bx), top = std::min(ay, by);
    const Rect bounds(Pin(left), Pin(top), Pin(std::max(ax, bx) - left + 1),
                      Pin(std::max(ay, by) - top + 1));
    if (ThroughRegion(bounds, [&] { DrawLine(x1, y1, x2, y2); })) return;
  }
  bool steep = std::llabs(by - ay) > std::llabs(bx - ax);
  // Walk the major axis; the minor coordinate of step k is the start plus k * slope, rounded
  // half away from zero. Only the steps inside the clip are walked, so any line is cheap.
  int64_t major0 = steep ? ay : ax, major1 = steep ? by : bx;
  int64_t minor0 = steep ? ax : ay, minor1 = steep ? bx : by;
  int64_t n = std::llabs(major1 - major0);
  int64_t dir = major1 >= major0 ? 1 : -1;
  int64_t lo = steep ? mClip.y : mClip.x, hi = (steep ? mClip.Bottom() : mClip.Right()) - 1;
  // Turns the clip's range on the major axis into a range of steps. Walking down from 10 with the
  // clip covering 0 to 7 gives k0 = 10 - 7 = 3 and k1 = 10 - 0 = 10, then cut to the line's own 0
  // to n.
  int64_t k0 = dir > 0 ? lo - major0 : major0 - hi, k1 = dir > 0 ? hi - major0 : major0 - lo;
  k0 = std::max<int64_t>(k0, 0);
  k1 = std::min<int64_t>(k1, n);
  uint32_t* bits = mTarget->RendererBits();
  int stride = mTarget->Width();
  uint32_t pen = mPen.ToArgb();
  int64_t dm = minor1 - minor0;
  for (int64_t k = k0; k <= k1; ++k) {
    int64_t minor = minor0;
    // A line of one point has n = 0 and must skip the division.
    if (n > 0) {
      int64_t num = 2 * k * dm;
      // Division truncates towards zero, so half the divisor is added with the sign of num. With n
      // = 2, k = 1 and dm = 1 this is (2 + 2) / 4 = 1; with dm = -1 it is (-2 - 2) / 4 = -1.
      minor += (num >= 0 ? num + n : num - n) / (2 * n);
    }
    int64_t px = steep ? minor : major0 + dir * k, py = steep ? major0 + dir * k : minor;
    // The step range bounds only the major axis; the minor one can still leave the clip.
    if (px < mClip.x || px >= mClip.Right() || py < mClip.y || py >= mClip.Bottom()) continue;
    uint32_t& p = bits[size_t(py) * stride + size_t(px)];
    p = Compositor::Blend(p, pen, mBlendMode);
  }
  const int64_t left = std::max<int64_t>(std::min(ax, bx), mClip.x);
  const int64_t top = std::max<int64_t>(std::min(ay, by), mClip.y);
  const int64_t right = std::min<int64_t>(std::max(ax, bx) + 1, mClip.Right());
  const int64_t bottom = std::min<int64_t>(std::max(ay, by) + 1, mClip.Bottom());
  if (left < right && top < bottom) {
    mTarget->NotePainted(Rect(int(left), int(top), int(right - left), int(bottom - top)), false);
  }
}

void Graphics::BlitAt(const Image* image, int x, int y) {
  if (!image) return;
  BlitPartAt(image, x, y, Rect(0, 0, image->Width(), image->Height()));
}

void Graphics::BlitPartAt(const Image* image, int x, int y, const Rect& source) {
  if (!CanDraw() || !image || !image->Bits()) return;
  Rect src = source.Intersect(Rect(0, 0, image->Width(), image->Height()));
  if (src.IsEmpty()) return;
  // A source cut on its left or top moves the drawn part with it, as if the rest were transparent.
  int64_t left = int64_t(x) + mTransX + (src.x - source.x);
  int64_t top = int64_t(y) + mTransY + (src.y - source.y);
  // A source starting at x = -4 and drawn at 20 is cut to src.x = 0, so left becomes 24 and the
  // visible columns stay where they belong.
  Rect dest = mClip.Intersect(Rect(Pin(left), Pin(top), src.w, src.h));
  if (dest.IsEmpty()) return;
  if (ThroughRegion(dest, [&] { BlitPartAt(image, x, y, source); })) return;
  // What the clip cuts from the left or top is skipped in the source too: left = -3 with the clip
  // at 0 starts reading 3 columns in.
  int sx = src.x + int(dest.x - left), sy = src.y + int(dest.y - top);
  Compositor::SpanMode mode = ModeFor(image);
  const uint32_t* sbits = image->Bits();
  uint32_t* dbits = mTarget->RendererBits();
  int sstride = image->Width(), dstride = mTarget->Width();
  Compositor::Rows(dbits + size_t(dest.y) * dstride + dest.x, dstride,
                   sbits + size_t(sy) * sstride + sx, sstride, dest.w, dest.h, mode);
  // Small pictures (sprites) are marked whole: looking closer would cost more than it saves.
  constexpr int64_t kMarkCloserFrom = 64 * 64;
  const auto* memory = mode.sourceOpaque || int64_t(dest.w) * dest.h < kMarkCloserFrom
                           ? nullptr
                           : dynamic_cast<const MemoryImage*>(image);
  if (!memory) {
    // Tinting scales the source alpha by the pen's, so an opaque picture counts as opaque here
    // only without tint or with a pen alpha of 255.
    mTarget->NotePainted(dest, mode.sourceOpaque && (!mTint || mPen.a == 255));
    return;
  }
  // Wholly transparent source pixels leave the target as it was (in every blend and tint): only
  // the columns holding the rest are marked as written, a band of change tiles at a time, so
  // that the big mostly clear pictures of a screen (its trees, its frames) mark only what they
  // cover.
  const std::vector<MemoryImage::RowSpan>& rows = memory->VisibleRows();
  constexpr int kTile = MemoryImage::kChangeTile;
  for (int y = dest.y; y < dest.Bottom();) {
    // Bands end at multiples of kTile in target rows, so the first and last may be shorter.
    const int end = std::min(dest.Bottom(), (y / kTile + 1) * kTile);
    // Starts as an inverted range, so a band without visible pixels keeps first >= last and marks
    // nothing.
    int first = sx + dest.w, last = sx;
    for (int row = y; row < end; ++row) {
      const MemoryImage::RowSpan& span = rows[size_t(sy + row - dest.y)];
      if (span.first >= span.last) continue;
      first = std::min(first, span.first);
      last = std::max(last, span.last);
    }
    // The spans are in columns of the whole image, so they are cut to the columns drawn.
    first = std::max(first, sx);
    last = std::min(last, sx + dest.w);
    if (first < last)
      mTarget->NotePainted(Rect(dest.x + first - sx, y, last - first, end - y), false);
    y = end;
  }
}

void Graphics::BlitFrame(const Image* image, int x, int y, int column, int row) {
  if (!image) return;
  BlitPartAt(image, x, y, image->CelRect(column, row));
}

void Graphics::BlitFrameByIndex(const Image* image, int x, int y, int index) {
  if (!image) return;
  BlitPartAt(image, x, y, image->CelRectByIndex(index));
}

void Graphics::BlitFrameScaled(const Image* image, const Rect& dest, int column, int row) {
  if (!image) return;
  BlitScaledTo(image, dest, image->CelRect(column, row));
}

void Graphics::BlitScaledTo(const Image* image, const Rect& dest) {
  if (!image) return;
  BlitScaledTo(image, dest, Rect(0, 0, image->Width(), image->Height()));
}

void Graphics::BlitScaledTo(const Image* image, const Rect& dest, const Rect& source) {
  if (!CanDraw() || !image || !image->Bits() || dest.IsEmpty()) return;
  Rect src = source.Intersect(Rect(0, 0, image->Width(), image->Height()));
  if (src.IsEmpty()) return;
  if (dest.w == src.w && dest.h == src.h) {
    // Passes dest untranslated, as BlitPartAt adds the translation itself.
    BlitPartAt(image, dest.x, dest.y, src);
    return;
  }
  Rect device(Pin(int64_t(dest.x) + mTransX), Pin(int64_t(dest.y) + mTransY), Pin(dest.w),
              Pin(dest.h));
  const Compositor::SpanMode mode = ModeFor(image);
  // The device rectangle stays whole for every part and only mClip, read afresh on each run,
  // changes, so the parts share one scaling.
  auto stretch = [&] {
    Resample::Stretch(*image, src, device, mClip, mQuickStretch, mode, *mTarget);
  };
  if (!ThroughRegion(device, stretch)) stretch();
}

void Graphics::BlitAtSubpixel(const Image* image, float x, float y) {
  if (!CanDraw() || !image || !image->Bits()) return;
  double fx = double(x) + mTransX, fy = double(y) + mTransY;
  // Must come before llround, whose result is unspecified for NaN or values out of range.
  if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) > kFar || std::fabs(fy) > kFar)
    return;
  int64_t x256 = std::llround(fx * 256.0), y256 = std::llround(fy * 256.0);
  // Positions are in 1/256 pixel: 10.5 becomes 2688 with a low byte of 128 and is resampled, while
  // 10.001 rounds to 2560 and is a plain copy at 10. BlitAt adds the translation again, so it is
  // taken off here.
  if ((x256 & 255) == 0 && (y256 & 255) == 0) {
    BlitAt(image, int(x256 >> 8) - mTransX, int(y256 >> 8) - mTransY);
    return;
  }
  const Compositor::SpanMode mode = ModeFor(image);
  auto shift = [&] { Resample::Shift(*image, x256, y256, mClip, mode, *mTarget); };
  if (!ThroughRegion(mClip, shift)) shift();
}

void Graphics::BlitRotatedScaled(const Image* image, float x, float y, float angle, float scale) {
  if (!image) return;
  BlitRotatedScaled(image, x, y, Rect(0, 0, image->Width(), image->Height()), image->Width() / 2.0f,
                    image->Height() / 2.0f, angle, scale);
}

void Graphics::BlitRotatedScaled(const Image* image, float x, float y, const Rect& source,
                                 float centreX, float centreY, float angle, float scale) {
  if (!CanDraw() || !image || !image->Bits()) return;
  Rect src = source.Intersect(Rect(0, 0, image->Width(), image->Height()));
  if (src.IsEmpty()) return;
  double px = double(x) + mTransX, py = double(y) + mTransY;
  // A scale near zero is refused, but a negative one passes, as only its size is tested.
  if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(angle) || !std::isfinite(scale) ||
      !std::isfinite(centreX) || !std::isfinite(centreY) || std::fabs(scale) < 1e-6 ||
      std::fabs(px) > kFar || std::fabs(py) > kFar || std::fabs(scale) > 1e4 ||
      std::fabs(centreX) > kFar || std::fabs(centreY) > kFar) {
    return;
  }
  const Compositor::SpanMode mode = ModeFor(image);
  auto rotate = [&] {
    // The centre is relative to the uncut source, so it is rebased to the cut one: source.x = -4,
    // src.x = 0 and centreX = 10 give 6, the same image column.
    Resample::Rotate(*image, src, centreX + (source.x - src.x), centreY + (source.y - src.y), px,
                     py, angle, scale, mClip, mQuickStretch, mode, *mTarget);
  };
  if (!ThroughRegion(mClip, rotate)) rotate();
}

void Graphics::PrintText(std::string_view text, int x, int y) {
  if (!mFont) return;
  // The observer hears of text even when the clip is empty, and gets target coordinates, while the
  // font below gets the caller's. If WritesText says false, no pixel is drawn.
  if (mTextObserver) {
    DrawnText drawn;
    drawn.Text = std::string(text);
    drawn.UsedFont = mFont;
    drawn.X = x + mTransX;
    drawn.Y = y + mTransY;
    drawn.Clip = mClip;
    drawn.Alpha = mPen.a;
    mFont->GlyphBoxes(text, drawn.X, drawn.Y, drawn.Glyphs);
    mTextObserver->OnText(drawn);
    if (!mTextObserver->WritesText()) return;
  }
  mFont->DrawText(*this, x, y, text);
}

void Graphics::PrintMarkedUpText(std::string_view text, int x, int y) { PrintText(text, x, y); }

int Graphics::PrintAligned(std::string_view text, int x, int y, int width, int justification) {
  // Without a font the width counts as 0 and nothing is written, but the start is still worked out
  // and returned.
  int width0 = mFont ? mFont->MeasureText(text) : 0;
  int start = AlignedTextStart(x, width, width0, justification);
  PrintText(text, start, y);
  return start;
}

}  // namespace Moss
