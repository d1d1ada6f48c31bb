#pragma once
// Whether the lettering of a drawn screen sits where it belongs: every text the draw walk writes is
// watched (its glyphs' inked boxes, the clip in force, the widget whose drawing wrote it) and held
// against the box it belongs to. A button's label belongs on the face of its picture, a dialog's
// title on the rim band above the frame's face and its other texts on that face, a screen's texts
// in the boxes the screen's scene names. Faces are measured on the real pictures: the region of
// smoothly changing colour around a point inside, up to the first sharp edge (a gold line, a rim)
// or where the colour has drifted far from the point's.
#include <functional>
#include <string>
#include <vector>

#include "framework/MemoryImage.h"
#include "framework/Rect.h"
#include "framework/TextObserver.h"

namespace Moss {
class Font;
class Image;
class Widget;
class WidgetManager;
}  // namespace Moss

namespace MossTest {

// A text as the draw walk wrote it, with the widget whose drawing (or overlay) it was.
struct SeenText {
  const Moss::Widget* Owner = nullptr;
  bool Overlay = false;
  Moss::DrawnText Text;
};

class TextRecorder : public Moss::TextObserver {
 public:
  void OnText(const Moss::DrawnText& text) override;
  void OnWidget(const Moss::Widget* widget, bool overlay) override;
  bool WritesText() const override { return mWrites; }

  void WriteText(bool writes) { mWrites = writes; }
  const std::vector<SeenText>& Seen() const { return mSeen; }
  void Clear() { mSeen.clear(); }

 private:
  std::vector<SeenText> mSeen;
  const Moss::Widget* mOwner = nullptr;
  bool mOverlay = false;
  bool mWrites = true;
};

// The region of smoothly changing colour that holds the point, in the picture's own coordinates:
// the bounding box of the opaque pixels reached from it without crossing a sharp edge. Empty when
// the point lies outside the picture or on a transparent pixel.
struct Region {
  Moss::Rect Box;
  std::vector<bool> Inside;  // per pixel of the picture, row after row
  int Width = 0;
  bool Holds(int x, int y) const;
};
Region RegionAround(const Moss::Image& picture, int x, int y);
// The same within a part of the picture only.
Region RegionAround(const Moss::Image& picture, int x, int y, const Moss::Rect& within);

// A frame picture's face (the region around its middle) and the band of its rim above the face,
// where the title goes; both in the picture's coordinates.
struct FrameFaces {
  Moss::Rect Face, TitleBand;
};
FrameFaces MeasureFrame(const Moss::Image& frame);
// A rectangle of a frame picture where the frame drawn over w x h puts it: the frame's thirds at
// the corners stay, the middle stretches.
Moss::Rect PlaceInFrame(const Moss::Rect& part, const Moss::Image& frame, int w, int h);

// Where one kind of a screen's own texts must sit. A text is caught by the first box whose
// Catches holds its pen point.
struct TextBox {
  std::string Name;
  Moss::Rect Catches;
  // The box itself: the region of the picture under the lettering around Seed (within Fixed, so
  // that a plaque painted into its surroundings is measured as far as it is meant to reach), or
  // Fixed, or (Band) the rows from Above over the baseline to Below under it across Fixed's
  // columns.
  enum class Measure { Seed, Fixed, Band } How = Measure::Seed;
  int SeedX = 0, SeedY = 0;
  Moss::Rect Fixed;
  int Above = 0, Below = 0;
};

// Where a screen cuts its lettering on purpose: a window that texts scroll through (cut at its
// top and bottom), or the pen's edge of a line being written (cut at its side). A clip inside
// Within may cut a text the way it names.
struct IntendedCut {
  Moss::Rect Within;
  bool AtSides = false, AtEnds = false;
};

// One screen or dialog as drawn: the whole frame, the screen alone without its lettering (what
// the screen's boxes are measured on), what was written, and the boxes of the screen's own texts.
struct Scene {
  std::string Name;
  Moss::MemoryImage Frame, Bare;
  std::vector<SeenText> Texts;
  std::vector<TextBox> Boxes;
  std::vector<IntendedCut> Cuts;
};

// A text that left its box or was cut by its clip, described for a reader.
struct Misfit {
  std::string Scene, Text, Problem;
  Moss::Rect Glyph, Box;
  std::string Describe() const;
};

// Holds every text of the scene against its box; owners are looked at as they are now, so call
// it while the scene's widgets still stand. screen is the widget the scene's boxes belong to.
std::vector<Misfit> CheckScene(const Scene& scene, const Moss::Widget* screen);

// Writes the scenes into folder, in place of what it held: each whole, each with its misfits
// outlined, and contact sheets of six to a page labelled in the font.
bool WriteContactSheets(const std::vector<Scene>& scenes, const std::vector<Misfit>& misfits,
                        const Moss::Font* font, const std::string& folder);

}  // namespace MossTest
