#pragma once
#include <cstdint>
#include <vector>

#include "framework/Rect.h"

namespace Moss {

// Where the frame lies in a window's output: scaled by the largest factor that fits with its
// aspect kept, centred, black bars beside or above it. Pointer positions go through the same
// mapping as the pixels: the output pixel whose centre lies in frame pixel (x, y) shows that pixel
// and points at it.
struct DisplayLayout {
  int frameWidth = 0;
  int frameHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  Rect place;  // the frame's rectangle in the output

  static DisplayLayout Fit(int frameWidth, int frameHeight, int outputWidth, int outputHeight);

  bool IsEmpty() const { return place.IsEmpty() || frameWidth <= 0 || frameHeight <= 0; }
  // Every frame pixel becomes the same whole number of output pixels (1 in a window).
  bool IsWholeScale() const;
  bool FillsOutput() const { return place == Rect(0, 0, outputWidth, outputHeight); }
  bool operator==(const DisplayLayout&) const = default;

  // The frame pixel under an output pixel (outside the frame too, then beyond its edges); true
  // when it lies inside the frame.
  bool ToFrame(int outputX, int outputY, int& frameX, int& frameY) const;
  // The first output pixel that shows frame pixel (x, y) (for a frame larger than its place,
  // the nearest one).
  void ToOutput(int frameX, int frameY, int& outputX, int& outputY) const;
  // The output pixels that show anything of a frame rectangle, for smooth scaling too.
  Rect OutputCovering(const Rect& frameArea) const;
};

// Draws the frame rectangle `area` (or what of the output it shows) into 32-bit output pixels as
// the layout places it: a copy at scale 1, repeated pixels at whole scales, bilinear otherwise.
// Returns the output rectangle written. Opaque frames only (alpha is not blended). The plain
// loops, with the taps worked out on every call: FrameScaler gives the same pixels fast.
Rect ScaleFrameArea(const DisplayLayout& layout, const uint32_t* frame, int framePitch,
                    const Rect& area, uint32_t* output, int outputPitch);

// The parts of a frame to pass on, as few row bands: each band spans the rows of some parts and
// every column any of them has there. Bands that touch become one while that adds at most
// `slack` pixels: on X every rectangle handed over costs about as much as scaling and sending
// that many pixels more. Bands come top to bottom and never overlap; together they cover every
// part.
constexpr int kBandSlack = 8192;
void RowBands(const std::vector<Rect>& parts, std::vector<Rect>& bands, int slack = kBandSlack);

}  // namespace Moss
