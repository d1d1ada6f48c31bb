#include "app/assets/GameFonts.h"

#include "framework/ImageFont.h"

namespace Moss {

ImageFont* ScoreFont = nullptr;
ImageFont* LabelFont = nullptr;
ImageFont* GoldFont = nullptr;
ImageFont* ButtonFont = nullptr;
ImageFont* DialogHeadFont = nullptr;
ImageFont* MapFont = nullptr;

namespace {

struct FontFile {
  ImageFont** slot;
  const char* path;
};

constexpr FontFile kFontFiles[kGameFontCount] = {
    {&ScoreFont, "data/fonts/Score.txt"},   {&LabelFont, "data/fonts/Label.txt"},
    {&GoldFont, "data/fonts/Gold.txt"},     {&ButtonFont, "data/fonts/Button.txt"},
    {&DialogHeadFont, "data/fonts/DialogHead.txt"}, {&MapFont, "data/fonts/Map.txt"},
};

// How many fonts, in order, have been stored. The release store makes each stored pointer visible
// to a thread that sees the count.
std::atomic<int> gPublished{0};

}  // namespace

bool LoadGameFonts() {
  for (int i = 0; i < kGameFontCount; ++i) {
    if (*kFontFiles[i].slot) continue;  // already made by an earlier run of the loader
    auto* font = new ImageFont(kFontFiles[i].path);
    if (!font->IsLoaded()) {
      delete font;
      return false;
    }
    *kFontFiles[i].slot = font;
    gPublished.store(i + 1, std::memory_order_release);
  }
  return true;
}

bool GameFontReady(GameFontId id) { return gPublished.load(std::memory_order_acquire) > id; }

void FreeGameFonts() {
  gPublished.store(0, std::memory_order_release);
  for (const FontFile& file : kFontFiles) {
    delete *file.slot;
    *file.slot = nullptr;
  }
}

}  // namespace Moss
