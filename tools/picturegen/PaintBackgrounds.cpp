// The eight play-field backgrounds, one per area of Drummelvale. They stay dim in the middle so
// the bricks stand out, and show a shore where the water runs along the bottom.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"

namespace PictureGen {

namespace {

constexpr float kW = 648, kH = 600;

void Shore(Canvas& c, Rgba ground, uint32_t seed) {
  Hills(c, 548, 18, 60, ground, seed);
  Paint(c, [](float, float y) { return WithAlpha(Col(10, 30, 60), Smooth(556, 590, y) * 0.9f); });
}

// Dims the field where the bricks stand and darkens the edges.
void Settle(Canvas& c, float amount) {
  Paint(c, [=](float x, float y) {
    const float v = std::hypot((x - kW / 2) / kW, (y - 260) / kH) * 1.6f;
    return WithAlpha(Col(0, 0, 10), Clamp01(amount + 0.35f * Smooth(0.3f, 1.0f, v)));
  });
}

void Mist(Canvas& c, float y, float height, Rgba colour, uint32_t seed) {
  Paint(c, [=](float x, float py) {
    const float band = std::exp(-std::pow((py - y) / height, 2.0f));
    return WithAlpha(colour, colour.a * band * (0.4f + 0.6f * Fbm(x / 120, py / 40, seed, 4)));
  });
}

void CastleYard(Canvas& c) {
  NightSky(c, Col(8, 10, 34), Col(50, 40, 90), 100, 120);
  Moon(c, 500, 90, 30);
  Hills(c, 420, 60, 200, Col(24, 24, 50), 101);
  Castle(c, 324, 430, 250, Col(60, 60, 84), Col(46, 32, 72), true);
  Mist(c, 400, 60, Col(120, 120, 170, 0.35f), 105);
  // Courtyard wall in front with torches.
  Fill(c, [](float x, float y) { return 470 + std::sin(x / 40) * 2 - y; }, StoneShader(102, Col(40, 40, 56), Col(84, 82, 100), 10));
  for (int k = 0; k < 6; ++k) {
    const float bx = 30 + k * 120.0f;
    Fill(c, [=](float x, float y) { return SdBox(x, y, bx, 462, 18, 12, 0); }, StoneShader(103, Col(40, 40, 56), Col(84, 82, 100), 8));
  }
  for (float tx : {100.0f, 548.0f}) {
    Fill(c, [=](float x, float y) { return SdBox(x, y, tx, 500, 3, 14, 1); }, Col(60, 40, 26));
    Flame(c, tx, 488, 12, 22, 0.3f);
    Glow(c, tx, 480, 70, Col(255, 160, 60, 0.35f), 1.8f);
  }
  Shore(c, Col(30, 34, 40), 104);
  Settle(c, 0.18f);
}

void FairyLake(Canvas& c) {
  NightSky(c, Col(20, 14, 50), Col(110, 70, 120), 110, 100);
  Moon(c, 160, 120, 36);
  Hills(c, 330, 50, 150, Col(30, 30, 70), 111);
  for (int i = 0; i < 12; ++i) TreeSilhouette(c, 20.0f + i * 56, 340, 90, 28, Col(20, 24, 50), 112 + i);
  // The lake with the moon's reflection and glimmers.
  Paint(c, [](float x, float y) {
    if (y < 338) return Rgba{};
    Rgba col = Mix(Col(40, 50, 110), Col(14, 20, 50), Clamp01((y - 338) / 220));
    const float ripple = std::sin(y * 0.9f + std::sin(x * 0.05f) * 3) * 0.5f + 0.5f;
    const float reflect = std::exp(-std::pow((x - 160) / 40, 2.0f)) * ripple;
    col = Mix(col, Col(230, 230, 255), reflect * 0.5f * Clamp01(1 - (y - 338) / 200));
    return col;
  });
  Dice d(113);
  for (int i = 0; i < 40; ++i)
    Twinkle(c, d.Range(0, kW), d.Range(300, 540), d.Range(2, 5), Col(160, 255, 220, d.Range(0.3f, 0.8f)));
  for (int i = 0; i < 30; ++i) {  // reeds
    const float x = d.Range(0, kW), h = d.Range(30, 70), lean = d.Range(-6, 6);
    Fill(c, [=](float px, float py) { return SdSegment(px, py, x, 560, x + lean, 560 - h, 1.2f); },
         Col(20, 40, 30));
  }
  Shore(c, Col(26, 40, 34), 114);
  Settle(c, 0.15f);
}

void MistyForest(Canvas& c) {
  Paint(c, VerticalGradient(0, Col(20, 40, 46), kH, Col(60, 90, 84)));
  for (int layer = 0; layer < 4; ++layer) {
    const Rgba col = Mix(Col(70, 100, 96), Col(10, 22, 20), layer / 3.0f);
    for (int i = 0; i < 10; ++i)
      TreeSilhouette(c, -20.0f + i * 74 + layer * 23, 440.0f + layer * 40, 360 - layer * 30.0f, 44, col, 120 + layer * 10 + i);
    Mist(c, 380.0f + layer * 40, 50, Col(170, 200, 190, 0.35f), 121 + layer);
  }
  Shore(c, Col(16, 30, 24), 125);
  Settle(c, 0.1f);
}

void OldTree(Canvas& c) {
  // Inside the great hollow tree: bark walls curving round a warm glow.
  Paint(c, [](float x, float y) {
    const float u = (x - kW / 2) / (kW / 2);
    const float wall = std::pow(std::fabs(u), 1.5f);
    Rgba bark = WoodShader(130, Col(30, 18, 12), Col(110, 70, 40), 7, true)(x + std::sin(y / 50) * 20 * u, y);
    Rgba inside = Mix(Col(80, 50, 30), Col(30, 18, 14), Clamp01(std::hypot(u, (y - 300) / 300)));
    return Mix(inside, bark, Smooth(0.45f, 0.9f, wall));
  });
  Glow(c, 324, 280, 260, Col(255, 170, 80, 0.35f), 1.6f, Blend::Add);
  Dice d(131);
  for (int i = 0; i < 10; ++i) {  // roots
    const float x = d.Range(0, kW), reach = d.Range(-80, 80), thick = d.Range(5, 12);
    Fill(c, [=](float px, float py) { return SdSegment(px, py, x, 600, x + reach, 470, thick); },
         WoodShader(132 + i, Col(30, 18, 12), Col(90, 58, 34), 4));
  }
  for (int i = 0; i < 12; ++i) Mushroom(c, d.Range(20, 620), d.Range(520, 556), d.Range(10, 18), Col(230, 150, 60), Col(255, 240, 200));
  Shore(c, Col(40, 28, 20), 133);
  Settle(c, 0.15f);
}

void RockyForest(Canvas& c) {
  NightSky(c, Col(10, 16, 30), Col(56, 70, 90), 140, 90);
  Hills(c, 300, 120, 90, Col(50, 56, 70), 141);
  for (int i = 0; i < 14; ++i) {
    const float x = i * 50.0f + 10, base = 400;
    Fill(c, [=](float px, float py) {
      return SdPolygon(px, py, {x - 22, base, x + 22, base, x, base - 120 - (i % 3) * 30.0f});
    }, Col(20, 34, 34));
  }
  Dice d(142);
  for (int i = 0; i < 9; ++i) {
    const float x = d.Range(0, kW), y = d.Range(440, 540), r = d.Range(30, 70);
    Fill(c, [=](float px, float py) {
      return SdEllipse(px, py, x, y, r, r * 0.7f) + (Fbm(px / 12, py / 12, 143 + i, 3) - 0.5f) * 14;
    }, StoneShader(144 + i, Col(40, 44, 54), Col(110, 114, 126), 12));
  }
  Shore(c, Col(34, 38, 44), 145);
  Settle(c, 0.15f);
}

void TrollStone(Canvas& c) {
  Paint(c, VerticalGradient(0, Col(30, 20, 50), 420, Col(170, 90, 60)));
  Hills(c, 420, 80, 180, Col(40, 40, 44), 150);
  // Standing stones on the hill, the troll stone tallest in the middle.
  const float xs[5] = {120, 220, 324, 430, 530}, hs[5] = {90, 120, 190, 110, 80};
  for (int i = 0; i < 5; ++i) {
    Fill(c, [=](float px, float py) { return SdBox(px, py, xs[i], 420 - hs[i] / 2, 18 + (i == 2) * 16, hs[i] / 2, 10); },
         StoneShader(151 + i, Col(40, 42, 50), Col(120, 118, 112), 10));
  }
  // Moss and two glowing eyes: the stone watches.
  Paint(c, [](float x, float y) {
    return WithAlpha(Col(70, 110, 50), Smooth(0.6f, 0.8f, Fbm(x / 10, y / 10, 156, 3)) *
                                          (SdBox(x, y, 324, 325, 34, 95, 10) < 0 ? 0.7f : 0));
  });
  for (int side = -1; side <= 1; side += 2) Glow(c, 324 + side * 12.0f, 270, 9, Col(255, 210, 80, 0.9f), 1.5f, Blend::Add);
  Hills(c, 500, 40, 90, Col(30, 32, 30), 157);
  Shore(c, Col(30, 30, 28), 158);
  Settle(c, 0.2f);
}

void CaveRiver(Canvas& c) {
  Paint(c, [](float x, float y) { return StoneShader(160, Col(10, 12, 20), Col(50, 54, 70), 24)(x, y); });
  // The cave opening behind with the underground river glowing blue.
  Fill(c, [](float x, float y) { return SdEllipse(x, y, 324, 330, 250, 190) + (Fbm(x / 20, y / 20, 161, 3) - 0.5f) * 40; },
       VerticalGradient(140, Col(10, 20, 40), 520, Col(20, 60, 90)));
  Paint(c, [](float x, float y) {
    const float river = std::exp(-std::pow((x - 324 - std::sin(y / 40) * 40) / (40 + (y - 300) * 0.4f), 2.0f));
    return WithAlpha(Col(60, 160, 220), y > 300 ? river * 0.6f : 0);
  });
  Dice d(162);
  for (int i = 0; i < 24; ++i) {  // crystals
    const float x = d.Range(0, kW), y = d.Range(60, 560), s = d.Range(6, 16);
    const Rgba col = d.Int(2) ? Col(120, 220, 255) : Col(200, 140, 255);
    Fill(c, [=](float px, float py) { return SdPolygon(px, py, {x - s * 0.4f, y, x + s * 0.4f, y, x, y - s * 1.6f}); }, col);
    Glow(c, x, y - s * 0.6f, s * 2.5f, WithAlpha(col, 0.35f), 1.8f, Blend::Add);
  }
  for (int i = 0; i < 14; ++i) {  // stalactites
    const float x = d.Range(0, kW), h = d.Range(40, 120);
    Fill(c, [=](float px, float py) { return SdPolygon(px, py, {x - 12, -2, x + 12, -2, x, h}); },
         StoneShader(163, Col(14, 16, 24), Col(60, 62, 80), 8));
  }
  Shore(c, Col(22, 24, 32), 164);
  Settle(c, 0.12f);
}

void ZevirsCave(Canvas& c) {
  Paint(c, [](float x, float y) { return StoneShader(170, Col(20, 6, 16), Col(70, 30, 50), 20)(x, y); });
  Glow(c, 324, 560, 420, Col(255, 70, 30, 0.5f), 1.4f, Blend::Add);
  Dice d(171);
  for (int i = 0; i < 18; ++i) {
    const float x = d.Range(0, kW), h = d.Range(50, 160);
    Fill(c, [=](float px, float py) { return SdPolygon(px, py, {x - 16, -2, x + 16, -2, x, h}); },
         StoneShader(172, Col(20, 6, 12), Col(80, 40, 50), 8));
  }
  // Zevir's sigil carved in the far wall, glowing faintly.
  Fill(c, [](float x, float y) {
    const float r = std::hypot(x - 324, y - 230);
    return std::fabs(r - 90) - 2.5f;
  }, Col(255, 90, 60, 0.5f), Blend::Add);
  Star(c, 324, 230, 84, 5, 0.38f, Col(255, 80, 50, 0.18f));
  for (int i = 0; i < 30; ++i) Glow(c, d.Range(0, kW), d.Range(380, 560), d.Range(2, 5), Col(255, 140, 60, 0.7f), 1.5f, Blend::Add);
  Shore(c, Col(30, 12, 16), 173);
  Settle(c, 0.15f);
}

}  // namespace

void AddBackgroundPainters(PainterMap& m) {
  m["data/bg0"] = [](Canvas& c, const PictureEntry&) { CastleYard(c); };
  m["data/bg1"] = [](Canvas& c, const PictureEntry&) { FairyLake(c); };
  m["data/bg2"] = [](Canvas& c, const PictureEntry&) { MistyForest(c); };
  m["data/bg3"] = [](Canvas& c, const PictureEntry&) { OldTree(c); };
  m["data/bg4"] = [](Canvas& c, const PictureEntry&) { RockyForest(c); };
  m["data/bg5"] = [](Canvas& c, const PictureEntry&) { TrollStone(c); };
  m["data/bg6"] = [](Canvas& c, const PictureEntry&) { CaveRiver(c); };
  m["data/bg7"] = [](Canvas& c, const PictureEntry&) { ZevirsCave(c); };
}

}  // namespace PictureGen
