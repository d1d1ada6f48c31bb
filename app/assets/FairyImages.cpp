/*
 * Loads the fairy's cels, glows and sparkles, and frees them from the set's recorded slots.
 */
#include "app/assets/FairyImages.h"

#include "app/assets/GameAssets.h"

namespace Moss {

bool LoadFairyImages(MossAppBase& app, GameAssets& assets) {
  FairyImageSet& s = assets.FairyImages;
  // The grid is 3 columns by 4 rows, so a facing selects the row and a wing cel the column.
  return s.Load(app, s.Fairy, "data/fairy", 3, 4) &&
         s.Load(app, s.LeftGlow0, "data/fairyleft_glow0") &&
         s.Load(app, s.LeftGlow1, "data/fairyleft_glow1") &&
         s.Load(app, s.RightGlow0, "data/fairyright_glow0") &&
         s.Load(app, s.RightGlow1, "data/fairyright_glow1") &&
         s.Load(app, s.Particle, "data/fairyparticle", 3);
}

void FreeFairyImages(GameAssets& assets) { assets.FairyImages.FreeAll(); }

}  // namespace Moss
