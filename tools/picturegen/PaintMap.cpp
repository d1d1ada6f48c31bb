// The world map of Drummelvale: the coloured map area, its ink sketch (the map before the story
// colours it in), the frame, the title ribbon ends, the water pieces of the eight areas, the
// level dot and the two story pictures.
#include <array>

#include "frontend/maps/MapTables.h"
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"
#include "tools/picturegen/Text.h"

namespace PictureGen {

namespace {

constexpr float kAreaX = 26, kAreaY = 74, kAreaW = 734, kAreaH = 393;

// Where the owl stands for each level (screen pixels; drawn 9 lower), as the map screens place it.
constexpr auto kLevelPlaces = [] {
  std::array<std::array<float, 2>, Moss::kMapLevelCount> places{};
  for (int i = 0; i < Moss::kMapLevelCount; ++i) {
    places[i] = {float(Moss::LevelMapPositions[i].X), float(Moss::LevelMapPositions[i].Y)};
  }
  return places;
}();
constexpr auto kAreaFirst = [] {
  std::array<int, Moss::kAreaCount + 1> first{};
  for (int i = 0; i < Moss::kAreaCount; ++i) first[i] = Moss::AreaTable[i].FirstLevel;
  first[Moss::kAreaCount] = Moss::kMapLevelCount;
  return first;
}();
constexpr auto kPieceTopLeft = [] {
  std::array<std::array<float, 2>, Moss::kAreaCount> corners{};
  for (int i = 0; i < Moss::kAreaCount; ++i) {
    corners[i] = {float(Moss::AreaPiecePositions[i].X), float(Moss::AreaPiecePositions[i].Y)};
  }
  return corners;
}();
constexpr float kCastle[2] = {float(Moss::kCastlePlace.X), float(Moss::kCastlePlace.Y)};

// The map area's landscape, in map-area coordinates (screen minus (26, 74)).
void PaintLandscape(Canvas& c) {
  const float ox = kAreaX, oy = kAreaY;
  Paint(c, [](float x, float y) {
    const float n = Fbm(x / 70, y / 70, 300, 5);
    Rgba col = Mix(Col(96, 140, 70), Col(150, 180, 96), n);
    return Mix(col, Col(190, 190, 120), Smooth(0.6f, 0.8f, Fbm(x / 30, y / 30, 301, 3)) * 0.3f);
  });
  auto at = [&](float sx, float sy) { return std::pair<float, float>{sx - ox, sy - oy}; };
  // Zevir's mountains along the top right, dark and jagged.
  for (int i = 0; i < 9; ++i) {
    const float mx = 520 + i * 28.0f - ox, my = 190 - oy + (i % 2) * 14, mh = 80 + (i % 3) * 25.0f;
    Fill(
        c,
        [=](float x, float y) {
          return SdPolygon(x, y, {mx - 40, my + 30, mx + 40, my + 30, mx, my - mh + 60});
        },
        [=](float x, float) {
          return Mix(Col(90, 70, 90), Col(40, 30, 50), Clamp01((x - mx) / 40 + 0.5f));
        });
  }
  Glow(c, 600 - ox, 250 - oy, 40, Col(255, 90, 40, 0.6f), 1.6f, Blend::Over);
  // The Cave River from a cave mouth down the middle right.
  Fill(
      c,
      [=](float x, float y) {
        const float sx = x + ox, sy = y + oy;
        const float cx = 560 + std::sin(sy / 40) * 18 - (sy - 280) * 0.25f;
        return (sy < 280 || sy > 470) ? 99.0f : std::fabs(sx - cx) - (5 + (sy - 280) * 0.05f);
      },
      Col(70, 130, 200));
  Fill(
      c, [=](float x, float y) { return SdEllipse(x + ox, y + oy, 566, 276, 18, 12); },
      Col(20, 14, 20));
  // Fairy Lake.
  Fill(
      c,
      [=](float x, float y) {
        return SdEllipse(x + ox, y + oy, 250, 370, 38, 48) +
               (Fbm(x / 10, y / 10, 302, 3) - 0.5f) * 10;
      },
      [](float x, float y) {
        return Mix(Col(70, 140, 210), Col(40, 90, 170), Fbm(x / 12, y / 12, 303, 2));
      });
  // Misty Forest and the Rocky Forest's pines.
  Dice d(304);
  for (int i = 0; i < 46; ++i) {
    // Kept on purpose: a draw whose value is unused, taken before the tree's x, so the trees
    // stand where they always did.
    d.Int(3);
    const float tx = d.Range(60, 230) - ox;
    const float ty = d.Range(180, 300) - oy;
    const float dx = tx + ox - 160, dy = ty + oy - 230;
    if (std::hypot(dx * 0.6f, dy) > 70) continue;
    TreeSilhouette(c, tx, ty, 22, 8, Col(40, 90, 60), 305 + i);
  }
  Paint(c, [=](float x, float y) {
    return WithAlpha(
        Col(220, 230, 230),
        0.4f * std::exp(-std::pow(std::hypot((x + ox - 160) * 0.6f, y + oy - 235) / 70, 2.0f)));
  });
  for (int i = 0; i < 22; ++i) {
    const float px = d.Range(335, 420) - ox, py = d.Range(190, 330) - oy;
    Fill(
        c,
        [=](float x, float y) {
          return SdPolygon(x, y, {px - 6, py, px + 6, py, px, py - 18});
        },
        Col(30, 70, 50));
  }
  for (int i = 0; i < 14; ++i) {
    const float rx = d.Range(330, 420) - ox, ry = d.Range(200, 330) - oy, rr = d.Range(4, 8);
    Fill(
        c, [=](float x, float y) { return SdEllipse(x, y, rx, ry, rr, rr * 0.7f); },
        Col(140, 136, 130));
  }
  // The Old Tree at the top left.
  {
    auto [tx, ty] = at(215, 175);
    Fill(
        c, [tx = tx, ty = ty](float x, float y) { return SdBox(x, y, tx, ty - 20, 7, 22, 2); },
        Col(100, 64, 36));
    for (int k = 0; k < 6; ++k) {
      const float bx = tx + d.Range(-30, 30), by = ty - 50 + d.Range(-16, 10);
      Fill(
          c, [=](float x, float y) { return SdCircle(x, y, bx, by, 18); }, Col(60, 110, 50));
    }
  }
  // Troll Stone: a ring of standing stones.
  for (int k = 0; k < 7; ++k) {
    const float a = k * 0.9f;
    const float sx = 400 + 30 * std::cos(a) - ox, sy = 385 + 14 * std::sin(a) - oy;
    Fill(
        c, [=](float x, float y) { return SdBox(x, y, sx, sy - 8, 3.5f, 8, 2); },
        Col(120, 116, 110));
  }
  {
    auto [sx, sy] = at(400, 380);
    Fill(
        c, [sx = sx, sy = sy](float x, float y) { return SdBox(x, y, sx, sy - 12, 6, 14, 3); },
        Col(100, 96, 90));
  }
  // The castle of area 0 at the bottom left, and the keep at the end of the road.
  Castle(c, 75 - ox, 470 - oy, 60, Col(190, 180, 170), Col(160, 60, 60), false);
  Castle(c, kCastle[0] - ox, kCastle[1] + 14 - oy, 52, Col(110, 100, 120), Col(90, 30, 60), true);
  // The road: a dotted trail through every level.
  for (int i = 0; i + 1 < 120; ++i) {
    const float ax = kLevelPlaces[i][0] - ox, ay = kLevelPlaces[i][1] + 9 - oy;
    const float bx = kLevelPlaces[i + 1][0] - ox, by = kLevelPlaces[i + 1][1] + 9 - oy;
    Fill(
        c, [=](float x, float y) { return SdSegment(x, y, ax, ay, bx, by, 2.2f); },
        Col(200, 170, 110, 0.9f));
  }
  for (int i = 0; i < 120; ++i) {
    const float x0 = kLevelPlaces[i][0] - ox, y0 = kLevelPlaces[i][1] + 9 - oy;
    Fill(
        c, [=](float x, float y) { return SdCircle(x, y, x0, y0, 2.0f); }, Col(120, 84, 50));
  }
  // A compass rose in the open meadow.
  {
    auto [cx, cy] = at(450, 150);
    Star(c, cx, cy, 22, 4, 0.25f, Col(120, 80, 40));
    Star(c, cx, cy, 14, 4, 0.3f, Col(230, 200, 140), 0.785f);
  }
  // Edge shading like old paper.
  Paint(c, [](float x, float y) {
    const float e = std::min({x, y, kAreaW - x, kAreaH - y});
    return WithAlpha(Col(60, 40, 20), Smooth(24, 0, e) * 0.5f);
  });
}

// The plaque at the map's bottom right that holds the score panel, the level-select texts, the
// difficulty boxes and the story pictures (x 590..764, y 344..502). It lies over the map area and
// the frame below it alike, so it is painted, the same, into the frame and into both map areas
// (ox, oy: the canvas's place on the screen); the map area's rim stops at it.
void ScorePlaque(Canvas& c, float ox, float oy) {
  constexpr float cx = 677, cy = 423, hw = 87, hh = 79;
  Fill(
      c, [=](float x, float y) { return SdBox(x + ox, y + oy, cx, cy, hw, hh, 10); },
      Col(60, 40, 26));
  Fill(
      c,
      [=](float x, float y) {
        const float d = SdBox(x + ox, y + oy, cx, cy, hw - 3, hh - 3, 8);
        return std::max(d, -d - 2.0f);
      },
      Col(210, 160, 70));
  Fill(
      c, [=](float x, float y) { return SdBox(x + ox, y + oy, cx, cy, hw - 5, hh - 5, 7); },
      Col(40, 28, 22));
}

// The same landscape as an ink drawing on parchment: tone from brightness, lines from edges.
Canvas InkSketch(const Canvas& coloured) {
  const int w = coloured.Width(), h = coloured.Height();
  std::vector<float> lum(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgba& p = coloured.At(x, y);
      lum[size_t(y) * w + x] = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
    }
  auto L = [&](int x, int y) {
    return lum[size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
  };
  Canvas s(w, h);
  const Shader paper = ParchmentShader(310);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float gx = L(x + 1, y) - L(x - 1, y), gy = L(x, y + 1) - L(x, y - 1);
      const float edge = Clamp01(std::hypot(gx, gy) * 4);
      // Dark aged vellum, so the story's pale writing reads on it before the colours come.
      Rgba col = Scale(paper(x + 0.5f, y + 0.5f), 0.42f);
      col = Scale(col, 0.8f + 0.35f * L(x, y));
      col = Mix(col, Col(22, 14, 8), edge * 0.8f);
      col.a = 1;
      s.At(x, y) = col;
    }
  return s;
}

void MapFrame(Canvas& c) {
  Paint(c, WoodShader(320, Col(40, 26, 18), Col(100, 68, 42), 5));
  Bevel(c, 3, 0.4f);
  // The parchment banner behind the title.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 392, 27, 200, 21, 4); }, ParchmentShader(321));
  Paint(c, [](float x, float y) {
    return WithAlpha(Col(30, 18, 10), SdBox(x, y, 392, 27, 200, 21, 4) < 0 ? 0.55f : 0);
  });
  // A gold rim around the map area.
  Fill(
      c,
      [](float x, float y) {
        const float d = SdBox(x, y, kAreaX + kAreaW / 2, kAreaY + kAreaH / 2, kAreaW / 2 + 4,
                              kAreaH / 2 + 4, 3);
        return std::max(d, -d - 3.0f);
      },
      Col(210, 160, 70));
  ScorePlaque(c, 0, 0);
}

void MapPicture(Canvas& c, const PictureEntry&) {
  MapFrame(c);
  Canvas area{int(kAreaW), int(kAreaH)};
  PaintLandscape(area);
  Canvas sketch = InkSketch(area);
  ScorePlaque(sketch, kAreaX, kAreaY);
  DrawAt(c, sketch, int(kAreaX), int(kAreaY));
}

void MapColour(Canvas& c, const PictureEntry&) {
  PaintLandscape(c);
  ScorePlaque(c, kAreaX, kAreaY);
}

void MapOverlay(Canvas& c, const PictureEntry&) {
  // Rolled scroll ends and ribbon tails at both ends of the title; the middle stays clear.
  for (int side = 0; side < 2; ++side) {
    const float x = side ? 398.0f : 22.0f;
    Fill(
        c,
        [=](float px, float py) {
          return SdPolygon(px, py,
                           {x - 8, 46, x + 8, 46, x + 8 + (side ? 14 : -14), 74,
                            x + (side ? 6 : -6), 66, x - 8 + (side ? 14 : -14) * 0.2f, 76});
        },
        VerticalGradient(46, Col(180, 40, 40), 76, Col(110, 20, 24)));
    Fill(
        c, [=](float px, float py) { return SdBox(px, py, x, 27, 10, 26, 9); },
        [=](float px, float) {
          return Mix(Col(250, 230, 180), Col(150, 110, 60), Clamp01(std::fabs(px - x) / 10));
        });
    Fill(
        c, [=](float px, float py) { return SdBox(px, py, x, 27, 4, 29, 2); }, Col(120, 80, 40));
  }
  Bevel(c, 2, 0.4f);
}

void WaterPiece(Canvas& c, int area) {
  const float ox = kPieceTopLeft[area][0], oy = kPieceTopLeft[area][1];
  std::vector<std::pair<float, float>> pts;
  const int last = std::min(kAreaFirst[area + 1], 119);
  for (int i = kAreaFirst[area]; i <= last; ++i)
    pts.push_back({kLevelPlaces[i][0] - ox, kLevelPlaces[i][1] + 9 - oy});
  if (area == 0) pts.insert(pts.begin(), {2, 18});  // the stream rises at the map's edge
  if (area == 7) pts.push_back({kCastle[0] - ox, kCastle[1] + 9 - oy});
  auto dist = [&](float x, float y) {
    float d = 1e9f;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      d = std::min(
          d, SdSegment(x, y, pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, 0));
    return d;
  };
  Fill(
      c, [&](float x, float y) { return dist(x, y) - 5.5f; },
      [&](float x, float y) {
        const float d = dist(x, y);
        Rgba col = Mix(Col(150, 220, 255), Col(40, 110, 200), Clamp01(d / 5));
        const float sparkle = std::sin(x * 1.3f + y * 0.7f) * std::sin(x * 0.5f - y * 1.1f);
        if (sparkle > 0.75f) col = Mix(col, Col(255, 255, 255), 0.6f);
        return col;
      });
  Outline(c, 1.2f, Col(30, 60, 110, 0.7f));
}

void Dot(Canvas& c, const PictureEntry&) {
  Fill(
      c, [](float x, float y) { return SdCircle(x, y, 6, 6, 4.5f); },
      [](float x, float y) {
        return Mix(Col(255, 240, 160), Col(200, 120, 30), Clamp01((x + y - 4) / 12));
      });
  Outline(c, 1, Col(60, 30, 10));
}

}  // namespace

void AddMapPainters(PainterMap& m) {
  m["data/map"] = MapPicture;
  m["data/mapc"] = MapColour;
  m["data/mapoverlay"] = MapOverlay;
  for (int i = 0; i < 8; ++i)
    m["data/waterpiece" + std::to_string(i)] = [i](Canvas& c, const PictureEntry&) {
      WaterPiece(c, i);
    };
  m["data/dot"] = Dot;
  m["data/map_castle"] = [](Canvas& c, const PictureEntry&) {
    Glow(c, 75, 50, 70, Col(255, 220, 150, 0.25f), 1.6f, Blend::Over);
    Castle(c, 75, 96, 92, Col(200, 190, 180), Col(170, 60, 60), true);
  };
  m["data/map_bat"] = [](Canvas& c, const PictureEntry&) {
    Glow(c, 65, 45, 60, Col(200, 255, 200, 0.25f), 1.6f, Blend::Over);
    Bat(c, 65, 62, 110, 26, 0, 330);
    Sphere(c, 65, 36, 10, Col(200, 214, 236));
    Fairy(c, 100, 24, 36, false, 0);
  };
}

}  // namespace PictureGen
