#pragma once
#include <cstdint>

#include "framework/Compositor.h"
#include "framework/Image.h"
#include "framework/Rect.h"

// The renderer's resampling draws: each target row is sampled into a row of straight-alpha pixels,
// then laid on the target by the compositor, so every draw shares one set of blend rules.
namespace Moss::Resample {

// Bilinear sample of four neighbours (weights in 1/256 steps, fu, fv in 0..256) on premultiplied
// colour; the result has straight alpha.
uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fu, uint32_t fv);

// Stretches source (inside the image) onto the device rectangle dest, within clip.
void Stretch(const Image& image, const Rect& source, const Rect& dest, const Rect& clip, bool quick,
             const Compositor::SpanMode& mode, Image& target);
// Draws the whole image with its top-left at (x256 / 256, y256 / 256) in device pixels.
void Shift(const Image& image, int64_t x256, int64_t y256, const Rect& clip,
           const Compositor::SpanMode& mode, Image& target);
// Draws source turned by angle and scaled about (centreX, centreY) (relative to source), which
// lands on the device point (x, y).
void Rotate(const Image& image, const Rect& source, double centreX, double centreY, double x,
            double y, double angle, double scale, const Rect& clip, bool quick,
            const Compositor::SpanMode& mode, Image& target);

}  // namespace Moss::Resample
