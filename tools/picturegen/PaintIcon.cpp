#include <algorithm>
#include <cmath>

#include "tools/picturegen/Icon.h"
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Output.h"

namespace PictureGen {

namespace {

// A brick of the icon: a rounded slab, lighter at the top, with a bevel when there is room.
void IconBrick(Canvas& c, float x0, float y0, float x1, float y1, Rgba colour) {
  const float n = float(c.Width());
  const float radius = std::min(0.025f * n, (y1 - y0) * 0.3f);
  Canvas brick(c.Width(), c.Height());
  Fill(
      brick,
      [=](float x, float y) {
        return SdBox(x, y, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, radius);
      },
      [=](float, float y) {
        const float t = Clamp01((y - y0) / (y1 - y0));
        return Scale(colour, 1.25f - 0.55f * t);
      });
  if (n >= 32) Bevel(brick, std::max(1.0f, n / 64), 0.9f);
  DrawAt(c, brick, 0, 0);
}

}  // namespace

void PaintIcon(Canvas& c) {
  const float n = float(c.Width());
  const bool small = n < 32;
  // The tile: the night sky of Drummelvale in a frame of moss, a little in from the edges.
  const float inset = std::max(0.5f, 0.03f * n), radius = 0.2f * n, rim = std::max(1.0f, 0.05f * n);
  const float half = n / 2 - inset;
  Canvas tile(c.Width(), c.Height());
  Fill(
      tile, [=](float x, float y) { return SdBox(x, y, n / 2, n / 2, half, half, radius); },
      [=](float x, float y) {
        const float d = -SdBox(x, y, n / 2, n / 2, half, half, radius);  // depth inside
        if (d < rim) return Mix(Palette::DeepMoss, Palette::Moss, Clamp01(d / rim) * 0.8f);
        return Mix(Palette::Night, Palette::Dusk, Clamp01(y / n));
      });
  if (n >= 48) Grain(tile, n / 24, 0.25f, 7);
  DrawAt(c, tile, 0, 0);

  // Two rows of bricks with one already broken out, edges on whole pixels at the small sizes.
  const Rgba colours[2][3] = {{Col(206, 64, 52), Palette::Gold, Col(64, 120, 214)},
                              {Col(92, 176, 70), Col(0, 0, 0, 0), Col(150, 82, 196)}};
  const int columns = small ? 2 : 3;
  const float left = 0.17f * n, right = 0.83f * n, gap = std::max(1.0f, 0.03f * n);
  const float width = (right - left - gap * (columns - 1)) / columns;
  const float height = std::max(2.0f, 0.12f * n);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Rgba colour = colours[row][small ? column * 2 : column];
      if (colour.a == 0) continue;
      float x0 = left + column * (width + gap), y0 = 0.17f * n + row * (height + gap);
      float x1 = x0 + width, y1 = y0 + height;
      if (small) {
        x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
      }
      IconBrick(c, x0, y0, x1, y1, colour);
    }
  }

  // The ball on its way up from the bat, and the mossy log the player steers.
  const float ballX = 0.6f * n, ballY = 0.6f * n, ballR = std::max(1.6f, 0.075f * n);
  if (!small) {
    for (int i = 3; i >= 1; --i) {
      const float x = ballX - i * 0.06f * n, y = ballY + i * 0.045f * n;
      Fill(
          c, [=](float px, float py) { return SdCircle(px, py, x, y, ballR * (1 - 0.12f * i)); },
          WithAlpha(Palette::FairyGlow, 0.3f - 0.07f * i));
    }
  }
  Glow(c, ballX, ballY, ballR * 2.6f, WithAlpha(Palette::FairyGlow, 0.55f));
  Sphere(c, ballX, ballY, ballR, Col(214, 236, 255));
  Bat(c, 0.5f * n, (small ? 0.8f : 0.82f) * n, 0.62f * n, std::max(3.0f, 0.12f * n), 0, 16u);
  if (n >= 48) Twinkle(c, 0.5f * n, 0.38f * n, 0.06f * n, Palette::PaleGold);
}

bool WriteWindowIcon(const std::string& dataFolder) {
  Canvas c(kWindowIconSize, kWindowIconSize);
  PaintIcon(c);
  return StorePicture(c, dataFolder + "/mainicon.png", false);
}

bool WriteIcons(const std::string& folder) {
  bool written = true;
  for (const int size : kIconSizes) {
    Canvas c(size, size);
    PaintIcon(c);
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    written = StorePicture(c, folder + "/" + name + "/apps/brindlemoss.png", false) && written;
  }
  return written;
}

}  // namespace PictureGen
