/*
 * Draws a level into a 32-bit picture in memory, with the bricks, the things that stand or hang on
 * them, the frogs, and arrows for paths and links that the playing field itself does not show.
 * Open must succeed first, because it sets the folder that pictures are read from and fills the
 * type table that brick records index; ReadLevel needs neither. Paint then lays the scene down
 * from back to front. Pictures are looked up by name through one shared cache, and where one
 * cannot be read the painters fall back to plain coloured shapes, so a level can be viewed with
 * artwork absent.
 */
#include "tools/levelpreview/LevelPainter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "framework/Graphics.h"
#include "framework/PictureFile.h"

namespace Preview {
namespace {

using Moss::Color;
using Moss::MemoryImage;

// Blends a colour over one pixel.
void Blend(MemoryImage& img, int x, int y, Color c) {
  // FillCircle and FillBox do no clipping of their own and rely on this test when a shape hangs
  // over the picture's edge.
  if (x < 0 || y < 0 || x >= img.Width() || y >= img.Height()) return;
  const Color d = img.GetColor(x, y);
  // Weights new against old by the new colour's alpha: 200 over 24 at alpha 90 gives (200 * 90 +
  // 24 * 165) / 255 = 86. The result is stored opaque whatever was there before.
  auto mix = [&](int s, int t) { return (s * c.a + t * (255 - c.a)) / 255; };
  img.SetColor(x, y, Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), 255));
}

// Scans the bounding square and blends each pixel within the radius once, so a translucent circle
// comes out even.
void FillCircle(MemoryImage& img, float cx, float cy, float r, Color c) {
  for (int y = static_cast<int>(cy - r); y <= cy + r; ++y)
    for (int x = static_cast<int>(cx - r); x <= cx + r; ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Blend(img, x, y, c);
}

void FillBox(MemoryImage& img, float x0, float y0, float w, float h, Color c) {
  for (int y = static_cast<int>(y0); y < y0 + h; ++y)
    for (int x = static_cast<int>(x0); x < x0 + w; ++x) Blend(img, x, y, c);
}

void Line(MemoryImage& img, float x0, float y0, float x1, float y1, Color c) {
  Moss::Graphics g(img);
  g.UsePenColor(c);
  g.DrawLine(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
             static_cast<int>(y1));
}

// The head is two strokes from the tip, each going 8 pixels back and 4 to one side. An arrow
// pointing right and ending at (100, 50) gets strokes to (92, 54) and (92, 46).
void Arrow(MemoryImage& img, float x0, float y0, float x1, float y1, Color c) {
  Line(img, x0, y0, x1, y1, c);
  const float len = std::hypot(x1 - x0, y1 - y0);
  // Ends that nearly coincide have no usable direction, and equal ends would divide by zero below.
  if (len < 1) return;
  const float ux = (x1 - x0) / len, uy = (y1 - y0) / len;
  for (float side : {-1.f, 1.f})
    Line(img, x1, y1, x1 - 8 * ux + side * 4 * uy, y1 - 8 * uy - side * 4 * ux, c);
}

// Takes the cross product of each edge with the point and rejects the point once it lies on the
// outer side. This needs a convex outline listed clockwise as seen on screen, with y growing
// downwards; the other winding would reject the interior. Points exactly on an edge count as
// inside.
bool InsidePolygon(const Moss::BrickType& t, float x, float y) {
  for (int i = 0; i < t.VertexCount; ++i) {
    const float* a = t.Vertices[i];
    const float* b = t.Vertices[(i + 1) % t.VertexCount];
    if ((b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]) < 0) return false;
  }
  return true;
}

// The colour a type is drawn in while it has no picture: by what it does, plain bricks by name.
Color KindColour(const Moss::BrickTypeRecord& t) {
  // The first match wins, so the order matters: a type with both 0x20 and 0x40 set takes the 0x20
  // colour, and flags outrank behaviours.
  const Moss::BrickType& s = t.Shape;
  if (s.Flags & 0x20) return Color(250, 220, 40);
  if (s.Flags & 0x40) return Color(250, 160, 40);
  if (s.Flags & (0x4 | 0x2)) return Color(120, 120, 130);
  if (s.Flags & 0x1) return Color(200, 200, 255, 90);
  if (s.Behaviour == 4) return Color(230, 30, 30);
  if (s.Behaviour == 3 || s.Behaviour == 8) return Color(160, 40, 220);
  // An FNV-1a hash of the picture name gives a type the same colour on each run. Each channel uses
  // different bits of it and lands between 80 and 249, which keeps these bricks visible on the
  // dark field.
  unsigned h = 2166136261u;
  for (char ch : t.PictureName) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  return Color(80 + h % 170, 80 + (h >> 8) % 170, 80 + (h >> 16) % 170);
}

// Holder kinds by what the player sees.
Color HolderColour(int kind) {
  switch (kind) {
    case 3: return Color(200, 170, 60);    // chain pot
    case 4: return Color(255, 230, 120);   // chain lamp
    case 15: return Color(255, 120, 0);    // fire
    case 16: return Color(230, 200, 150);  // mushroom
    case 17: return Color(40, 40, 40);     // bomb mushroom
    case 18: return Color(90, 200, 60);    // poison mushroom
    case 19: return Color(120, 230, 255);  // fairy bubble
    case 22: return Color(220, 40, 40);    // bottles
    case 23: return Color(40, 80, 230);
    case 24: return Color(255, 150, 30);
    default: return Color(170, 100, 50);  // a pot
  }
}

// What a pot holds, as a dot.
Color ContentColour(int kind) {
  // PaintHolder asks for this only for kinds its switch does not draw specially, so kinds 3 and 4
  // do not get here although they fall between these ranges.
  if (kind <= 2) return Color(255, 220, 60);
  if (kind == 5) return Color(255, 80, 200);
  if (kind == 6) return Color(255, 255, 255);
  if (kind == 7) return Color(180, 180, 255);
  if (kind == 20 || kind == 21) return Color(255, 60, 60);
  return Color(60, 255, 120);
}

// Each holder kind's picture in the game's data and the cel drawn from it.
struct HolderPicture {
  const char* name;
  // The sheet is divided evenly into this many cels, and PaintHolder draws the top left one.
  int columns, rows;
};
HolderPicture HolderPictureOf(int kind) {
  switch (kind) {
    case 3: return {"chainpot", 14, 1};
    case 4: return {"chainlamp", 14, 1};
    case 15: return {"fire", 6, 1};
    case 16: return {"mush0", 1, 1};
    case 17: return {"bombmush", 1, 1};
    case 18: return {"poisonmush0", 1, 1};
    case 19: return {"fairybubble0", 1, 1};
    case 22: return {"redbottle", 1, 1};
    case 23: return {"bluebottle", 1, 1};
    case 24: return {"firebottle", 1, 1};
    // Any kind without a case above is a pot, and PaintHolder recognises pots by this very name,
    // so the two must change together.
    default: return {"pot0", 4, 2};
  }
}

// Indexed by the digit itself, so the order is fixed. Each glyph has fifteen cells, three across
// and five down, stored row by row as PrintLabel reads them.
constexpr const char* kDigits[] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};
constexpr const char* kLetterB = "110101110101110";  // a capital B, unlike the 6

}  // namespace

// x and y are the label's top left corner and size is the side of one glyph cell in pixels.
// Characters other than digits and 'b' draw nothing but still take up their width, so they act as
// spaces.
void PrintLabel(MemoryImage& out, const std::string& text, int x, int y, int size, uint32_t argb) {
  for (char ch : text) {
    const char* glyph =
        ch == 'b' ? kLetterB : (ch >= '0' && ch <= '9' ? kDigits[ch - '0'] : nullptr);
    if (glyph)
      for (int i = 0; i < 15; ++i)
        if (glyph[i] == '1')
          FillBox(out, x + (i % 3) * size, y + (i / 3) * size, size, size, Color::FromArgb(argb));
    // Three cells of glyph and one of gap: at size 2 each character advances 8 pixels.
    x += 4 * size;
  }
}

bool LevelPainter::Open(const std::string& dataFolder, std::string& error) {
  mFolder = dataFolder;
  std::ifstream in(dataFolder + "/bricks.tps", std::ios::binary);
  if (!in) {
    error = "cannot open " + dataFolder + "/bricks.tps";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Moss::ParseBrickTypes(text.str(), mTypes, error);
}

bool LevelPainter::ReadLevel(const std::string& path, Moss::LevelFile& level, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Moss::ParseLevelFile(text.str(), level, error);
}

// The returned image belongs to the cache, so callers must not free it; null means the picture
// could not be read.
const MemoryImage* LevelPainter::Picture(const std::string& name) {
  auto it = mPictures.find(name);
  if (it == mPictures.end()) {
    std::unique_ptr<MemoryImage> image;
    if (auto picture = Moss::ImageLib::ReadPicture(mFolder + "/" + name)) {
      image = std::make_unique<MemoryImage>();
      image->SetPixels(std::move(*picture));
    }
    // Failures are stored too, as a null image, so an absent picture is looked for on disk once
    // and not again for each brick that uses it.
    it = mPictures.emplace(name, std::move(image)).first;
  }
  return it->second.get();
}

void LevelPainter::PaintBrick(MemoryImage& out, const Moss::LevelRecord& r) {
  // A type outside the table is skipped silently, though Paint still draws that record's paths and
  // links.
  if (r.Type < 0 || r.Type >= static_cast<int>(mTypes.size())) return;
  const Moss::BrickTypeRecord& t = mTypes[r.Type];
  const Moss::BrickType& s = t.Shape;
  float x = r.Path[0][0], y = r.Path[0][1];
  const bool bonusBrick = r.Type >= 105 && r.Type <= 107;
  if (bonusBrick) {
    x += 8;
    y += 16;
  }
  // The suffix is one less than the hit points, so a brick with 3 hit points uses the picture
  // ending in "_2". Types 105 to 107 use "bonus0" to "bonus2" instead.
  const std::string name = bonusBrick ? "bonus" + std::to_string(r.Type - 105)
                                      : t.PictureName + "_" + std::to_string(s.HitPoints - 1);
  if (const MemoryImage* picture = Picture(name)) {
    Moss::Graphics g(out);
    g.BlitAt(picture, static_cast<int>(x), static_cast<int>(y));
  } else {
    const Color c = KindColour(t);
    // Vertices are relative to the brick's corner, so their largest x and y bound the area to
    // scan. Each pixel is then tested at its centre, hence the added half.
    float maxX = 0, maxY = 0;
    for (int v = 0; v < s.VertexCount; ++v) {
      maxX = std::max(maxX, s.Vertices[v][0]);
      maxY = std::max(maxY, s.Vertices[v][1]);
    }
    for (int py = 0; py < maxY; ++py)
      for (int px = 0; px < maxX; ++px)
        if (InsidePolygon(s, px + 0.5f, py + 0.5f)) Blend(out, x + px, y + py, c);
    const Color edge(c.r / 2, c.g / 2, c.b / 2);
    for (int v = 0; v < s.VertexCount; ++v) {
      const float* a = s.Vertices[v];
      const float* b = s.Vertices[(v + 1) % s.VertexCount];
      Line(out, x + a[0], y + a[1], x + b[0], y + b[1], edge);
    }
    // Hit points as notches, so that tougher bricks show.
    for (int hp = 1; hp < s.HitPoints; ++hp)
      FillBox(out, x + 3 + 5 * (hp - 1), y + 3, 3, 3, Color::White());
  }
}

void LevelPainter::PaintHolder(MemoryImage& out, const Moss::LevelHolderRecord& h,
                               const Moss::LevelFile& level) {
  HolderPicture hp = HolderPictureOf(h.Kind);
  // A pot with no brick under its cell hangs: the game swaps in the hanging pot.
  const int on = Moss::RecordOrNone(h.Brick, static_cast<int>(level.Records.size()));
  const bool pot = std::string(hp.name) == "pot0";
  // The brick's top may be at most one pixel above the cell's top for the pot to stand on it: with
  // h.Y = 100, a brick at 99 holds the pot and one at 98 leaves it hanging. If "hpot" cannot be
  // read, the ordinary pot is drawn below.
  if (pot && (on < 0 || level.Records[on].Path[0][1] < h.Y + 40 - 41)) {
    if (const MemoryImage* picture = Picture("hpot")) {
      Moss::Graphics g(out);
      g.BlitPartAt(picture, static_cast<int>(h.X + (40 - 36) / 2 - 2), static_cast<int>(h.Y),
                   Moss::Rect(6 * 40, 0, 40, 55));
      return;
    }
  }
  if (const MemoryImage* picture = Picture(hp.name)) {
    // The cel size comes from the picture itself. A cel 30 pixels wide is centred in the 40-pixel
    // cell by an offset of 5.
    const int w = picture->Width() / hp.columns, ht = picture->Height() / hp.rows;
    // Standing holders sit on the cell's bottom, chain pots hang from its top.
    const int x = static_cast<int>(h.X + (40 - w) / 2);
    const int y = static_cast<int>(h.Kind == 3 ? h.Y : h.Y + 40 - ht);
    Moss::Graphics g(out);
    g.BlitPartAt(picture, x, y, Moss::Rect(0, 0, w, ht));
  } else {
    const Color c = HolderColour(h.Kind);
    switch (h.Kind) {
      case 15:
      case 16:
      case 17:
      case 18:
        FillCircle(out, h.X + 20, h.Y + 26, 13, c);
        FillBox(out, h.X + 16, h.Y + 26, 8, 14, Color(230, 220, 200));
        break;
      case 19: FillCircle(out, h.X + 20, h.Y + 20, 17, Color(c.r, c.g, c.b, 150)); break;
      case 22:
      case 23:
      case 24: FillBox(out, h.X + 13, h.Y + 8, 14, 32, c); break;
      case 3:
      case 4:
        Line(out, h.X + 20, h.Y, h.X + 20, h.Y + 12, Color(200, 200, 200));
        FillBox(out, h.X + 8, h.Y + 12, 24, 24, c);
        break;
      default:
        FillBox(out, h.X + 8, h.Y + 12, 24, 28, c);
        FillCircle(out, h.X + 20, h.Y + 24, 5, ContentColour(h.Kind));
        break;
    }
  }
  // Hanging holders get a thin cord to show where they hang.
  if (h.Brick < 0) Line(out, h.X + 20, h.Y - 6, h.X + 20, h.Y + 4, Color(230, 230, 230));
}

void LevelPainter::PaintFrog(MemoryImage& out, const Moss::LevelRecord& r) {
  static const char* kNames[] = {"yellow_frog", "red_frog", "green_frog"};
  static const Color kColours[] = {Color(240, 220, 40), Color(230, 50, 40), Color(60, 200, 60)};
  // Keeps the index inside both tables; a kind out of range is drawn as the nearest valid one.
  const int kind = std::clamp(r.FrogKind(), 0, 2);
  if (const MemoryImage* picture = Picture(kNames[kind])) {
    Moss::Graphics g(out);
    g.BlitAt(picture, static_cast<int>(r.X), static_cast<int>(r.Y));
  } else {
    FillCircle(out, r.X + 20, r.Y + 24, 16, kColours[kind]);
    FillCircle(out, r.X + 12, r.Y + 10, 5, kColours[kind]);
    FillCircle(out, r.X + 28, r.Y + 10, 5, kColours[kind]);
  }
  // For kind 0 the second point gives only a direction, so the arrow has a fixed length of 60: an
  // offset of (30, 40) has length 50 and draws as (36, 48). The minimum length of 1 avoids
  // dividing by zero when the points coincide.
  if (r.HasSecondPoint && kind == 0) {
    const float dx = r.X2 - r.X, dy = r.Y2 - r.Y, len = std::max(1.f, std::hypot(dx, dy));
    Arrow(out, r.X + 20, r.Y + 29, r.X + 20 + 60 * dx / len, r.Y + 29 + 60 * dy / len,
          Color(255, 255, 120));
  }
  // For kind 2 the second point is a place, so the line runs all the way to it. Both ends are
  // shifted by the same 20 and 29 from the frog's corner: a stored (280, 91) is marked at (300,
  // 120).
  if (r.HasSecondPoint && kind == 2) {
    const float tx = r.X2 + 20, ty = r.Y2 + 29;
    Line(out, r.X + 20, r.Y + 29, tx, ty, Color(120, 255, 120, 120));
    FillCircle(out, tx, ty, 6, Color(120, 255, 120, 200));
  }
}

void LevelPainter::Paint(const Moss::LevelFile& level, MemoryImage& out) {
  out.SetPixelSize(kWidth, kHeight);
  // A dusk-blue field with the water strip at the bottom, as in the game.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      out.SetColor(x, y, y >= 554 ? Color(30, 70, 120) : Color(24, 30 + y / 20, 48 + y / 12));
  FillBox(out, 0, 530, kWidth, 1, Color(60, 70, 90));  // where the bat runs
  const auto& recs = level.Records;
  for (const Moss::LevelRecord& r : recs)
    if (!r.IsFrog()) PaintBrick(out, r);
  for (const Moss::LevelHolderRecord& h : level.Holders) PaintHolder(out, h, level);
  for (const Moss::LevelRecord& r : recs)
    if (r.IsFrog()) PaintFrog(out, r);
  // Finds the middle of a brick's bounding box at one point of its path. A type outside the table
  // is given a size of 40 by 20.
  auto centre = [&](const Moss::LevelRecord& r, int point, float& cx, float& cy) {
    float w = 40, h = 20;
    if (r.Type >= 0 && r.Type < static_cast<int>(mTypes.size())) {
      w = h = 0;
      const Moss::BrickType& s = mTypes[r.Type].Shape;
      for (int v = 0; v < s.VertexCount; ++v) {
        w = std::max(w, s.Vertices[v][0]);
        h = std::max(h, s.Vertices[v][1]);
      }
    }
    cx = r.Path[point][0] + w / 2;
    cy = r.Path[point][1] + h / 2;
  };
  // Paths: the way a brick travels, closing back to the start unless it goes one way.
  for (const Moss::LevelRecord& r : recs) {
    if (r.IsFrog() || r.PathCount < 2) continue;
    // Three points give the legs 0 to 1, 1 to 2 and 2 back to 0; a one-way path stops before that
    // last leg. The dot marks where each leg ends.
    for (int i = 0; i < r.PathCount; ++i) {
      if (r.OneWay && i == r.PathCount - 1) break;
      float ax, ay, bx, by;
      centre(r, i, ax, ay);
      centre(r, (i + 1) % r.PathCount, bx, by);
      Line(out, ax, ay, bx, by, Color(255, 255, 255, 170));
      FillCircle(out, bx, by, 2, Color(255, 255, 255));
    }
  }
  // Links: fuses of signal 16 in orange, other signals in pink.
  for (const Moss::LevelRecord& r : recs) {
    // A link that names no valid record comes back negative and is skipped, before it can be used
    // as an index.
    const int to = Moss::RecordOrNone(r.Link, static_cast<int>(recs.size()));
    if (r.IsFrog() || to < 0 || recs[to].IsFrog()) continue;
    float ax, ay, bx, by;
    centre(r, 0, ax, ay);
    centre(recs[to], 0, bx, by);
    // Signals 15 and 16 both take the fuse colour.
    const bool fuse = r.Signal == 15 || r.Signal == 16;
    Arrow(out, ax, ay, bx, by, fuse ? Color(255, 150, 30) : Color(255, 90, 220));
  }
}

}  // namespace Preview
