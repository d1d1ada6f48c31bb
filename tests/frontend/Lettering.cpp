/*
 * Records each text with the widget that wrote it, works out the box it belongs to, and reports
 * glyphs that leave the box or are cut by their clip. TextRecorder gathers the texts during
 * drawing; CheckScene then asks BoxOf for each one's box, measured on a button's picture, a
 * dialog's frame or the scene's bare screen. The measuring rests on RegionAround, a flood fill
 * whose bounding box is taken as a face. Boxes found in picture coordinates are moved to screen
 * coordinates before glyphs are compared with them. WriteContactSheets finally stores the scenes
 * and their misfits as pictures.
 */
#include "tests/frontend/Lettering.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <sstream>

#include "framework/ButtonWidget.h"
#include "framework/Dialog.h"
#include "framework/EditWidget.h"
#include "framework/Font.h"
#include "framework/Graphics.h"
#include "framework/PictureFile.h"
#include "framework/Widget.h"

namespace MossTest {
namespace {

// Neighbouring pixels further apart than this (summed over red, green and blue) are a sharp
// edge: a painted line or a rim's bevel. Wood grain and a face's shading change far less from one
// pixel to the next.
constexpr int kSharpEdge = 48;
// And however gently a colour drifts, a face ends where it has drifted this far from the colour
// at the point it was measured from: a soft-edged plaque ends at the picture around it.
constexpr int kFaceDrift = 120;

// Alpha is left out, so the result runs from 0 to 765. Gold 0xffc99b46 against dark 0xff221917
// gives 167 + 130 + 47 = 344, far over kSharpEdge.
int ColourStep(uint32_t a, uint32_t b) {
  int step = 0;
  for (int shift : {0, 8, 16}) step += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
  return step;
}

// Only full alpha counts, so a half-transparent shadow or a softened rim ends a face.
bool Opaque(uint32_t pixel) { return (pixel >> 24) == 255; }

// Shared edges count as inside: a glyph may touch the border of its box without leaving it.
bool Inside(const Moss::Rect& inner, const Moss::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

std::string RectText(const Moss::Rect& r) {
  std::ostringstream text;
  text << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
  return text.str();
}

Moss::Rect Moved(const Moss::Rect& r, int dx, int dy) { return {r.x + dx, r.y + dy, r.w, r.h}; }

// The box a text belongs to, and its name; an empty name when the scene declares none for it.
struct Belonging {
  std::string Name;
  // In screen coordinates, like the glyph boxes it is compared with.
  Moss::Rect Box;
};

// The first box that catches the pen point wins, so where two catch areas overlap their order in
// the scene decides. The glyphs themselves play no part in the choice.
Belonging ScreenBox(const Scene& scene, const SeenText& seen) {
  for (const TextBox& box : scene.Boxes) {
    if (!box.Catches.Contains(seen.Text.X, seen.Text.Y)) continue;
    switch (box.How) {
      case TextBox::Measure::Fixed: return {box.Name, box.Fixed};
      case TextBox::Measure::Band:
        // The band moves with each line's baseline. With a pen at y 40, Above 9 and Below 11 it
        // covers rows 31 to 50: a glyph starting at row 32 fits, one starting at row 30 does not.
        return {box.Name, Moss::Rect(box.Fixed.x, seen.Text.Y - box.Above, box.Fixed.w,
                                     box.Above + box.Below)};
      case TextBox::Measure::Seed: {
        // Measured on the bare picture, because the strokes of the lettering would be sharp edges
        // and break up the face.
        const Moss::Rect face = RegionAround(scene.Bare, box.SeedX, box.SeedY, box.Fixed).Box;
        // A face that runs to the edge of the screen has no edge of its own: the plaque it
        // stands for is not there.
        const Moss::Rect screen(0, 0, scene.Bare.Width(), scene.Bare.Height());
        // Only a search over the whole screen is judged this way. A narrower Fixed is a limit the
        // face may well run up to.
        if (box.Fixed == screen &&
            (face.x == 0 || face.y == 0 || face.Right() == screen.w || face.Bottom() == screen.h)) {
          // The name is kept non-empty and the box empty, so CheckScene reports any visible glyph
          // as leaving it, with this explanation in the message.
          return {box.Name + ", which has no edge around (" + std::to_string(box.SeedX) + ", " +
                      std::to_string(box.SeedY) + ")",
                  Moss::Rect()};
        }
        return {box.Name, face};
      }
    }
  }
  return {};
}

// The owner decides first; a button without a normal picture or a dialog without a frame falls
// through to the scene's boxes. The owner is read here, after the drawing, so it must still exist.
Belonging BoxOf(const Scene& scene, const SeenText& seen, const Moss::Widget* screen) {
  const Moss::Widget* owner = seen.Owner;
  if (owner && owner != screen) {
    if (const auto* button = dynamic_cast<const Moss::ButtonWidget*>(owner)) {
      if (const Moss::Image* picture = button->NormalImage()) {
        // Measured from where the label is meant to be centred: the face may hang to a side of
        // the picture, its shadow taking the rest.
        const Moss::Rect face = RegionAround(*picture, picture->Width() / 2 + button->LabelDx(),
                                             picture->Height() / 2 + button->LabelDy())
                                    .Box;
        // The face is moved but not scaled. A 24 x 12 picture with its face at (2, 2, 20 x 8), on
        // a button at (100, 50), gives (102, 52, 20 x 8).
        return {"the face of button \"" + button->Label() + "\"",
                Moved(face, button->X(), button->Y())};
      }
    }
    if (dynamic_cast<const Moss::EditWidget*>(owner)) {
      return {"its edit field",
              Moss::Rect(owner->X(), owner->Y(), owner->Width(), owner->Height())};
    }
    if (const auto* dialog = dynamic_cast<const Moss::Dialog*>(owner)) {
      if (const Moss::Image* frame = dialog->FrameImage()) {
        const FrameFaces faces = MeasureFrame(*frame);
        // The font alone tells a title from the rest: any text of the dialog in the title font is
        // held to the title band.
        const bool title = seen.Text.UsedFont == dialog->TitleFont();
        const Moss::Rect part = title ? faces.TitleBand : faces.Face;
        return {title ? "the dialog's title band" : "the dialog's face",
                Moved(PlaceInFrame(part, *frame, dialog->Width(), dialog->Height()), dialog->X(),
                      dialog->Y())};
      }
    }
  }
  // An edit field, a screen and whatever else the scene names.
  return ScreenBox(scene, seen);
}

// Expects a glyph that does not fit its clip. If its rows all fit, the clip can only cut it at the
// left or right, which AtSides allows; if its columns all fit, only at the top or bottom, which
// AtEnds allows. A glyph cut both ways is refused even when both flags are set.
bool CutOnPurpose(const Scene& scene, const Moss::Rect& glyph, const Moss::Rect& clip) {
  const bool sideways = glyph.y >= clip.y && glyph.Bottom() <= clip.Bottom();
  const bool endways = glyph.x >= clip.x && glyph.Right() <= clip.Right();
  for (const IntendedCut& cut : scene.Cuts) {
    if (!Inside(clip, cut.Within)) continue;
    if ((cut.AtSides && sideways) || (cut.AtEnds && endways)) return true;
  }
  return false;
}

}  // namespace

// ---- Watching ----

void TextRecorder::OnText(const Moss::DrawnText& text) {
  // A text carries the widget of the latest OnWidget call, so that call has to come before the
  // widget's texts. Before the first one the owner is null.
  mSeen.push_back({mOwner, mOverlay, text});
}

void TextRecorder::OnWidget(const Moss::Widget* widget, bool overlay) {
  mOwner = widget;
  mOverlay = overlay;
}

// ---- Measuring pictures ----

bool Region::Holds(int x, int y) const {
  // An x past the width must be refused here, or the index would land in the next row. Rows past
  // the bottom are caught by the size check below.
  if (x < 0 || y < 0 || x >= Width || Width == 0) return false;
  const size_t at = size_t(y) * size_t(Width) + size_t(x);
  return at < Inside.size() && Inside[at];
}

Region RegionAround(const Moss::Image& picture, int x, int y) {
  return RegionAround(picture, x, y, Moss::Rect(0, 0, picture.Width(), picture.Height()));
}

// Spreads from the point to its four neighbours, breadth first. Box is the bounding box of the
// pixels reached, so it also covers any holes; Inside tells the exact pixels.
Region RegionAround(const Moss::Image& picture, int x, int y, const Moss::Rect& within) {
  Region region;
  const uint32_t* bits = picture.Bits();
  const int w = picture.Width(), h = picture.Height();
  const Moss::Rect part = within.Intersect(Moss::Rect(0, 0, w, h));
  // The region returned here has width 0 and no pixels, so Holds answers false everywhere.
  if (!bits || !part.Contains(x, y) || !Opaque(bits[y * w + x])) return region;
  region.Width = w;
  // Sized for the whole picture even when the search is limited to a part, so Holds takes picture
  // coordinates.
  region.Inside.assign(size_t(w) * size_t(h), false);
  const uint32_t seed = bits[y * w + x];
  int left = x, right = x, top = y, bottom = y;
  std::deque<std::pair<int, int>> open{{x, y}};
  region.Inside[size_t(y) * w + x] = true;
  while (!open.empty()) {
    const auto [px, py] = open.front();
    open.pop_front();
    left = std::min(left, px), right = std::max(right, px);
    top = std::min(top, py), bottom = std::max(bottom, py);
    const uint32_t here = bits[py * w + px];
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
      const int nx = px + step[0], ny = py + step[1];
      if (!part.Contains(nx, ny)) continue;
      const size_t at = size_t(ny) * w + nx;
      if (region.Inside[at]) continue;
      const uint32_t there = bits[at];
      // The first comparison finds edges between neighbours, the second stops slow gradients. A
      // colour drifting by 3 a pixel never makes a sharp edge, but ends after 40 pixels, at a
      // drift of 120.
      if (!Opaque(there) || ColourStep(here, there) > kSharpEdge ||
          ColourStep(seed, there) > kFaceDrift)
        continue;
      // Marked when queued rather than when taken out, so no pixel is queued twice.
      region.Inside[at] = true;
      open.push_back({nx, ny});
    }
  }
  region.Box = Moss::Rect(left, top, right - left + 1, bottom - top + 1);
  return region;
}

FrameFaces MeasureFrame(const Moss::Image& frame) {
  FrameFaces faces;
  const int mx = frame.Width() / 2;
  faces.Face = RegionAround(frame, mx, frame.Height() / 2).Box;
  // The rim above the face, from a point half way up: its rows down to the last one the rim
  // still holds in the middle column (the face's edge line lies between).
  const Region rim = RegionAround(frame, mx, faces.Face.y / 2);
  // Without a rim the title band stays empty, and a visible title is reported as leaving it.
  if (rim.Box.IsEmpty()) return faces;
  int bottom = faces.Face.y / 2;
  while (bottom + 1 < faces.Face.y && rim.Holds(mx, bottom + 1)) ++bottom;
  int top = faces.Face.y / 2;
  while (top > 0 && rim.Holds(mx, top - 1)) --top;
  // The rim's region can run all round the frame, so its box gives only the columns; the rows come
  // from the walk up and down the middle column.
  faces.TitleBand = Moss::Rect(rim.Box.x, top, rim.Box.w, bottom - top + 1);
  return faces;
}

// Each edge is placed by itself and the size follows. For a face at x 4, 22 wide, in a 30 wide
// frame drawn 60 wide, the left edge stays at 4 and the right edge 26 moves to 56, making it 52
// wide.
Moss::Rect PlaceInFrame(const Moss::Rect& part, const Moss::Image& frame, int w, int h) {
  auto place = [](int at, int size, int drawn) {
    const int third = size / 3;
    if (at < third) return at;
    if (at >= size - third) return at + drawn - size;
    // Multiplying before dividing keeps the stretch from being rounded away: 15 of 30, drawn at
    // 60, goes to 10 + 5 * 40 / 10 = 30.
    return third + (at - third) * (drawn - 2 * third) / std::max(1, size - 2 * third);
  };
  const int left = place(part.x, frame.Width(), w), right = place(part.Right(), frame.Width(), w);
  const int top = place(part.y, frame.Height(), h),
            bottom = place(part.Bottom(), frame.Height(), h);
  return Moss::Rect(left, top, right - left, bottom - top);
}

// ---- Checking ----

std::string Misfit::Describe() const {
  return Scene + ": \"" + Text + "\" " + Problem + ": glyph " + RectText(Glyph) + ", box " +
         RectText(Box);
}

// Each text is checked against its clip and then its box, so it can yield two misfits at most.
std::vector<Misfit> CheckScene(const Scene& scene, const Moss::Widget* screen) {
  std::vector<Misfit> misfits;
  for (const SeenText& seen : scene.Texts) {
    const Moss::DrawnText& text = seen.Text;
    // A text that shows nothing cannot be misplaced, and the code below needs at least one glyph.
    if (text.Glyphs.empty() || text.Alpha == 0) continue;
    // One misfit of each kind per text is enough to tell what is wrong with it.
    for (const Moss::Rect& glyph : text.Glyphs) {
      if (!Inside(glyph, text.Clip) && !CutOnPurpose(scene, glyph, text.Clip)) {
        misfits.push_back({scene.Name, text.Text, "is cut off by its clip", glyph, text.Clip});
        break;
      }
    }
    const Belonging belongs = BoxOf(scene, seen, screen);
    if (belongs.Name.empty()) {
      Moss::Rect all = text.Glyphs.front();
      for (const Moss::Rect& glyph : text.Glyphs) {
        // Right and bottom are taken before x and y change, since they depend on them.
        const int right = std::max(all.Right(), glyph.Right());
        const int bottom = std::max(all.Bottom(), glyph.Bottom());
        all.x = std::min(all.x, glyph.x), all.y = std::min(all.y, glyph.y);
        all.w = right - all.x, all.h = bottom - all.y;
      }
      misfits.push_back({scene.Name, text.Text,
                         "has no box declared at its pen point (" + std::to_string(text.X) + ", " +
                             std::to_string(text.Y) + ")",
                         all, Moss::Rect()});
      continue;
    }
    for (const Moss::Rect& whole : text.Glyphs) {
      // Only what shows can leave the box.
      const Moss::Rect glyph = whole.Intersect(text.Clip);
      if (glyph.IsEmpty()) continue;
      if (!Inside(glyph, belongs.Box)) {
        misfits.push_back({scene.Name, text.Text, "leaves " + belongs.Name, glyph, belongs.Box});
        break;
      }
    }
  }
  return misfits;
}

// ---- Contact sheets ----

namespace {

constexpr int kSheetColumns = 3, kSheetRows = 2;
constexpr int kThumbWidth = 400, kThumbHeight = 300, kLabelHeight = 20;

// Numbers start at 1 and are padded to two digits, so files sort in tour order: "3-D warning" at
// index 7 becomes "08-3-d-warning".
std::string FileName(size_t index, const std::string& name) {
  std::string file = (index < 9 ? "0" : "") + std::to_string(index + 1) + "-";
  for (char c : name)
    file += std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : '-';
  return file;
}

}  // namespace

// Deletes everything in folder first, so it must hold nothing else of worth. Returns true only if
// the folder could be made and every picture was stored.
bool WriteContactSheets(const std::vector<Scene>& scenes, const std::vector<Misfit>& misfits,
                        const Moss::Font* font, const std::string& folder) {
  std::error_code error;
  std::filesystem::remove_all(folder, error);  // the sheets of an earlier tour, scene by scene
  std::filesystem::create_directories(folder, error);
  bool written = !error;
  for (size_t i = 0; i < scenes.size(); ++i) {
    const Scene& scene = scenes[i];
    // The store call stands before written in the condition, so later pictures are still stored
    // after one fails.
    written = Moss::ImageLib::StorePngFile(folder + "/" + FileName(i, scene.Name) + ".png",
                                           scene.Frame) &&
              written;
    bool misfit = false;
    // Outlines go on a copy; the thumbnails below use the unmarked frame.
    Moss::MemoryImage marked = scene.Frame;
    Moss::Graphics g(marked);
    for (const Misfit& m : misfits) {
      // Misfits are matched by name, so scenes need different names to keep their outlines apart.
      if (m.Scene != scene.Name) continue;
      misfit = true;
      g.UsePenColor(Moss::Color(255, 220, 0));
      if (!m.Box.IsEmpty()) g.OutlineBox(m.Box.x, m.Box.y, m.Box.w, m.Box.h);
      g.UsePenColor(Moss::Color(255, 0, 0));
      g.OutlineBox(m.Glyph.x, m.Glyph.y, m.Glyph.w, m.Glyph.h);
    }
    if (misfit) {
      written = Moss::ImageLib::StorePngFile(
                    folder + "/" + FileName(i, scene.Name) + ".misfits.png", marked) &&
                written;
    }
  }
  const size_t perSheet = kSheetColumns * kSheetRows;
  // The last sheet may be partly filled: 8 scenes make two sheets, the second with two thumbnails
  // and the rest left grey.
  for (size_t first = 0; first < scenes.size(); first += perSheet) {
    Moss::MemoryImage sheet(kSheetColumns * kThumbWidth,
                            kSheetRows * (kThumbHeight + kLabelHeight));
    Moss::Graphics g(sheet);
    g.UsePenColor(Moss::Color(40, 40, 40));
    g.PaintBox(0, 0, sheet.Width(), sheet.Height());
    g.UsePenColor(Moss::Color::White());
    g.UseFont(font);
    for (size_t i = first; i < std::min(scenes.size(), first + perSheet); ++i) {
      // The fifth scene of a sheet has offset 4, so column 1 and row 1, and is drawn at (400,
      // 320).
      const int column = int(i - first) % kSheetColumns, row = int(i - first) / kSheetColumns;
      const int x = column * kThumbWidth, y = row * (kThumbHeight + kLabelHeight);
      g.BlitScaledTo(&scenes[i].Frame, Moss::Rect(x, y, kThumbWidth, kThumbHeight));
      if (font) g.PrintText(scenes[i].Name, x + 4, y + kThumbHeight + kLabelHeight - 5);
    }
    written = Moss::ImageLib::StorePngFile(
                  folder + "/sheet" + std::to_string(first / perSheet + 1) + ".png", sheet) &&
              written;
  }
  return written;
}

}  // namespace MossTest
