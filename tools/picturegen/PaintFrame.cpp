// The play screen's frame and panel, its water rows, the chain-ball key pieces and the scroll
// gauge.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"
#include "tools/picturegen/Text.h"

namespace PictureGen {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kFrameDark = Col(34, 26, 22), kFrameLight = Col(104, 78, 54);

// Mossy bark beam filling the canvas; vertical grain for the side posts.
void Beam(Canvas& c, bool vertical, uint32_t seed) {
  Paint(c, WoodShader(seed, kFrameDark, kFrameLight, 4, vertical));
  Paint(c, [=](float x, float y) {
    const float n = Fbm(x / 9, y / 9, seed + 3, 4);
    return WithAlpha(Col(70, 110, 50), Smooth(0.58f, 0.75f, n) * 0.8f);
  });
}

// A carved recess (slot) that reads as sunk into the wood.
void Recess(Canvas& c, float x, float y, float w, float h, float r) {
  const float cx = x + w / 2, cy = y + h / 2;
  Fill(
      c,
      [=](float px, float py) { return SdBox(px, py, cx, cy, w / 2 + 1.5f, h / 2 + 1.5f, r + 1); },
      Col(150, 118, 80, 0.7f));
  Fill(
      c, [=](float px, float py) { return SdBox(px, py, cx, cy, w / 2, h / 2, r); },
      VerticalGradient(y, Col(10, 8, 10), y + h, Col(30, 24, 24)));
}

void LeftFrame(Canvas& c, const PictureEntry&) {
  Beam(c, true, 1);
  Paint(c, [](float x, float) { return WithAlpha(Col(0, 0, 0), Smooth(11, 16, x) * 0.5f); });
  Paint(c, [](float x, float) { return WithAlpha(Col(255, 230, 180), Smooth(3, 0, x) * 0.25f); });
}

void TopFrame(Canvas& c, const PictureEntry&) {
  Beam(c, false, 2);
  Paint(c, [](float, float y) { return WithAlpha(Col(0, 0, 0), Smooth(11, 16, y) * 0.55f); });
  // The caption plate, dark polished bark with a golden rim, centred on the field.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 320, 10, 108, 12, 6); }, Col(200, 150, 60));
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 320, 10, 106, 10.5f, 5); },
      VerticalGradient(0, Col(34, 22, 16), 16, Col(18, 12, 10)));
}

void TopScroll(Canvas& c, const PictureEntry&) {
  // The plate's lower lip hanging over the field, rolled ends at both sides.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 108, -2, 106, 10.5f, 5); },
      VerticalGradient(0, Col(18, 12, 10), 8, Col(12, 8, 8)));
  Fill(
      c,
      [](float x, float y) {
        const float d = SdBox(x, y, 108, -2, 108, 12, 6);
        return std::max(d, -d - 2.0f);
      },
      Col(200, 150, 60));
  for (int side = 0; side < 2; ++side) {
    const float cx = side ? 210.0f : 6.0f;
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, cx, 6, 5.5f); },
        [=](float x, float y) {
          return Mix(Col(255, 220, 120), Col(140, 90, 30), Clamp01((y - 1) / 10 + (x - cx) / 20));
        });
  }
}

// The golden wing's six feathers in its own 31 x 60 picture.
constexpr int kWingFeathers = 6;
float FeatherTop(int f) { return 6 + f * 9.0f; }
float FeatherDistance(float x, float y, int f) {
  const float len = 13 - std::fabs(f - 2.5f) * 1.5f;
  return SdEllipse(x, y, 15.5f, FeatherTop(f) + 4, len, 7);
}
float WingDistance(float x, float y) {
  float d = FeatherDistance(x, y, 0);
  for (int f = 1; f < kWingFeathers; ++f) d = std::min(d, FeatherDistance(x, y, f));
  return d;
}

void RightFrame(Canvas& c, const PictureEntry&) {
  Beam(c, true, 3);
  // Inner panel board, x 16..136 local, slightly lighter and smoother.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 76, 300, 60, 296, 8); },
      WoodShader(9, Col(58, 40, 28), Col(112, 80, 52), 5));
  Bevel(c, 2, 0.5f);
  Paint(c, [](float x, float) { return WithAlpha(Col(0, 0, 0), Smooth(5, 0, x) * 0.5f); });
  Recess(c, 20, 62, 114, 26, 5);   // score
  Recess(c, 20, 133, 114, 26, 5);  // hiscore target
  // Lives: an owl carved in gold; coins: a coin; numbers sit to their right.
  Owl(c, 44, 229, 30, Col(190, 150, 90));
  Coin(c, 46, 258, 9, 1);
  // Two digits from x 734 (local 78) in the score font; the wing's feathers begin at local 101.5.
  Recess(c, 70, 214, 31, 26, 4);
  Recess(c, 70, 243, 31, 26, 4);
  // The golden wing's empty bed at x 99..130, y 213..273: the wing's own feathers carved into
  // the board, so the coins fill a wing's shape rather than a dark hole.
  Fill(
      c, [](float x, float y) { return WingDistance(x - 99, y - 213); },
      VerticalGradient(213, Col(48, 32, 22), 273, Col(76, 52, 34)));
  for (int f = 0; f < kWingFeathers; ++f)  // each feather's edge engraved in dull gold
    Fill(
        c,
        [f](float x, float y) {
          const float d = FeatherDistance(x - 99, y - 213, f);
          return std::max(d, -d - 0.9f);
        },
        Col(200, 160, 90, 0.6f));
  // Chain-ball slot ringed by the key pieces' bed.
  Fill(
      c,
      [](float x, float y) {
        const float d = SdCircle(x, y, 76, 328, 41);
        return std::max(d, -d - 28.0f);
      },
      Col(24, 18, 16, 0.9f));
  Fill(
      c, [](float x, float y) { return SdCircle(x, y, 76, 328, 12); }, Col(8, 6, 8));
  // The scroll gauge's bed at (32, 446).
  Recess(c, 30, 444, 87, 88, 6);
  TextStyle t;
  t.font = FontFiles::StoryBold();
  t.size = 13;
  t.top = t.bottom = Col(200, 170, 110);
  t.shadowX = t.shadowY = 1;
  DrawText(c, t, 76, 440, "Scroll", 0);
}

void GoldenWing(Canvas& c, const PictureEntry&) {
  // A feathered golden wing standing upright, filled from the bottom by coins.
  for (int f = 0; f < kWingFeathers; ++f) {
    const float fy = FeatherTop(f);
    Fill(
        c, [=](float x, float y) { return FeatherDistance(x, y, f); },
        [=](float x, float y) {
          return Mix(Col(255, 246, 170), Col(200, 130, 30), Clamp01((x - 4) / 24 + (y - fy) / 30));
        });
  }
  Outline(c, 1, Col(110, 60, 10));
}

// One 64 x 32 water tile, phase 0..8 (pingponged by the game); front rows are brighter.
void WaterTile(Canvas& c, int phase, bool front) {
  const float p = phase / 8.0f;
  Paint(c, [=](float x, float y) {
    const float u = x / 64.0f * 2 * kPi;
    const float surface =
        5 + 2.2f * std::sin(u + p * kPi) + 1.2f * std::sin(2 * u - p * kPi * 2) + (front ? 3 : 0);
    if (y < surface - 1) return Rgba{};
    const float k = Clamp01(surface - y + 0.5f);
    const float depth = Clamp01((y - surface) / 26);
    Rgba col = front ? Mix(Col(90, 170, 220, 0.85f), Col(20, 50, 110, 0.95f), depth)
                     : Mix(Col(60, 120, 180, 0.75f), Col(16, 36, 80, 0.9f), depth);
    const float shimmer = std::sin(u * 3 + y * 0.7f + p * 2 * kPi) * std::sin(u * 2 - y * 0.3f);
    if (shimmer > 0.8f) col = Mix(col, Col(200, 240, 255, col.a), 0.5f);
    if (y < surface + 1.5f) col = Mix(col, Col(220, 245, 255, 0.95f), 0.7f);
    col.a *= (k > 0 && k < 1) ? k : 1;
    return col;
  });
}

// Key pieces: five sectors of one ring around the slot at (732, 328).
struct PieceShape {
  const char* name;
  float restX, restY;  // the picture's idle top-left on screen
  float fromDeg, toDeg;
};
const PieceShape kPieces[] = {{"data/bh_topright", 731, 289, 270, 342},
                              {"data/bh_left", 693, 315, 126, 198},
                              {"data/bh_right", 735, 315, 342, 414},
                              {"data/bh_topleft", 694, 289, 198, 270},
                              {"data/bh_bottom", 708, 332, 54, 126}};

void KeyPiece(Canvas& sheet, const PictureEntry& e) {
  const PieceShape* piece = nullptr;
  for (const PieceShape& p : kPieces)
    if (e.name == p.name) piece = &p;
  const float mid = (piece->fromDeg + piece->toDeg) / 2 * kPi / 180;
  // The idle piece is drawn pushed out by 2 along its direction; paint it where the ring lies.
  const float ox = piece->restX + 2 * std::cos(mid), oy = piece->restY + 2 * std::sin(mid);
  const float cx = 732 - ox, cy = 328 - oy;
  auto sector = [=](float x, float y) {
    const float r = std::hypot(x - cx, y - cy);
    float a = std::atan2(y - cy, x - cx) * 180 / kPi;
    while (a < piece->fromDeg) a += 360;
    while (a >= piece->fromDeg + 360) a -= 360;
    const float half = (piece->toDeg - piece->fromDeg) / 2 - 3;
    const float da = std::fabs(a - (piece->fromDeg + piece->toDeg) / 2) - half;
    return std::max({r - 38.0f, 16.0f - r, da * r * kPi / 180});
  };
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    if (col == 0) {  // idle: a dull stone socket
      Fill(c, sector, StoneShader(5, Col(50, 48, 56), Col(92, 88, 96), 5));
      Bevel(c, 1.5f, 0.6f);
    } else if (col == 1) {  // the piece: gold with a blue gem
      Fill(c, sector, [=](float x, float y) {
        const float r = std::hypot(x - cx, y - cy);
        return Mix(Col(255, 236, 150), Col(176, 110, 24), Clamp01((r - 16) / 22));
      });
      const float gx = cx + 27 * std::cos(mid), gy = cy + 27 * std::sin(mid);
      Sphere(c, gx, gy, 4.5f, Col(80, 150, 255));
      Bevel(c, 1.5f, 0.8f);
    } else {  // glows drawn additively over the piece
      const float k = col == 2 ? 0.6f : 1.0f;
      Fill(
          c, [&](float x, float y) { return sector(x, y) - 2; }, Col(255, 220, 120, 0.5f * k),
          Blend::Add);
      Glow(c, cx + 27 * std::cos(mid), cy + 27 * std::sin(mid), col == 2 ? 12 : 16,
           Col(255, 255, 220, k));
    }
  });
}

void ScrollBars(Canvas& c, const PictureEntry&) {
  static const int kWidths[7] = {48, 48, 46, 83, 79, 79, 55};
  auto parchment = [](float x, float y, float len, bool vertical) {
    const float t = vertical ? y / len : x / len;
    Rgba col = ParchmentShader(8)(x, y);
    col = Mix(col, Col(150, 100, 40), 0.35f * Smooth(0.85f, 1.0f, t));  // scorched tip
    return col;
  };
  for (int i = 0; i < 7; ++i) {
    const float y0 = 12.0f * i, len = float(kWidths[i]);
    Fill(
        c, [=](float x, float y) { return SdBox(x, y, len / 2, y0 + 6, len / 2, 5, 2.5f); },
        [=](float x, float y) { return parchment(x, y, len, false); });
    Fill(
        c, [=](float x, float y) { return SdBox(x, y, len / 2, y0 + 6, len / 2 - 3, 0.6f, 0); },
        Col(120, 80, 40, 0.6f));
  }
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 66, 17, 16, 17, 3); },
      [&](float x, float y) { return parchment(x, y, 34, true); });
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 66, 17, 0.6f, 14, 0); }, Col(120, 80, 40, 0.6f));
}

void ScrollBed(Canvas& c, const PictureEntry&) {
  static const int kWidths[7] = {48, 48, 46, 83, 79, 79, 55};
  for (int i = 0; i < 7; ++i) {
    const float y0 = 12.0f * i, len = float(kWidths[i]);
    Fill(
        c, [=](float x, float y) { return SdBox(x, y, len / 2, y0 + 6, len / 2, 5, 2.5f); },
        Col(60, 40, 26, 0.9f));
    Fill(
        c, [=](float x, float y) { return SdBox(x, y, len / 2, y0 + 6.5f, len / 2 - 1, 4, 2); },
        Col(24, 16, 12));
  }
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 66, 17, 16, 17, 3); }, Col(60, 40, 26, 0.9f));
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 66, 17.5f, 15, 16, 2.5f); }, Col(24, 16, 12));
}

void TextPuff(Canvas& c, const PictureEntry&) {
  Dice d(12);
  for (int k = 0; k < 7; ++k) {
    const float x = d.Range(12, 36), y = d.Range(14, 30), r = d.Range(8, 13);
    Fill(
        c, [=](float px, float py) { return SdCircle(px, py, x, y, r); },
        Col(255, 255, 255, 0.45f));
  }
  BoxBlur(c, 2, 2);
}

}  // namespace

void AddFramePainters(PainterMap& m) {
  m["data/gb_left"] = LeftFrame;
  m["data/gb_right"] = RightFrame;
  m["data/gb_top"] = TopFrame;
  m["data/gb_topscroll"] = TopScroll;
  m["data/goldenwing"] = GoldenWing;
  m["data/water0"] = [](Canvas& s, const PictureEntry& e) {
    PaintCels(s, e, [](Canvas& c, int col, int) { WaterTile(c, col, true); });
  };
  m["data/water1"] = [](Canvas& s, const PictureEntry& e) {
    PaintCels(s, e, [](Canvas& c, int, int row) { WaterTile(c, row, false); });
  };
  for (const PieceShape& p : kPieces) m[p.name] = KeyPiece;
  m["data/scroll0"] = ScrollBars;
  m["data/scrollbg0"] = ScrollBed;
  m["data/textpuff"] = TextPuff;
}

}  // namespace PictureGen
