/*
 * Passes the texts logged while a picture was painted to the observer of the Graphics that draws
 * the picture, each moved to where it lands and clipped to what shows.
 */
#include "framework/TextObserver.h"

#include "framework/Graphics.h"

namespace Moss {

void TextLog::ShowDrawn(const Graphics& g, int x, int y, const Rect& source) const {
  TextObserver* observer = g.TextObserverInUse();
  if (!observer) return;
  // Takes picture coordinates to target ones: source.x 10 drawn at x 100 under a translation of 5
  // gives dx 95, so a glyph at 12 lands at 107.
  const int dx = x + g.TranslationX() - source.x, dy = y + g.TranslationY() - source.y;
  const Rect shown = Rect(source.x + dx, source.y + dy, source.w, source.h).Intersect(g.ClipBox());
  for (const DrawnText& text : mTexts) {
    DrawnText moved = text;
    moved.X += dx;
    moved.Y += dy;
    moved.Glyphs.clear();
    for (const Rect& glyph : text.Glyphs) {
      const Rect at(glyph.x + dx, glyph.y + dy, glyph.w, glyph.h);
      if (!at.Intersect(shown).IsEmpty()) moved.Glyphs.push_back(at);
    }
    if (moved.Glyphs.empty()) continue;
    moved.Clip =
        Rect(text.Clip.x + dx, text.Clip.y + dy, text.Clip.w, text.Clip.h).Intersect(shown);
    moved.FromPicture = true;
    if (g.IsTintingImages()) moved.Alpha = text.Alpha * g.PenColor().a / 255;
    observer->OnText(moved);
  }
}

}  // namespace Moss
