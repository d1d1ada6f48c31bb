#pragma once
#include <atomic>

namespace Moss {

class ImageFont;

// The six game fonts, null until the loading thread has made them. The main thread reads them
// freely once loading is done; before that only through GameFontReady.
extern ImageFont* ScoreFont;
extern ImageFont* LabelFont;
extern ImageFont* GoldFont;
extern ImageFont* ButtonFont;
extern ImageFont* DialogHeadFont;
extern ImageFont* MapFont;

enum GameFontId { kScoreFont, kLabelFont, kGoldFont, kButtonFont, kDialogHeadFont, kMapFont };
inline constexpr int kGameFontCount = 6;

// Makes the fonts in order from "data/fonts/<Name>.txt", publishing each one as soon as it exists
// so the loading screen can use the first ones. Stops at the first descriptor that does not load
// (that font is not kept) and returns false; the later fonts are not made.
bool LoadGameFonts();
// True once the font has been made and published (safe from any thread).
bool GameFontReady(GameFontId id);
void FreeGameFonts();

}  // namespace Moss
