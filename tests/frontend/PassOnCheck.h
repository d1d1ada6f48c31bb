#pragma once
// A screen shown frame after frame as the display shows it: drawn by the widget manager's draw
// walk into the kept screen image (where a screen may put back only what was drawn over, and the
// walk may paint only the places that changed), of which only the tiles whose pixels changed are
// passed on to a copy. Every few frames the copy must be what a whole redraw onto fresh black
// gives; and what is passed on must be only a part of the frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/FrameDiff.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/WidgetManager.h"

namespace MossTest {

// Runs `frames` frames, calling step before each; returns the mean share of the frame passed on
// after the first, and gives the mean share the walks painted after the first to `painted`.
inline double PassOnShare(Moss::WidgetManager& widgets, int frames,
                          const std::function<void()>& step, double* painted = nullptr) {
  auto blackScreen = [] {
    Moss::MemoryImage image(800, 600);
    image.Clear(0xFF000000u);
    image.FixAlphaKind(false, false);
    return image;
  };
  Moss::MemoryImage screen = blackScreen();
  Moss::Image* shown = widgets.ScreenImage();
  widgets.SetScreenImage(&screen);
  struct Restore {
    Moss::WidgetManager& widgets;
    Moss::Image* shown;
    ~Restore() { widgets.SetScreenImage(shown); }
  } restore{widgets, shown};
  std::vector<uint32_t> copy(800 * 600, 0);
  std::vector<Moss::Rect> passed;
  uint64_t serial = 0;
  double share = 0;
  if (painted) *painted = 0;
  for (int frame = 0; frame < frames; ++frame) {
    step();
    widgets.DrawScreen();
    // As the display takes it: the first frame whole, then what the screen image says was
    // written.
    if (frame == 0) {
      Moss::TakeChangedTiles(screen.Bits(), copy.data(), 800, 600, {Moss::Rect(0, 0, 800, 600)},
                             passed);
    } else {
      Moss::TakeChangedTiles(screen, serial, copy.data(), passed);
    }
    serial = screen.ChangeSerial();
    double area = 0;
    for (const Moss::Rect& r : passed) area += double(r.w) * r.h;
    if (frame > 0) share += area / (800.0 * 600.0) / (frames - 1);
    if (painted && frame > 0) *painted += widgets.PaintedShare() / (frames - 1);

    // Drawn elsewhere, the screen must draw itself whole on its next frame: looked at only now
    // and then, so that most frames take the partial way.
    if (frame % 5 != 4) continue;
    Moss::MemoryImage fresh = blackScreen();
    {
      Moss::Graphics g(fresh);
      widgets.DrawAll(g);
    }
    const std::vector<uint32_t> whole(fresh.Bits(), fresh.Bits() + 800 * 600);
    if (copy != whole) {
      ADD_FAILURE() << "frame " << frame << ": what was passed on is not the whole redraw";
      return 1.0;
    }
  }
  return share;
}

}  // namespace MossTest
