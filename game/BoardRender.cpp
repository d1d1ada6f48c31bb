// A plain picture of the board so a level can be looked at while the full draw order is still
// to come: the background, the bricks, the particles, the balls and the bats.
#include <cmath>

#include "app/BoardImages.h"
#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "game/Board.h"
#include "game/BrickManager.h"

namespace Moss {

void Board::Render(Graphics& g) { DrawMinimal(g); }

// Paints from back to front, so later items cover earlier ones: bricks, particles, balls, bats.
// Bricks and particles are drawn without a test here, which leaves it to their own Draw to skip
// empty slots. Manager must exist.
void Board::DrawMinimal(Graphics& g) {
  g.UsePenColor(Color(0, 0, 0));
  g.PaintBox(0, 0, 800, 600);
  if (BackgroundImage != nullptr) g.BlitAt(BackgroundImage, 0, 0);

  for (int i = 0; i < Manager->BrickCount(); ++i) Manager->Bricks()[i].Draw(g);
  for (int i = 0; i < BrickManager::kMaxParticles; ++i) Manager->Particles()[i].Draw(g);

  for (const Ball& ball : Balls) {
    if (!ball.Active) continue;
    const int x = static_cast<int>(ball.X - ball.Radius), y = static_cast<int>(ball.Y - ball.Radius);
    if (const Image* picture = BoardImages.Ball) {
      // Whole turns of Spin wrap to the 16 cels: 17.9 becomes cel 1. Spin must not be negative,
      // because % would keep the sign.
      const int cel = static_cast<int>(ball.Spin) % 16;
      g.BlitFrame(picture, static_cast<int>(ball.X) - picture->CelWidth() / 2,
                  static_cast<int>(ball.Y) - picture->CelHeight() / 2, cel, 0);
    } else {
      g.UsePenColor(Color(240, 240, 240));
      g.PaintBox(x, y, static_cast<int>(2 * ball.Radius), static_cast<int>(2 * ball.Radius));
    }
  }

  for (int b = 0; b < kBats; ++b) {
    const Bat& bat = Bats[b];
    if (!bat.Active) continue;
    // A bat at rest has a WobbleLength of 0, and WobbleIndex is then not read.
    const int cel = bat.WobbleLength > 0 ? bat.WobbleFrames[bat.WobbleIndex] : Bat::kRestCel;
    const Image* picture = b == 0 ? BoardImages.Bat : BoardImages.ExtraBat;
    if (picture != nullptr) {
      // The two sheets are laid out differently: the main bat's cels run down one column, the
      // extra bat's along one row. Both pictures are centred on X but hang down from Y, which is
      // the bat's top edge.
      const int column = b == 0 ? 0 : cel, row = b == 0 ? cel : 0;
      g.BlitFrame(picture, static_cast<int>(bat.X) - picture->CelWidth() / 2, static_cast<int>(bat.Y),
                  column, row);
    } else {
      g.UsePenColor(Color(200, 160, 90));
      g.PaintBox(static_cast<int>(bat.X - bat.Half), static_cast<int>(bat.Y),
                 static_cast<int>(bat.Width), static_cast<int>(bat.Height));
    }
  }
}

}  // namespace Moss
