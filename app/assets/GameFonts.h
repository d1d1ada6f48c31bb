#pragma once
#include <array>
#include <atomic>

#include "framework/MemoryBudget.h"

namespace Moss {

class HeldPictures;
class ImageFont;

enum GameFontId { kScoreFont, kLabelFont, kGoldFont, kButtonFont, kDialogHeadFont, kMapFont };
inline constexpr int kGameFontCount = 6;

// The six game fonts, null until the loading thread has made them. The main thread reads them
// freely once loading is done; before that only through GameFontReady.
struct GameFonts {
  ImageFont* ScoreFont = nullptr;
  ImageFont* LabelFont = nullptr;
  ImageFont* GoldFont = nullptr;
  ImageFont* ButtonFont = nullptr;
  ImageFont* DialogHeadFont = nullptr;
  ImageFont* MapFont = nullptr;
  // How many fonts, in order, have been stored. The release store makes each stored pointer
  // visible to a thread that sees the count.
  std::atomic<int> Published{0};
  // Each font's picture counted among the pictures held, while it is.
  std::array<MemoryBudget::Share, kGameFontCount> Held;
};

// Makes the fonts in order from "data/fonts/<Name>.txt", publishing each one as soon as it exists
// so the loading screen can use the first ones. Stops at the first descriptor that does not load
// (that font is not kept) and returns false; the later fonts are not made. With `held`, each
// font's picture counts among the pictures held, and one past their bound fails the same way.
bool LoadGameFonts(GameFonts& fonts, HeldPictures* held = nullptr);
// True once the font has been made and published (safe from any thread).
bool GameFontReady(const GameFonts& fonts, GameFontId id);
void FreeGameFonts(GameFonts& fonts);

}  // namespace Moss
