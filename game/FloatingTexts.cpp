// The rising texts over the field.
#include "game/FloatingTexts.h"

#include <algorithm>
#include <cstring>

#include "app/assets/GameAssets.h"
#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "game/Board.h"

namespace Moss {
namespace {

// Alpha above 255 acts as a hold: drawn at full strength for 32 updates, the text fades from the
// 33rd (254) and is gone after 160.
constexpr int kTextStartAlpha = 320;
constexpr int kTextFade = 2;

}  // namespace

void FloatingTexts::AddFloatingText(std::string_view text, float x, float y, int r, int g, int b,
                                    int key) {
  const GameFonts& fonts = mBoard.Assets().Fonts;
  FloatingText& t = mFloatingTexts[mNextFloatingText];
  // The view may lack a terminator, so only the kept characters are copied and the zero is written
  // after them; the buffer has one place more than the limit.
  const size_t length = std::min(text.size(), static_cast<size_t>(kFloatingTextChars));
  std::memcpy(t.Text, text.data(), length);
  t.Text[length] = '\0';
  // Measures the cut text, since that is what is drawn. Without a font the width counts as 0, so x
  // itself becomes the left edge.
  const int w =
      fonts.GoldFont != nullptr ? fonts.GoldFont->MeasureText(std::string_view(t.Text, length)) : 0;
  float left = x - static_cast<float>(w / 2);
  // Wholly inside the field; a text wider than the field keeps its right edge at the wall.
  if (left < Board::kFieldLeft) left = Board::kFieldLeft;
  if (left > Board::kFieldRight - static_cast<float>(w))
    left = Board::kFieldRight - static_cast<float>(w);
  t.X = left;
  t.Y = y;
  t.Red = r;
  t.Green = g;
  t.Blue = b;
  t.Alpha = kTextStartAlpha;
  t.Key = key;
  t.Width = w;
  t.Active = true;
  mNextFloatingText = (mNextFloatingText + 1) % kFloatingTexts;
}

bool FloatingTexts::HasFloatingText(int key) const {
  for (const FloatingText& t : mFloatingTexts) {
    if (t.Active && t.Key == key) return true;
  }
  return false;
}

void FloatingTexts::FadeFloatingTexts() {
  for (FloatingText& t : mFloatingTexts) {
    if (!t.Active) continue;
    t.Alpha -= kTextFade;
    if (t.Alpha <= 0) t.Active = false;
  }
}

void FloatingTexts::RiseFloatingTexts(float factor) {
  for (FloatingText& t : mFloatingTexts) {
    // Rising is apart from fading, so the caller may move a text in several fractional steps per
    // update without shortening its life.
    if (t.Active) t.Y -= factor;
  }
}

void FloatingTexts::DrawFloatingTexts(Graphics& g) const {
  const GameFonts& fonts = mBoard.Assets().Fonts;
  if (fonts.GoldFont == nullptr) return;
  g.UseFont(fonts.GoldFont);
  for (const FloatingText& t : mFloatingTexts) {
    if (!t.Active) continue;
    g.UsePenColor(Color(t.Red, t.Green, t.Blue, std::min(t.Alpha, 255)));
    g.PrintText(t.Text, static_cast<int>(t.X), static_cast<int>(t.Y));
  }
  g.UsePenColor(Color::White());
}

void FloatingTexts::Clear() {
  // The ring position and the contents stay, so Newest still returns the last text after a clear.
  for (FloatingText& t : mFloatingTexts) t.Active = false;
}

}  // namespace Moss
