// Fairies, frogs, witches and the map's owl.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"

namespace PictureGen {

namespace {

// The row selects direction and action: rows 0 and 1 face left, 2 and 3 face right, and the odd
// rows are the striking ones. The column is passed on as the animation frame.
void FairyCels(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int row) {
    const bool right = row >= 2, striking = row % 2 == 1;
    Fairy(c, 16, 21, 36, right, col, striking);
  });
}

Painter FrogPicture(Rgba skin, bool open) {
  return [=](Canvas& c, const PictureEntry&) {
    Frog(c, 20, 39, 40, skin, open);
    Outline(c, 0.8f, Col(10, 20, 10, 0.7f));
  };
}

void WitchCels(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int row) {
    const Rgba robe = row ? Col(120, 50, 150) : Col(40, 110, 60);
    // She rises out of her brick: lower poses show less of her; pose 4 casts.
    const float rise = (4 - col) * 9.0f;
    // She is painted whole on a scratch canvas and then copied downwards by rise, so her lower
    // part falls off the bottom. Pose 0 moves down 36 of the 80 rows, pose 4 none; the formula
    // expects columns 0 to 4.
    Canvas full(80, 80);
    Witch(full, 40, 80, 70, robe, col / 4.0f, false);
    // The glow uses the same col / 4 that sets her pose, so it climbs from about y = 9.7 in pose 3
    // to 4.4 in pose 4.
    if (col >= 3)
      Glow(full, 40 + 70 * 0.38f, 80 - 70 * (0.78f + 0.3f * col / 4.0f), 6,
           row ? Col(255, 120, 220) : Col(140, 255, 140), 1.5f, Blend::Add);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        const int sy = y - int(rise);
        // Rows above the shifted picture have no source row and are left as they were. The cel
        // must be at least 80 by 80.
        if (sy >= 0 && y < 80) c.At(x, y) = full.At(x, sy);
      }
  });
}

// Paints one of three layers: 0 the witch on her broom, 1 a wide glow, any other value the
// sparkles. All of them use the same coordinates on a 96 by 72 canvas, so the pictures line up
// when laid over each other.
void FlyingWitch(Canvas& sheet, const PictureEntry& e, int layer) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    Canvas right(96, 72);
    if (layer == 0) {
      // Broom under her, bristles trailing to the left.
      Fill(
          right, [](float x, float y) { return SdSegment(x, y, 18, 54, 86, 46, 2.0f); },
          Col(120, 80, 40));
      Fill(
          right,
          [](float x, float y) {
            return SdPolygon(x, y, {4, 48, 22, 50, 22, 58, 2, 64});
          },
          WoodShader(3, Col(160, 120, 50), Col(220, 190, 110), 1.5f));
      // The witch is drawn after the broom so that she covers the part of the stick she sits on.
      Witch(right, 52, 58, 52, Col(120, 50, 150), 0.6f, true);
    } else if (layer == 1) {
      GlowEllipse(right, 50, 40, 44, 32, Col(170, 80, 255, 0.8f), 1.7f);
    } else {
      // The sparkles run from x = 6 to 22 and alternate between y = 52 and 58, which places them
      // over the bristles.
      for (int k = 0; k < 5; ++k)
        Twinkle(right, 6.0f + k * 4, 52.0f + (k % 2) * 6, 4, Col(255, 200, 255));
      Glow(right, 72, 20, 8, Col(255, 230, 255), 1.5f);
    }
    if (col == 0) {
      DrawAt(c, right, 0, 0);
    } else {
      // Only the right-facing picture is drawn; the other column is its mirror image. Column 0 is
      // read from 95, the last of the 96, so the constants must follow the size of the scratch
      // canvas.
      for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 96; ++x) c.At(x, y) = right.At(95 - x, y);
    }
  });
}

}  // namespace

void AddCreaturePainters(PainterMap& m) {
  m["data/fairy"] = FairyCels;
  m["data/frog"] = FrogPicture(Col(110, 150, 70), false);
  m["data/yellow_frog"] = FrogPicture(Col(230, 200, 60), true);
  m["data/red_frog"] = FrogPicture(Col(210, 70, 60), true);
  m["data/green_frog"] = FrogPicture(Col(80, 190, 90), true);
  m["data/witch"] = WitchCels;
  // A painter receives only a canvas and an entry, so these small lambdas fix the layer number for
  // each of the three pictures.
  m["data/flying_witch"] = [](Canvas& s, const PictureEntry& e) { FlyingWitch(s, e, 0); };
  m["data/flying_witchglow"] = [](Canvas& s, const PictureEntry& e) { FlyingWitch(s, e, 1); };
  m["data/flying_witchglow2"] = [](Canvas& s, const PictureEntry& e) { FlyingWitch(s, e, 2); };
  m["data/mapowl"] = [](Canvas& c, const PictureEntry&) {
    Owl(c, 18, 20, 36, Col(170, 128, 80), true);
    Outline(c, 0.8f, Col(30, 20, 10, 0.8f));
  };
}

}  // namespace PictureGen
