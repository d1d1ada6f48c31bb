#pragma once
// Painters by picture name. Each painting file adds its painters through one Add* function; the
// generator refuses to run when a manifest entry has none, so no picture can be forgotten.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "tools/picturegen/Canvas.h"
#include "tools/picturegen/Manifest.h"

namespace PictureGen {

// Paints the whole picture (all cels) into a canvas of the entry's size.
using Painter = std::function<void(Canvas&, const PictureEntry&)>;
using PainterMap = std::map<std::string, Painter, std::less<>>;

void AddStartupPainters(PainterMap& m);
void AddFramePainters(PainterMap& m);
void AddBallAndBatPainters(PainterMap& m);
void AddEffectPainters(PainterMap& m);
void AddHolderPainters(PainterMap& m);
void AddBonusPainters(PainterMap& m);
void AddCreaturePainters(PainterMap& m);
void AddBackgroundPainters(PainterMap& m);
void AddMenuPainters(PainterMap& m);
void AddMapPainters(PainterMap& m);
void AddDialogPainters(PainterMap& m);
void AddHelpPainters(PainterMap& m);

// The brick pictures belong to the brick types ("bricks.tps") and are painted by their own
// generator; it adds its entries and painters here, and they are written like every other picture.
struct ExtraPictures {
  std::vector<PictureEntry> entries;
  PainterMap painters;
};
ExtraPictures BrickPictures();

PainterMap AllPainters();

// Runs paint(cel, column, row) once per cel on a cel-sized canvas and assembles the sheet.
void PaintCels(Canvas& sheet, const PictureEntry& e,
               const std::function<void(Canvas&, int, int)>& paint);

}  // namespace PictureGen
