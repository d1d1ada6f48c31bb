#include "framework/DisplayLayout.h"

#include <algorithm>
#include <cstring>

namespace Moss {
namespace {

// Division rounding toward minus infinity, for positions left of or above the frame.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// One axis: output offset (from the place's start) to frame pixel, by pixel centres.
int ToFrameAxis(int rel, int frame, int place) {
  return int(FloorDiv((2 * int64_t(rel) + 1) * frame, 2 * int64_t(place)));
}
// The first output offset whose centre lies in frame pixel f (or beyond it).
int ToOutputAxis(int f, int frame, int place) {
  return int(CeilDiv(2 * int64_t(f) * place - frame, 2 * int64_t(frame)));
}

// Two channels at a time: 8-bit lanes spread to 16 bits, weights summing to 256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0xff00ffu) * g + (b & 0xff00ffu) * f) >> 8) & 0xff00ffu;
  const uint32_t ag = (((a >> 8) & 0xff00ffu) * g + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
  return rb | ag;
}

// Sample position in 1/256 pixel for output offset rel: (rel + 0.5) * frame / place - 0.5.
struct Tap {
  int first, second;
  uint32_t weight;  // of the second, 0 .. 255
};
Tap TapFor(int rel, int frame, int place) {
  const int64_t u = FloorDiv((2 * int64_t(rel) + 1) * frame * 256, 2 * int64_t(place)) - 128;
  if (u <= 0) return {0, 0, 0};
  const int first = int(u >> 8);
  if (first >= frame - 1) return {frame - 1, frame - 1, 0};
  return {first, first + 1, uint32_t(u & 255)};
}

}  // namespace

DisplayLayout DisplayLayout::Fit(int frameWidth, int frameHeight, int outputWidth,
                                 int outputHeight) {
  DisplayLayout layout;
  layout.frameWidth = frameWidth;
  layout.frameHeight = frameHeight;
  layout.outputWidth = outputWidth;
  layout.outputHeight = outputHeight;
  if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return layout;
  // The side that limits the scale fills its length exactly; the other follows, rounded.
  int w = outputWidth, h = outputHeight;
  if (int64_t(outputWidth) * frameHeight > int64_t(outputHeight) * frameWidth) {
    w = int((int64_t(outputHeight) * frameWidth + frameHeight / 2) / frameHeight);
  } else {
    h = int((int64_t(outputWidth) * frameHeight + frameWidth / 2) / frameWidth);
  }
  layout.place =
      Rect((outputWidth - w) / 2, (outputHeight - h) / 2, std::max(w, 1), std::max(h, 1));
  return layout;
}

bool DisplayLayout::IsWholeScale() const {
  return !IsEmpty() && place.w % frameWidth == 0 && place.h % frameHeight == 0 &&
         place.w / frameWidth == place.h / frameHeight;
}

bool DisplayLayout::ToFrame(int outputX, int outputY, int& frameX, int& frameY) const {
  if (IsEmpty()) {
    frameX = outputX;
    frameY = outputY;
    return false;
  }
  frameX = ToFrameAxis(outputX - place.x, frameWidth, place.w);
  frameY = ToFrameAxis(outputY - place.y, frameHeight, place.h);
  return frameX >= 0 && frameY >= 0 && frameX < frameWidth && frameY < frameHeight;
}

void DisplayLayout::ToOutput(int frameX, int frameY, int& outputX, int& outputY) const {
  if (IsEmpty()) {
    outputX = frameX;
    outputY = frameY;
    return;
  }
  outputX = place.x + ToOutputAxis(frameX, frameWidth, place.w);
  outputY = place.y + ToOutputAxis(frameY, frameHeight, place.h);
}

Rect DisplayLayout::OutputCovering(const Rect& frameArea) const {
  if (IsEmpty() || frameArea.IsEmpty()) return Rect();
  // A smooth scale reads each output pixel from two frame pixels along each axis: one more on
  // every side.
  const int grow = IsWholeScale() ? 0 : 1;
  const int x0 = ToOutputAxis(frameArea.x - grow, frameWidth, place.w);
  const int x1 = ToOutputAxis(frameArea.Right() + grow, frameWidth, place.w);
  const int y0 = ToOutputAxis(frameArea.y - grow, frameHeight, place.h);
  const int y1 = ToOutputAxis(frameArea.Bottom() + grow, frameHeight, place.h);
  return Rect(place.x + x0, place.y + y0, x1 - x0, y1 - y0).Intersect(place);
}

Rect ScaleFrameArea(const DisplayLayout& layout, const uint32_t* frame, int framePitch,
                    const Rect& area, uint32_t* output, int outputPitch) {
  const Rect out = layout.OutputCovering(area);
  if (out.IsEmpty()) return out;
  const Rect& p = layout.place;
  const int fw = layout.frameWidth, fh = layout.frameHeight;
  if (layout.IsWholeScale()) {
    const int k = p.w / fw;
    for (int oy = out.y; oy < out.Bottom(); ++oy) {
      const uint32_t* src = frame + size_t((oy - p.y) / k) * framePitch;
      uint32_t* dst = output + size_t(oy) * outputPitch;
      if (k == 1) {
        std::memcpy(dst + out.x, src + (out.x - p.x), size_t(out.w) * 4);
      } else {
        for (int ox = out.x; ox < out.Right(); ++ox) dst[ox] = src[(ox - p.x) / k];
      }
    }
    return out;
  }
  // Separable: each frame row the output needs is scaled across once, into one of two rows kept
  // here, and each output row is a blend of two of those.
  thread_local std::vector<Tap> columns;
  thread_local std::vector<uint32_t> across[2];
  columns.resize(size_t(out.w));
  for (int i = 0; i < out.w; ++i) columns[size_t(i)] = TapFor(out.x + i - p.x, fw, p.w);
  across[0].resize(size_t(out.w));
  across[1].resize(size_t(out.w));
  int held[2] = {-1, -1};
  auto rowAcross = [&](int frameRow, int keep) -> const uint32_t* {
    for (int k = 0; k < 2; ++k) {
      if (held[k] == frameRow) return across[k].data();
    }
    const int slot = held[0] == keep ? 1 : 0;
    held[slot] = frameRow;
    const uint32_t* src = frame + size_t(frameRow) * framePitch;
    for (int i = 0; i < out.w; ++i) {
      const Tap& c = columns[size_t(i)];
      across[slot][size_t(i)] = Lerp(src[c.first], src[c.second], c.weight);
    }
    return across[slot].data();
  };
  for (int oy = out.y; oy < out.Bottom(); ++oy) {
    const Tap tap = TapFor(oy - p.y, fh, p.h);
    const uint32_t* top = rowAcross(tap.first, tap.second);
    const uint32_t* bottom = rowAcross(tap.second, tap.first);
    uint32_t* dst = output + size_t(oy) * outputPitch + out.x;
    for (int i = 0; i < out.w; ++i) dst[i] = Lerp(top[i], bottom[i], tap.weight);
  }
  return out;
}

void RowBands(const std::vector<Rect>& parts, std::vector<Rect>& bands, int slack) {
  bands.clear();
  thread_local std::vector<size_t> order, active;
  order.clear();
  active.clear();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].IsEmpty()) order.push_back(i);
  }
  // Parts come top to bottom from the compare; others are put in that order.
  auto higher = [&](size_t a, size_t b) { return parts[a].y < parts[b].y; };
  if (!std::is_sorted(order.begin(), order.end(), higher))
    std::stable_sort(order.begin(), order.end(), higher);
  // Going down, each slab reaches from one part's top or bottom to the next: the same parts are
  // over it all through, and its columns are theirs.
  size_t next = 0;
  int top = 0;
  while (next < order.size() || !active.empty()) {
    if (active.empty()) top = parts[order[next]].y;
    while (next < order.size() && parts[order[next]].y <= top) active.push_back(order[next++]);
    int bottom = next < order.size() ? parts[order[next]].y : parts[active[0]].Bottom();
    int left = parts[active[0]].x, right = parts[active[0]].Right();
    for (size_t i : active) {
      bottom = std::min(bottom, parts[i].Bottom());
      left = std::min(left, parts[i].x);
      right = std::max(right, parts[i].Right());
    }
    const Rect slab(left, top, right - left, bottom - top);
    top = bottom;
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](size_t i) { return parts[i].Bottom() <= top; }),
                 active.end());
    if (!bands.empty() && bands.back().Bottom() == slab.y) {
      Rect& band = bands.back();
      const int x0 = std::min(band.x, slab.x), x1 = std::max(band.Right(), slab.Right());
      const int64_t joined = int64_t(x1 - x0) * (band.h + slab.h);
      const int64_t apart = int64_t(band.w) * band.h + int64_t(slab.w) * slab.h;
      if (joined - apart <= slack) {
        band = Rect(x0, band.y, x1 - x0, band.h + slab.h);
        continue;
      }
    }
    bands.push_back(slab);
  }
}

}  // namespace Moss
