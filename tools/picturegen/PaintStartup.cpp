// Splash pictures, the loading screen, cursors and the curtain's edge.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"
#include "tools/picturegen/Text.h"

namespace PictureGen {

namespace {

// Holds the look shared by the big titles, and below it each painter draws its picture from back
// to front with coordinates that are either fractions of the canvas or fixed pixels. The fixed
// ones assume a certain picture size, so they must change along with it. Some pictures also have
// to fit each other: the bar is shaped to run in the plaque's groove. AddStartupPainters puts the
// painters into the map under their picture names, and nothing else here is reachable from
// outside.
TextStyle TitleStyle(int size) {
  TextStyle t;
  t.font = FontFiles::StoryBold();
  t.size = size;
  t.top = Col(255, 246, 200);
  t.bottom = Col(214, 150, 50);
  // Floating division keeps the outline in proportion: size 72 gets 4 pixels, size 96 about 5.3.
  t.outline = size / 18.0f;
  t.outlineColour = Col(50, 26, 8);
  t.shadowX = 2;
  t.shadowY = 3;
  t.shadowBlur = 2;
  t.shadowColour = Col(0, 0, 0, 0.7f);
  t.bevel = 0.5f;
  return t;
}

void Splash0(Canvas& c, const PictureEntry&) {
  // The studio's sign: a crescent moon over the name, on transparent black.
  const float w = float(c.Width()), h = float(c.Height());
  Glow(c, w / 2, h * 0.42f, h * 0.55f, Col(60, 80, 160, 0.5f), 1.6f, Blend::Over);
  Fill(
      c,
      [=](float x, float y) {
        // The cutting circle sits 16 to the right, so the crescent is left on the other side: its
        // outer edge is 38 left of the middle and the cut begins about 18 left, some 20 pixels of
        // moon.
        return SdCut(SdCircle(x, y, w / 2, h * 0.32f, 38),
                     SdCircle(x, y, w / 2 + 16, h * 0.28f, 34));
      },
      VerticalGradient(h * 0.15f, Col(255, 250, 220), h * 0.5f, Col(230, 200, 120)));
  Owl(c, w / 2 - 8, h * 0.33f, 34, Col(120, 96, 70));
  TextStyle t = TitleStyle(64);
  t.font = FontFiles::SerifBold();
  t.tracking = 10;
  DrawText(c, t, w / 2, h * 0.78f, "ZANTIK", 0);
  TextStyle s;
  s.font = FontFiles::StoryItalic();
  s.size = 20;
  s.top = s.bottom = Col(200, 200, 230);
  DrawText(c, s, w / 2, h * 0.93f, "presents", 0);
}

void Splash1(Canvas& c, const PictureEntry&) {
  const float w = float(c.Width()), h = float(c.Height());
  Glow(c, w / 2, h / 2, w * 0.5f, Col(40, 90, 60, 0.55f), 1.5f, Blend::Over);
  Dice d(7);
  for (int i = 0; i < 40; ++i) {
    // Drawn last first, so the picture stays as it was.
    const float r = d.Range(3, 8);
    // The margins keep the centres 30 from top and bottom and 40 from the sides, so the canvas
    // must be larger than 60 by 80.
    const float y = d.Range(30, h - 30);
    const float x = d.Range(40, w - 40);
    Twinkle(c, x, y, r, Col(200, 255, 200, 0.7f));
  }
  Fairy(c, w * 0.8f, h * 0.3f, 70, false, 0);
  Glow(c, w * 0.8f, h * 0.3f, 40, Col(200, 255, 255, 0.5f));
  DrawText(c, TitleStyle(96), w / 2, h * 0.6f, "Brindlemoss", 0);
  TextStyle s;
  s.font = FontFiles::StoryItalic();
  s.size = 26;
  s.top = s.bottom = Col(220, 236, 200);
  s.shadowX = s.shadowY = 1;
  DrawText(c, s, w / 2, h * 0.8f, "A tale of Drummelvale", 0);
}

void LoadingScreen(Canvas& c, const PictureEntry&) {
  NightSky(c, Col(8, 10, 30), Col(60, 44, 90), 31, 160);
  Moon(c, 640, 110, 34);
  Hills(c, 430, 90, 160, Col(30, 34, 60), 4);
  Castle(c, 560, 420, 180, Col(70, 70, 96), Col(50, 40, 80), true);
  Hills(c, 500, 60, 120, Col(22, 40, 36), 5);
  // Fourteen trees 58 apart run from x = 30 to 784, the width of an 800 pixel screen, each with
  // its own last argument from 40 to 53.
  for (int i = 0; i < 14; ++i)
    TreeSilhouette(c, 30.0f + i * 58, 540, 150, 40, Col(10, 22, 20), 40 + i);
  // The water fades in from clear at y = 540 to solid at y = 560, which hides the feet of the
  // trees without a hard shoreline. It must therefore follow them.
  Paint(c, [](float, float y) {
    return Mix(Col(20, 60, 100, 0), Col(30, 70, 120, 1), Smooth(540, 560, y));
  });
  Dice d(3);
  for (int i = 0; i < 60; ++i) {
    // Drawn last first, so the picture stays as it was.
    const float r = d.Range(2, 6);
    const float y = d.Range(548, 600);
    const float x = d.Range(0, 800);
    Glow(c, x, y, r, Col(120, 190, 255, 0.4f));
  }
  DrawText(c, TitleStyle(72), 400, 180, "Brindlemoss", 0);
}

void LoadPlaque(Canvas& c, const PictureEntry&) {
  WoodBoard(c, 1, 1, 318, 78, 14, 21);
  TextStyle t;
  t.font = FontFiles::StoryBold();
  t.size = 22;
  t.top = Col(255, 240, 190);
  t.bottom = Col(220, 180, 110);
  t.shadowX = t.shadowY = 1;
  DrawText(c, t, 160, 30, "Loading...", 0);
  // The groove the bar runs in.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 160, 48, 135, 10, 5); }, Col(24, 14, 8));
  // The lighter floor spans x = 27 to 293 and y = 41 to 57 inside a dark box from 25 to 295 and 38
  // to 58. The dark edge is thus three pixels above but one below, which makes the groove look
  // sunk. The floor's 266 by 16 matches the bar.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 160, 49, 133, 8, 4); }, Col(44, 28, 16));
}

// The sheen varies along x and the rest along y, so the bar can be cut off at any length to show
// progress, as the loading preview does.
void Bar(Canvas& c, const PictureEntry&) {
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 133, 8, 133, 7.5f, 6); },
      [](float x, float y) {
        Rgba col = Mix(Col(200, 255, 150), Col(50, 150, 60), Clamp01(y / 16));
        col = Mix(col, Col(255, 240, 150), 0.25f * (0.5f + 0.5f * std::sin(x * 0.3f)));
        return col;
      });
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 133, 4, 128, 1.5f, 1.5f); },
      Col(255, 255, 230, 0.6f));
}

void PointerCursor(Canvas& c, const PictureEntry&) {
  // A golden arrow with its tip on the top-left pixel.
  const std::vector<float> arrow = {0.5f, 0.5f, 0.5f, 22, 6, 17, 10, 26, 14, 24, 10, 16, 17, 16};
  Fill(
      c, [&](float x, float y) { return SdPolygon(x, y, arrow); },
      VerticalGradient(0, Col(255, 244, 180), 26, Col(200, 130, 40)));
  // The outline goes round what is already on the canvas, so the twinkle has to come after it.
  Outline(c, 1.2f, Col(40, 22, 8));
  Twinkle(c, 3, 3, 5, Col(255, 255, 220, 0.8f));
}

void TextCursor(Canvas& c, const PictureEntry&) {
  Fill(
      c,
      [](float x, float y) {
        // A stem from y = 1 to 17, with a crossbar at each end reaching from x = 1 to 8.
        float d = SdBox(x, y, 4.5f, 9, 0.9f, 8, 0);
        d = SdUnion(d, SdBox(x, y, 4.5f, 1.5f, 3.5f, 0.9f, 0));
        return SdUnion(d, SdBox(x, y, 4.5f, 16.5f, 3.5f, 0.9f, 0));
      },
      Col(255, 248, 220));
  Outline(c, 1.0f, Col(30, 20, 10));
}

void OpenHandCursor(Canvas& c, const PictureEntry&) {
  // White with a black edge like the system's cursors, which have no open hand to offer; the hot
  // spot (15, 10) lies on the middle finger. The palm is drawn last so that the fingers' edges stop
  // at it and only part the fingers from each other.
  const Rgba edge = Col(0, 0, 0), fill = Col(255, 255, 255);
  const float edgeWidth = 1.2f;
  const auto palm = [](float x, float y) {
    const float thumb = SdSegment(x, y, 10.2f, 21, 4.7f, 14.5f, 2.0f);
    return SdSmoothUnion(SdBox(x, y, 16.7f, 21.5f, 6.5f, 6, 3.5f), thumb, 2);
  };
  struct Finger {
    float baseX, baseY, tipX, tipY;
  };
  const Finger fingers[] = {
      {11.2f, 16, 9.7f, 6}, {15, 15, 14.8f, 3}, {18.6f, 15, 19.8f, 4}, {21.8f, 17, 24.7f, 9}};
  // Taking edgeWidth off the distance grows the shape by 1.2 pixels, which gives the black border
  // once the white is laid on top.
  Fill(
      c, [&](float x, float y) { return palm(x, y) - edgeWidth; }, edge);
  // Each finger's black goes over the white of the one before. Near the base the second finger's
  // white ends at x = 16.6, while the third's black starts at 15.8 and its white at 17, leaving a
  // dark line between them.
  for (const Finger& f : fingers) {
    const auto finger = [&](float x, float y) {
      return SdSegment(x, y, f.baseX, f.baseY, f.tipX, f.tipY, 1.6f);
    };
    Fill(
        c, [&](float x, float y) { return finger(x, y) - edgeWidth; }, edge);
    Fill(c, finger, fill);
  }
  Fill(c, palm, fill);
}

void FadeLine(Canvas& c, const PictureEntry&) {
  Paint(c, [](float x, float y) {
    const float wave = std::sin(x / 37.0f) * 0.08f + std::sin(x / 11.0f) * 0.04f;
    // The ripple is scaled by y so that it dies out at the top edge. Halfway, at y = 16, the
    // opacity is about 0.33, give or take 0.06. The clamp is needed at both ends: the sum can pass
    // 1 at the bottom and dip just below 0 in the first row.
    return Col(0, 0, 0, Clamp01(std::pow(y / 32.0f, 1.6f) + wave * (y / 32.0f)));
  });
}

}  // namespace

// These names must match the ones the pictures are asked for by, such as "data/bar" in the
// previews.
void AddStartupPainters(PainterMap& m) {
  m["data/splash0"] = Splash0;
  m["data/splash1"] = Splash1;
  m["data/loading"] = LoadingScreen;
  m["data/load"] = LoadPlaque;
  m["data/bar"] = Bar;
  m["data/cpoint"] = PointerCursor;
  m["data/cwrite"] = TextCursor;
  m["data/copenhand"] = OpenHandCursor;
  m["data/fadeline"] = FadeLine;
}

}  // namespace PictureGen
