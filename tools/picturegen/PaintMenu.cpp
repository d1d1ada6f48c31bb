// The main menu: the vale by night, the tree layers around the buttons, and the six sign buttons.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"
#include "tools/picturegen/Text.h"

namespace PictureGen {

namespace {

// Each painter here draws one picture onto the canvas it is handed, working from back to front and
// mostly filling distance shapes with a colour or shader. The tree painters share BarkShader and
// differ in their fixed seeds and, for the side and corner pieces, in a left or right flag.
// SignButton is no painter itself but returns one, with label, state and text size built in.
// AddMenuPainters ties them all to picture names and is the one way in, since the rest sits in an
// unnamed namespace.
void MenuBackground(Canvas& c, const PictureEntry&) {
  NightSky(c, Col(6, 8, 30), Col(70, 50, 100), 200, 220);
  Moon(c, 650, 80, 32);
  Hills(c, 420, 90, 220, Col(30, 34, 66), 201);
  Castle(c, 150, 380, 160, Col(76, 76, 104), Col(56, 40, 86), true);
  Hills(c, 470, 60, 160, Col(24, 44, 46), 202);
  // The lake of the vale catching the moon.
  Paint(c, [](float x, float y) {
    // Rows above 500 get an empty colour, so the hills and castle already painted there stay
    // visible.
    if (y < 500) return Rgba{};
    Rgba col = Mix(Col(40, 60, 120), Col(12, 20, 50), Clamp01((y - 500) / 100));
    // The glint is a bell curve around x = 650, the x given to the moon, so the two must move
    // together. At x = 680 it has fallen to exp(-1), about 0.37, and the sine breaks it into bands
    // about five rows apart.
    const float glint =
        std::exp(-std::pow((x - 650) / 30, 2.0f)) * (0.5f + 0.5f * std::sin(y * 1.3f));
    return Mix(col, Col(230, 230, 255), glint * 0.5f);
  });
  Hills(c, 520, 20, 80, Col(16, 30, 26), 203);
  TextStyle title;
  title.font = FontFiles::StoryBold();
  title.size = 84;
  title.top = Col(255, 248, 200);
  title.bottom = Col(214, 150, 50);
  title.outline = 4;
  title.outlineColour = Col(50, 26, 8);
  title.shadowX = 3;
  title.shadowY = 4;
  title.shadowBlur = 3;
  title.shadowColour = Col(0, 0, 0, 0.7f);
  title.bevel = 0.5f;
  Glow(c, 400, 140, 260, Col(80, 140, 90, 0.25f), 1.6f, Blend::Add);
  DrawText(c, title, 400, 168, "Brindlemoss", 0);
}

// Bark with ivy, for the tree layers.
Shader BarkShader(uint32_t seed) {
  // Captured by value, because the shader is called after this function has returned.
  return [=](float x, float y) {
    Rgba col = WoodShader(seed, Col(28, 20, 16), Col(96, 70, 48), 3, true)(x, y);
    const float ivy = Fbm(x / 8, y / 8, seed + 2, 3);
    // A fifth of the wood's colour is kept, so the grain still shows through the ivy.
    if (ivy > 0.62f) col = Mix(col, Col(60, 110, 50), 0.8f);
    return col;
  };
}

void TreeMid(Canvas& c, const PictureEntry&) {
  const float cx = 137;
  // The trunk rises behind the signs and parts below the greeting into two boughs that leave the
  // picture at both sides, so the title above stays clear.
  Fill(
      c,
      [=](float x, float y) {
        // The half width stays near 44 down to y = 470, then the square spreads the roots, adding
        // 80 at y = 600. Without the clamp at zero the square of a negative number would widen the
        // trunk upwards too.
        const float half =
            44 + std::pow(std::max(0.0f, (y - 470) / 130), 2.0f) * 80 + std::sin(y / 30) * 3;
        float d = std::max(std::fabs(x - cx) - half, 330 - y);
        // Boughs taper to twigs before the picture's edges.
        for (int side = -1; side <= 1; side += 2) {
          const float x0 = cx + side * 20, x1 = cx + side * 70, x2 = cx + side * 110,
                      x3 = cx + side * 128;
          // The three capsules of a bough share their end points, so it has no gaps. The smoothing
          // shrinks with the radius, from 14 to 4, to keep the twigs thin at the joints.
          d = SdSmoothUnion(d, SdSegment(x, y, x0, 352, x1, 318, 13), 14);
          d = SdSmoothUnion(d, SdSegment(x, y, x1, 318, x2, 296, 8), 6);
          d = SdSmoothUnion(d, SdSegment(x, y, x2, 296, x3, 280, 3.5f), 4);
        }
        return d + (Fbm(x / 9, y / 9, 211, 3) - 0.5f) * 6;
      },
      BarkShader(210));
  // Bevel takes the canvas as it stands, so running it before the leaves shapes only the wood.
  Bevel(c, 4, 0.6f);
  Dice d(212);
  for (int i = 0; i < 40; ++i) {
    const float t = d.Unit(), side = d.Int(2) ? 1.0f : -1.0f;
    // t runs along the bough: 0 gives 20 out at y = 352 and 1 gives 128 out at y = 280, the ends
    // of the segments above. Move both together.
    const float bx = cx + side * (20 + 108 * t);
    const float by = 352 - 72 * t + d.Range(-6, 18);
    const float r = d.Range(5, 9);
    const Rgba leaf = Mix(Col(40, 90, 40), Col(110, 170, 70), d.Unit());
    Fill(
        c, [=](float x, float y) { return SdEllipse(x, y, bx, by, r, r * 0.6f); }, leaf);
  }
}

void SideTree(Canvas& c, uint32_t seed, bool left) {
  // Slim trunks near the picture's outer edge, rising to the canopy behind the title's ends.
  const float edge = left ? 26.0f : float(c.Width()) - 26.0f;
  Fill(
      c,
      [=](float x, float y) {
        const float cx = edge + std::sin(y / 90 + seed) * 8;
        return std::fabs(x - cx) - (10 + y / 600 * 14) + (Fbm(x / 8, y / 8, seed, 3) - 0.5f) * 5;
      },
      BarkShader(seed));
  Bevel(c, 3, 0.5f);
}

// Works in u, the distance from the outer edge, so one set of numbers serves both corners and w -
// x mirrors the right one.
void TopCorner(Canvas& c, uint32_t seed, bool left) {
  const float w = float(c.Width()), h = float(c.Height());
  // A bough along the top edge, hung with leaves.
  Fill(
      c,
      [=](float x, float y) {
        const float u = left ? x : w - x;
        return SdSegment(u, y, -10, 10, w * 0.95f, 40, 10) +
               (Fbm(x / 7, y / 7, seed, 3) - 0.5f) * 5;
      },
      BarkShader(seed));
  Dice d(seed);
  for (int i = 0; i < int(w * 0.5f); ++i) {
    const float u = d.Range(0, w * 0.95f), x = left ? u : w - u;
    // The leaves follow the bough down, and their scatter narrows towards its tip: -18 to 40 at u
    // = 0, but 0.7 of that at u = w / 2.
    const float y = 14 + u / w * 30 + d.Range(-18, 40) * (1 - u / w * 0.6f);
    // The skip comes before size and colour are drawn from the dice, so another canvas height also
    // changes the leaves that follow.
    if (y > h - 6) continue;
    const float r = d.Range(5, 11);
    const Rgba leaf = Mix(Col(30, 70, 36), Col(100, 160, 70), d.Unit());
    Fill(
        c, [=](float px, float py) { return SdEllipse(px, py, x, y, r, r * 0.65f); }, leaf);
  }
  Bevel(c, 2, 0.4f);
}

// The painter keeps the label's pointer and not its text, so the label must outlive it, as a
// string literal does.
Painter SignButton(const char* label, int state,
                   int textSize) {  // state 0 normal, 1 over, 2 pressed
  return [=](Canvas& c, const PictureEntry&) {
    const float w = float(c.Width()), h = float(c.Height());
    const float drop = state == 2 ? 2.0f : 0.0f;
    // Two ropes up to the bough above, then the board.
    for (int side = -1; side <= 1; side += 2)
      Fill(
          c,
          [=](float x, float y) {
            return SdSegment(x, y, w / 2 + side * w * 0.32f, 0, w / 2 + side * w * 0.32f, 10 + drop,
                             1.4f);
          },
          Col(170, 140, 90));
    // The seed depends on the label and not on the state, so the grain stays put when a sign is
    // hovered or pressed.
    WoodBoard(c, 3, 7 + drop, w - 6, h - 10, 10, NameSeed(label),
              state == 2 ? Col(50, 30, 18) : Col(76, 48, 28),
              state == 2 ? Col(110, 72, 40) : Col(156, 104, 58));
    if (state == 1) {
      Fill(
          c,
          [=](float x, float y) {
            const float d = SdBox(x, y, w / 2, (h + 4) / 2 + drop, w / 2 - 5, h / 2 - 7, 8);
            // Turns the filled box into a rim 1.6 wide: d = -1 gives -0.6 and is inside, d = -3
            // gives 1.4 and is outside.
            return std::max(d, -d - 1.6f);
          },
          Col(255, 220, 110));
    }
    TextStyle t;
    t.font = FontFiles::StoryBold();
    t.size = textSize;
    t.top = state == 1 ? Col(255, 250, 210) : Col(250, 226, 160);
    t.bottom = state == 1 ? Col(255, 200, 80) : Col(200, 150, 70);
    t.outline = 1.4f;
    t.outlineColour = Col(40, 20, 8);
    t.shadowX = 1;
    t.shadowY = 2;
    t.shadowBlur = 1;
    const float baseline = 7 + drop + (h - 10) / 2 + textSize * 0.33f;
    DrawText(c, t, w / 2 + (state == 2 ? 1 : 0), baseline, label, 0);
    if (state == 1) {
      Twinkle(c, 12, 14, 6, Col(255, 240, 180, 0.8f));
      Twinkle(c, w - 12, h - 8, 5, Col(255, 240, 180, 0.7f));
    }
  };
}

}  // namespace

void AddMenuPainters(PainterMap& m) {
  m["data/mainmenu"] = MenuBackground;
  m["data/tree_mid"] = TreeMid;
  m["data/tree_left"] = [](Canvas& c, const PictureEntry&) { SideTree(c, 220, true); };
  m["data/tree_right"] = [](Canvas& c, const PictureEntry&) { SideTree(c, 221, false); };
  m["data/tree_topleft"] = [](Canvas& c, const PictureEntry&) { TopCorner(c, 222, true); };
  m["data/tree_topright"] = [](Canvas& c, const PictureEntry&) { TopCorner(c, 223, false); };
  struct Sign {
    const char* base;
    const char* label;
    int size;
  };
  const Sign signs[] = {
      {"data/playgamebutton", "Play Game", 34}, {"data/hiscorebutton", "Hiscore", 28},
      {"data/optionsbutton", "Options", 28},    {"data/helpbutton", "Help", 28},
      {"data/creditsbutton", "Credits", 22},    {"data/quitbutton", "Quit", 22}};
  for (const Sign& s : signs) {
    const std::string base = s.base;
    // The plain name is the normal picture, "o" the hovered and "p" the pressed one.
    m[base] = SignButton(s.label, 0, s.size);
    m[base + "o"] = SignButton(s.label, 1, s.size);
    m[base + "p"] = SignButton(s.label, 2, s.size);
  }
}

}  // namespace PictureGen
