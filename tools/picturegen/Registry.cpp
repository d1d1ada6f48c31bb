/*
 * Gathers the painters of every Add* function into one map keyed by picture name, and offers the
 * helper that builds a sheet cel by cel.
 */
#include "tools/picturegen/Registry.h"

namespace PictureGen {

PainterMap AllPainters() {
  PainterMap m;
  AddStartupPainters(m);
  AddFramePainters(m);
  AddBallAndBatPainters(m);
  AddEffectPainters(m);
  AddHolderPainters(m);
  AddBonusPainters(m);
  AddCreaturePainters(m);
  AddBackgroundPainters(m);
  AddMenuPainters(m);
  AddMapPainters(m);
  AddDialogPainters(m);
  AddHelpPainters(m);
  return m;
}

void PaintCels(Canvas& sheet, const PictureEntry& e,
               const std::function<void(Canvas&, int, int)>& paint) {
  // Whole-number division: a 200x40 sheet of 4 columns and 2 rows gives 50x20 cels.
  const int cw = e.width / e.columns, ch = e.height / e.rows;
  for (int row = 0; row < e.rows; ++row)
    for (int col = 0; col < e.columns; ++col) {
      Canvas cel(cw, ch);
      paint(cel, col, row);
      PutCel(sheet, cel, col, row);
    }
}

}  // namespace PictureGen
