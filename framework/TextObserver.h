#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/Rect.h"

namespace Moss {

class Font;
class Graphics;
class Widget;

// One text as a Graphics wrote it, in the target's coordinates.
struct DrawnText {
  std::string Text;
  const Font* UsedFont = nullptr;
  int X = 0, Y = 0;          // the pen point on the baseline
  std::vector<Rect> Glyphs;  // the inked box of each glyph that has ink
  Rect Clip;                 // the clip in force: nothing outside it showed
  int Alpha = 255;           // the pen's: 0 writes nothing that shows
  bool FromPicture = false;  // written into a picture first, which was then drawn (see TextLog)
};

// Told of every text written through a Graphics that observes it, and of the widget whose drawing
// it is: the check that lettering stays inside its box watches the draw walk this way. Nothing of
// the game uses one.
class TextObserver {
 public:
  virtual ~TextObserver() = default;
  virtual void OnText(const DrawnText& text) = 0;
  // Before each widget draws, or draws its overlay, in a draw walk; null once the walk is over.
  virtual void OnWidget(const Widget* /*widget*/, bool /*overlay*/) {}
  // False leaves every text unwritten, for a picture of what lies under the lettering.
  virtual bool WritesText() const { return true; }
};

// The texts written into a picture that is drawn later (a page written once, a table drawn ahead):
// the picture's owner keeps one, lets the Graphics on the picture observe it, and hands its texts
// on when it draws the picture, so that an observer of the screen sees them where they show.
class TextLog : public TextObserver {
 public:
  void OnText(const DrawnText& text) override { mTexts.push_back(text); }
  void Clear() { mTexts.clear(); }
  const std::vector<DrawnText>& Texts() const { return mTexts; }
  // The picture's part source was drawn with its top-left at (x, y) through g: hands every text
  // with a glyph in that part to g's observer, moved there and clipped as the drawing was.
  void ShowDrawn(const Graphics& g, int x, int y, const Rect& source) const;

 private:
  std::vector<DrawnText> mTexts;
};

}  // namespace Moss
