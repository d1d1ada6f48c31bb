// Balls, bats, the chain ball, explosive charges and the game-over sign.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"
#include "tools/picturegen/Text.h"

namespace PictureGen {

namespace {

// Fills a painter map with functions that draw the movable pieces of play and the parts of the
// game-over sign. Sprites with several cels go through PaintCels, whose callback draws a single
// cel and uses its column or row as the animation step; the other painters draw straight onto the
// canvas. Many coordinates are fixed for one cel size, and the sign, its glow and its chains share
// positions that must be changed together.
constexpr float kPi = 3.14159265f;

// Returns a closure that holds copies of both colours, since it is called after this function has
// returned. Each column turns the ball by a sixteenth of a circle, so column 4 is a quarter turn.
// The radius stops one pixel short of the cel's edge to leave room for the outline.
Painter BallCels(Rgba base, Rgba mark) {
  return [=](Canvas& sheet, const PictureEntry& e) {
    PaintCels(sheet, e, [&](Canvas& c, int col, int) {
      const float r = c.Width() / 2.0f - 1;
      Sphere(c, c.Width() / 2.0f, c.Height() / 2.0f, r, base, col * 2 * kPi / 16, mark);
      Outline(c, 0.8f, Col(10, 10, 20, 0.7f));
    });
  };
}

void WackyBall(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    const float cx = 9, cy = 9, r = 8;
    const float spin = col * 2 * kPi / 16;
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [=](float x, float y) {
          const float nx = (x - cx) / r, ny = (y - cy) / r;
          const float rr = std::hypot(nx, ny);
          // Doubling the angle gives two arms, and the rr term winds them into a spiral. Sixteen
          // columns move the phase through a full period, so the cel after the last would match
          // the first and the spin loops without a jump.
          const float swirl = std::sin(std::atan2(ny, nx) * 2 + rr * 6 + spin);
          Rgba col = swirl > 0 ? Col(240, 70, 90) : Col(140, 40, 170);
          const float nz = std::sqrt(std::max(0.0f, 1 - rr * rr));
          col = Scale(col, 0.4f + 0.8f * Clamp01(-0.4f * nx - 0.5f * ny + 0.7f * nz));
          // The three factors form a direction of almost unit length, so the highlight peaks near
          // 1 where the surface faces it, and the power of 20 keeps it small.
          const float shine = std::pow(Clamp01(-0.4f * nx - 0.5f * ny + 0.77f * nz), 20.0f);
          return Mix(col, Col(255, 255, 255), shine);
        });
    Outline(c, 0.8f, Col(20, 0, 20, 0.7f));
  });
}

void BallMotes(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    // The mote grows by 0.7 a column, from a radius of 1.5. The fade is measured to r + 0.5, so a
    // little alpha remains at the rim.
    const float r = 1.5f + col * 0.7f;
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, 4, 4, r); },
        [=](float x, float y) {
          return WithAlpha(Col(255, 255, 255), Clamp01(1 - std::hypot(x - 4, y - 4) / (r + 0.5f)));
        });
  });
}

void BatRows(Canvas& sheet, const PictureEntry& e, bool extra) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int row) {
    // The tilt step is the column for the extra bat and the row for the main one; the other index
    // does not affect the drawing. Step 6 is level, step 0 gives a lean of -1 and step 12 a lean
    // of 1.
    const int cel = extra ? col : row;
    const float lean = (cel - 6) / 6.0f;
    const float w = float(c.Width()) - 4, top = extra ? 6.0f : 8.0f, h = extra ? 22.0f : 24.0f;
    Bat(c, c.Width() / 2.0f, top + h / 2 + 1, w, h, lean, extra ? 17u : 16u);
    // Toadstools and leaves on top of the main log.
    const float cx = c.Width() / 2.0f;
    // Follows the tilted upper edge of the log so that the decorations stay seated: at a lean of
    // 1, a point 30 pixels right of the centre lies 3.6 lower. The mushrooms add 3 to sink their
    // stems into the wood.
    auto topAt = [&](float x) { return top + 1 + lean * (x - cx) * 0.12f; };
    if (!extra) {
      Mushroom(c, cx - 34, topAt(cx - 34) + 3, 12, Col(220, 60, 50), Col(255, 240, 230));
      Mushroom(c, cx + 30, topAt(cx + 30) + 3, 9, Col(230, 150, 50), Col(255, 240, 230));
      for (int k = 0; k < 3; ++k) {
        const float lx = cx - 8 + k * 7;
        Fill(
            c, [=](float x, float y) { return SdEllipse(x, y, lx, topAt(lx) - 1, 4, 2); },
            Col(120, 190, 80));
      }
    } else {
      Fill(
          c, [=](float x, float y) { return SdEllipse(x, y, cx, topAt(cx) - 1, 5, 2); },
          Col(120, 190, 80));
    }
    // Comes last so that the shadow is taken from the finished bat with its decorations.
    DropShadow(c, 0, 2, 1, Col(0, 0, 0, 0.35f));
  });
}

void ChainBall(Canvas& c, const PictureEntry&) {
  // Eight spikes point outwards from radius 8 to 12. The ball drawn afterwards has radius 8.5 and
  // hides their bases.
  for (int k = 0; k < 8; ++k) {
    const float a = k * kPi / 4;
    Fill(
        c,
        [=](float x, float y) {
          return SdPolygon(
              x, y,
              {12 + 8 * std::cos(a - 0.35f), 12 + 8 * std::sin(a - 0.35f), 12 + 12 * std::cos(a),
               12 + 12 * std::sin(a), 12 + 8 * std::cos(a + 0.35f), 12 + 8 * std::sin(a + 0.35f)});
        },
        Col(150, 140, 150));
  }
  Sphere(c, 12, 12, 8.5f, Col(90, 84, 96));
  Fill(
      c,
      [](float x, float y) {
        // The sine gives thin diagonal lines, and adding 10 outside radius 7 keeps them off the
        // ball's rim.
        return std::fabs(std::sin((x - y) * 0.7f)) - 0.12f +
               (SdCircle(x, y, 12, 12, 7) > 0 ? 10 : 0);
      },
      Col(255, 140, 40, 0.7f), Blend::Add);
}

void Explosives(Canvas& sheet, const PictureEntry& e) {
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    Sphere(c, 4, 4.5f, 3, Col(60, 60, 70));
    // Moves the spark round a small ellipse in five steps, so the fuse flickers and returns to its
    // start.
    const float a = col * 2 * kPi / 5;
    Glow(c, 5.5f + std::cos(a) * 0.8f, 1.5f + std::sin(a) * 0.6f, 2.5f, Col(255, 220, 80), 1.2f);
  });
}

void GameOverSign(Canvas& c, const PictureEntry&) {
  WoodBoard(c, 8, 10, 384, 134, 18, 61, Col(60, 34, 22), Col(140, 90, 50));
  // Iron hooks where the chains attach (x 50 and 350).
  for (int side = 0; side < 2; ++side) {
    const float hx = side ? 350.0f : 50.0f;
    Fill(
        c,
        [=](float x, float y) {
          const float d = SdCircle(x, y, hx, 9, 6);
          // Keeps the part of the disc within 2.5 pixels of its edge, which leaves a ring from
          // radius 3.5 to 6.
          return std::max(d, -d - 2.5f);
        },
        Col(120, 120, 130));
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, hx, 18, 4); }, Col(90, 90, 100));
  }
  TextStyle t;
  t.font = FontFiles::StoryBold();
  t.size = 64;
  t.top = Col(255, 210, 120);
  t.bottom = Col(190, 70, 30);
  t.outline = 2.5f;
  t.outlineColour = Col(40, 14, 6);
  t.shadowX = 2;
  t.shadowY = 3;
  t.shadowBlur = 2;
  t.bevel = 0.6f;
  DrawText(c, t, 200, 100, "Game Over", 0);
  TextStyle s;
  s.font = FontFiles::StoryItalic();
  s.size = 16;
  s.top = s.bottom = Col(230, 200, 150);
  s.shadowX = s.shadowY = 1;
  DrawText(c, s, 200, 130, "Click to go on", 0);
}

void GameOverGlow(Canvas& c, const PictureEntry&) {
  // The letters' glow, placed at (44, 37) on the sign: the text sits around y 63 here.
  TextStyle t;
  t.font = FontFiles::StoryBold();
  t.size = 64;
  t.top = t.bottom = Col(255, 160, 60);
  Canvas letters(c.Width(), c.Height());
  // The sign's text is at (200, 100), and taking off the offset of (44, 37) gives (156, 63). Font
  // and size must also match the sign's, or the glow will not line up with the letters.
  DrawText(letters, t, 156, 63, "Game Over", 0);
  BoxBlur(letters, 4, 3);
  // Adding the blurred letters twice strengthens the light that the blur has spread thin.
  DrawAt(c, letters, 0, 0, Blend::Add);
  DrawAt(c, letters, 0, 0, Blend::Add);
}

void Chain(Canvas& c, const PictureEntry&) {
  for (int k = 0; k < 16; ++k) {
    // Links are 14 apart, but an upright ring reaches 8.5 and an edge-on link 7.5 from its centre,
    // so neighbours overlap by 2 pixels and the chain has no gaps.
    const float cy = 7 + k * 14.0f;
    const bool side = k % 2;
    Fill(
        c,
        [=](float x, float y) {
          const float d = side ? SdBox(x, y, 10, cy, 2, 7.5f, 2) : SdEllipse(x, y, 10, cy, 6, 8.5f);
          return side ? d : std::max(d, -d - 2.5f);
        },
        [=](float x, float) {
          return Mix(Col(200, 200, 210), Col(70, 70, 80), Clamp01((x - 4) / 12));
        });
  }
}

}  // namespace

// The two bats share one painter and differ by the flag passed here, and both chains use the same
// drawing.
void AddBallAndBatPainters(PainterMap& m) {
  m["data/ball"] = BallCels(Col(200, 214, 236), Col(90, 120, 200));
  m["data/strongball"] = BallCels(Col(240, 190, 70), Col(170, 90, 30));
  m["data/wackyball"] = WackyBall;
  m["data/ball_prt"] = BallMotes;
  m["data/bat"] = [](Canvas& s, const PictureEntry& e) { BatRows(s, e, false); };
  m["data/extrabat"] = [](Canvas& s, const PictureEntry& e) { BatRows(s, e, true); };
  m["data/chainball"] = ChainBall;
  m["data/explosives"] = Explosives;
  m["data/gameover"] = GameOverSign;
  m["data/gameover_glow"] = GameOverGlow;
  m["data/gameover_leftchain"] = Chain;
  m["data/gameover_rightchain"] = Chain;
}

}  // namespace PictureGen
