// The dialog look: frames, text buttons, slider, check box, name field, the tip frame, the credits
// fades, and the hiscore screen's background.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"

namespace PictureGen {

namespace {

// The inside colour of every dialog, which the credits fades melt into.
const Rgba kDialogInside = Col(38, 28, 26);

// The title is written at baseline 24 on the frame's top band, so the inside starts below it.
// edge: the depth of the board's bevelled rim.
void DialogFrame(Canvas& c, float border, float top, uint32_t seed, float edge) {
  const float w = float(c.Width()), h = float(c.Height());
  const float inTop = top, inBottom = h - border, midY = (inTop + inBottom) / 2,
              halfH = (inBottom - inTop) / 2;
  WoodBoard(c, 0.5f, 0.5f, w - 1, h - 1, border * 0.9f, seed, Col(44, 28, 18), Col(120, 80, 46),
            edge);
  // Inside: a dark, softly mottled panel with a golden rim.
  Fill(
      c,
      [=](float x, float y) { return SdBox(x, y, w / 2, midY, w / 2 - border + 2, halfH + 2, 8); },
      Col(200, 150, 60));
  Fill(
      c, [=](float x, float y) { return SdBox(x, y, w / 2, midY, w / 2 - border, halfH, 6); },
      [=](float x, float y) {
        const float n = Fbm(x / 50, y / 50, seed + 4, 3);
        const float vignette =
            Smooth(0.0f, 1.0f, std::hypot((x - w / 2) / w, (y - h / 2) / h) * 1.6f);
        return Scale(kDialogInside, (0.92f + 0.16f * n) * (1 - 0.25f * vignette));
      });
  // Little leaves in the corners.
  for (int k = 0; k < 4; ++k) {
    const float cx = (k % 2) ? w - border * 0.55f : border * 0.55f,
                cy = (k / 2) ? h - border * 0.55f : border * 0.55f;
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, cx, cy, border * 0.28f); },
        Col(220, 170, 70));
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, cx, cy, border * 0.16f); },
        Col(120, 70, 20));
  }
}

Painter Frame(float border, float top, uint32_t seed, float edge = 2.5f) {
  return [=](Canvas& c, const PictureEntry&) { DialogFrame(c, border, top, seed, edge); };
}

// A text button's wooden face hangs up and to the left in its picture: the framework centres the
// label in the whole picture and then moves it by the label offset (-7, -8; the tip's Close -5,
// -4), so the face is centred there, and the picture's lower right holds its shadow. Pressed, the
// face sinks one pixel towards the shadow, as the label does.
Painter TextButton(bool pressed, int labelDx, int labelDy, uint32_t seed) {
  return [=](Canvas& c, const PictureEntry&) {
    const float press = pressed ? 1.0f : 0.0f;
    const float w = float(c.Width() - 2 * labelDx), h = float(c.Height() - 2 * labelDy);
    Canvas face(c.Width(), c.Height());
    WoodBoard(face, 0.5f + press, 0.5f + press, w - 1, h - 1, h * 0.32f, seed,
              pressed ? Col(40, 24, 14) : Col(70, 44, 26),
              pressed ? Col(100, 66, 38) : Col(150, 100, 56));
    Fill(
        face,
        [=](float x, float y) {
          const float d =
              SdBox(x, y, w / 2 + press, h / 2 + press, w / 2 - 4, h / 2 - 4, h * 0.25f);
          return std::max(d, -d - 1.2f);
        },
        pressed ? Col(160, 110, 40, 0.8f) : Col(230, 180, 80, 0.8f));
    DropShadow(face, labelDx * 0.6f - press, labelDy * 0.6f - press, 2, Col(0, 0, 0, 0.55f));
    DrawAt(c, face, 0, 0);
  };
}

void Slider(Canvas& c, const PictureEntry&) {
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 127, 12, 126, 6, 6); }, Col(170, 130, 70));
  // The groove sits half a pixel lower than its rim, leaving 2 of rim above it but only 1 below.
  // The gradient limits 8 and 17 are the groove's top and bottom and must move with it.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 127, 12.5f, 124, 4.5f, 4.5f); },
      VerticalGradient(8, Col(10, 8, 8), 17, Col(40, 30, 26)));
  // Eleven ticks run from x = 8 to x = 246, and numbers 0, 5 and 10 are longer.
  for (int k = 0; k <= 10; ++k)
    Fill(
        c,
        [k](float x, float y) {
          return SdBox(x, y, 8 + k * 23.8f, 21, 0.6f, k % 5 ? 1.5f : 2.5f, 0);
        },
        Col(200, 160, 90, 0.8f));
}

void SliderThumb(Canvas& c, const PictureEntry&) {
  // An acorn: cap on top, golden nut below.
  Fill(
      c, [](float x, float y) { return SdEllipse(x, y, 12, 19, 9, 11); },
      [](float x, float y) {
        // The blend grows to the right and downwards, so the upper left is lightest. At the nut's
        // centre it is 8 / 18 + 9 / 30, about 0.74.
        return Mix(Col(255, 220, 120), Col(170, 100, 30), Clamp01((x - 4) / 18 + (y - 10) / 30));
      });
  // The cap spans y 3 to 15 and the nut 8 to 30, so the cap has to be filled later to cover the
  // nut's top.
  Fill(
      c, [](float x, float y) { return SdEllipse(x, y, 12, 9, 11, 6); },
      WoodShader(6, Col(70, 44, 24), Col(130, 90, 50), 1.2f));
  Fill(
      c, [](float x, float y) { return SdSegment(x, y, 12, 4, 14, 1, 1.2f); }, Col(70, 44, 24));
  // This comes last so that nut, cap and stem get one common outline.
  Outline(c, 1, Col(30, 18, 10));
}

// Coordinates are local to a cel. Both columns get the rim and the hollow, and column 1 adds the
// tick.
void Checkbox(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    Fill(
        c, [](float x, float y) { return SdCircle(x, y, 16, 16, 13); }, Col(190, 150, 80));
    Fill(
        c, [](float x, float y) { return SdCircle(x, y, 16, 16.5f, 11); },
        VerticalGradient(5, Col(12, 10, 10), 27, Col(44, 34, 30)));
    if (col == 1) {
      Fill(
          c,
          [](float x, float y) {
            // Both strokes share the point (14, 22), so their union is one joined tick.
            return SdUnion(SdSegment(x, y, 9, 16, 14, 22, 2.2f),
                           SdSegment(x, y, 14, 22, 24, 9, 2.2f));
          },
          VerticalGradient(8, Col(190, 255, 140), 24, Col(70, 170, 60)));
      Glow(c, 16, 16, 14, Col(160, 255, 120, 0.35f), 1.8f, Blend::Add);
    }
  });
}

void TextField(Canvas& c, const PictureEntry&) {
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 126, 24, 125, 23, 8); }, Col(190, 150, 80));
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 126, 24.5f, 122, 20, 6); },
      VerticalGradient(4, Col(14, 10, 10), 44, Col(46, 36, 30)));
}

void CreditsFade(Canvas& c, bool top) {
  const float h = float(c.Height());
  Paint(c, [=](float, float y) {
    // Both fades are solid at the outer edge and clear towards the middle: t falls from 1 at y = 0
    // for the top one and rises from 0 there for the bottom one.
    const float t = top ? 1 - y / h : y / h;
    return WithAlpha(kDialogInside, Smooth(0, 1, t));
  });
}

// The scene is built back to front at fixed coordinates, so a layer moved earlier would be covered
// by those behind it.
void HiscoreBackground(Canvas& c, const PictureEntry&) {
  NightSky(c, Col(10, 10, 32), Col(56, 40, 84), 81, 140);
  Moon(c, 700, 96, 26);
  Hills(c, 480, 70, 150, Col(26, 36, 52), 6);
  Hills(c, 540, 50, 110, Col(18, 32, 30), 7);
  // Heights cycle through 120, 150 and 180, and a separate seed for each tree varies the row.
  for (int i = 0; i < 16; ++i)
    TreeSilhouette(c, 20.0f + i * 52, 560, 120 + (i % 3) * 30, 34, Col(10, 20, 18), 90 + i);
  Paint(c, [](float, float y) { return WithAlpha(Col(20, 50, 90), Smooth(560, 580, y)); });
  // The parchment banner behind the two title lines, between the title ribbon's ends.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 392, 38, 200, 34, 5); }, ParchmentShader(82));
  // This darkens the parchment by 55% within the same box as the fill above, so the two boxes must
  // be changed together.
  Paint(c, [](float x, float y) {
    return WithAlpha(Col(30, 18, 10), SdBox(x, y, 392, 38, 200, 34, 5) < 0 ? 0.55f : 0);
  });
  // The table board behind the rows.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 394, 290, 290, 200, 18); },
      Col(200, 150, 60, 0.9f));
  // The board is 4 smaller on each side than its golden backing, which leaves the rim.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 394, 290, 286, 196, 16); },
      [](float x, float y) {
        return WithAlpha(Scale(kDialogInside, 0.9f + 0.2f * Fbm(x / 60, y / 60, 5, 3)), 0.92f);
      });
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 394, 126, 270, 0.8f, 0); },
      Col(200, 150, 60, 0.7f));
  // Two lamp posts; their fires burn in the bowls at (42, 206) and (756, 206).
  for (int side = 0; side < 2; ++side) {
    const float x = side ? 756.0f : 42.0f;
    Fill(
        c, [=](float px, float py) { return SdBox(px, py, x, 400, 5, 180, 2); },
        WoodShader(3 + side, Col(40, 26, 18), Col(100, 70, 44), 2, true));
    Fill(
        c,
        [=](float px, float py) {
          return SdIntersect(SdEllipse(px, py, x, 222, 22, 12), py - 222);
        },
        Col(90, 86, 96));
    Fill(
        c, [=](float px, float py) { return SdBox(px, py, x, 222, 24, 2, 1); }, Col(130, 126, 136));
    Glow(c, x, 214, 60, Col(255, 170, 70, 0.25f), 1.8f, Blend::Add);
  }
}

}  // namespace

void AddDialogPainters(PainterMap& m) {
  m["data/dialog"] = Frame(22, 38, 31);
  m["data/small_dialog"] = Frame(20, 38, 32);
  m["data/big_dialog"] = Frame(22, 38, 33);
  m["data/huge_dialog"] = Frame(24, 40, 34);
  // The tip writes its title on baseline 14, its letters reaching up to row 3: a thin rim keeps
  // them on flat wood.
  m["data/ighelpdialog"] = Frame(16, 34, 35, 1.2f);
  m["data/button"] = TextButton(false, 7, 8, 41);
  m["data/buttonp"] = TextButton(true, 7, 8, 41);
  m["data/small_button"] = TextButton(false, 7, 8, 42);
  m["data/small_buttonp"] = TextButton(true, 7, 8, 42);
  m["data/big_button"] = TextButton(false, 7, 8, 43);
  m["data/big_buttonp"] = TextButton(true, 7, 8, 43);
  m["data/tiny_button"] = TextButton(false, 5, 4, 44);
  m["data/tiny_buttonp"] = TextButton(true, 5, 4, 44);
  m["data/slider"] = Slider;
  m["data/sliderthumb"] = SliderThumb;
  m["data/checkbox"] = Checkbox;
  m["data/textfield"] = TextField;
  m["data/credits_topfade"] = [](Canvas& c, const PictureEntry&) { CreditsFade(c, true); };
  m["data/credits_bottomfade"] = [](Canvas& c, const PictureEntry&) { CreditsFade(c, false); };
  m["data/hiscore"] = HiscoreBackground;
}

}  // namespace PictureGen
