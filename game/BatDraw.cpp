// The bats' picture: the main bat and the extra ones, wobbling and bobbing, tinted after a bad
// bonus.
#include "app/assets/GameAssets.h"
#include "framework/Graphics.h"
#include "game/Board.h"
#include "game/BoardBats.h"

namespace Moss {

// Pen colour and image tinting are state of g, so whatever is switched on here for the bats has to
// be switched off again at the end, or later drawing would inherit the tint.
void BoardBats::DrawBats(Graphics& g) const {
  const BoardImageSet& boardImages = mBoard.Assets().BoardImages;
  const AngleTables& angles = GameAssets::Angles;
  const bool tinted = Tinted();
  if (tinted) {
    g.TintImagesWithPen(true);
    g.UsePenColor(Color(Tint(0), Tint(1), Tint(2)));
  }
  const Bat& main = mBats[0];
  if (boardImages.Bat != nullptr) {
    // Without a wobble the rest cel shows. The main bat's cels are stacked downwards, 38 pixels
    // each, so cel 6 is cut from y = 228.
    const int row = main.WobbleLength > 0 ? main.WobbleFrames[main.WobbleIndex] : Bat::kRestCel;
    g.BlitPartAt(boardImages.Bat, static_cast<int>(main.X - main.Half),
                 static_cast<int>(main.Y - 8 + 2 * angles.Sin[main.Bob % 360]),
                 Rect(0, 38 * row, 128, 38));
  }
  for (int b = 1; b < kBats; ++b) {
    const Bat& bat = mBats[b];
    if (!bat.Active || boardImages.ExtraBat == nullptr) continue;
    // The extra bats' cels lie side by side instead, so the cel number picks a column: cel 6
    // starts at x = 288.
    const int column = bat.WobbleLength > 0 ? bat.WobbleFrames[bat.WobbleIndex] : Bat::kRestCel;
    g.BlitPartAt(boardImages.ExtraBat, static_cast<int>(bat.X - bat.Half),
                 static_cast<int>(bat.Y - 6 + 2 * angles.Sin[bat.Bob % 360]),
                 Rect(48 * column, 0, 48, 34));
  }
  if (tinted) {
    g.TintImagesWithPen(false);
    g.UsePenColor(Color::White());
  }
}

}  // namespace Moss
