/*
 * Builds the fonts from a table that pairs each GameFonts member with its descriptor, and frees
 * them through the same table. The loader stores a pointer first and raises Published after it;
 * GameFontReady reads that count alone.
 */
#include "app/assets/GameFonts.h"

#include "app/frame/HeldPictures.h"
#include "framework/ImageFont.h"

namespace Moss {
namespace {

struct FontFile {
  ImageFont* GameFonts::*slot;
  const char* path;
};

// The rows must stay in GameFontId order, because Published counts finished rows: at 2, ids 0 and
// 1 are ready, and a swapped row would report the wrong font.
constexpr FontFile kFontFiles[kGameFontCount] = {
    {&GameFonts::ScoreFont, "data/fonts/Score.txt"},
    {&GameFonts::LabelFont, "data/fonts/Label.txt"},
    {&GameFonts::GoldFont, "data/fonts/Gold.txt"},
    {&GameFonts::ButtonFont, "data/fonts/Button.txt"},
    {&GameFonts::DialogHeadFont, "data/fonts/DialogHead.txt"},
    {&GameFonts::MapFont, "data/fonts/Map.txt"},
};

}  // namespace

bool LoadGameFonts(GameFonts& fonts, HeldPictures* held) {
  for (int i = 0; i < kGameFontCount; ++i) {
    ImageFont*& slot = fonts.*kFontFiles[i].slot;
    if (slot) continue;  // already made by an earlier run of the loader
    auto* font = new ImageFont(kFontFiles[i].path);
    if (!font->IsLoaded() ||
        (held && !held->Take(kFontFiles[i].path, font->PictureBytes(), fonts.Held[i]))) {
      delete font;
      return false;
    }
    slot = font;
    fonts.Published.store(i + 1, std::memory_order_release);
  }
  return true;
}

bool GameFontReady(const GameFonts& fonts, GameFontId id) {
  return fonts.Published.load(std::memory_order_acquire) > id;
}

void FreeGameFonts(GameFonts& fonts) {
  // The count drops before the first delete, so GameFontReady stops reporting fonts that are about
  // to go.
  fonts.Published.store(0, std::memory_order_release);
  for (const FontFile& file : kFontFiles) {
    delete (fonts.*file.slot);
    fonts.*file.slot = nullptr;
  }
  for (MemoryBudget::Share& share : fonts.Held) share.Release();
}

}  // namespace Moss
