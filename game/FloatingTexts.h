#pragma once
#include <string_view>

namespace Moss {

class Board;
class Graphics;

// The rising texts over the field, such as "EXTRA LIFE" or the points of a bonus: a ring of eight,
// each new text taking the oldest slot. A text starts at alpha 320, loses 2 each update (drawn as
// at most 255) and rises one pixel per fractional step; it stands wholly inside the field.
class FloatingTexts {
 public:
  static constexpr int kFloatingTexts = 8;
  static constexpr int kFloatingTextChars = 26;

  struct FloatingText {
    bool Active = false;
    char Text[kFloatingTextChars + 1] = {};
    float X = 0;  // left edge
    float Y = 0;  // baseline, rising
    int Red = 255, Green = 255, Blue = 255;
    int Alpha = 0;  // from 320 down; drawn as at most 255
    int Key = 0;
    int Width = 0;
  };

  explicit FloatingTexts(Board& board) : mBoard(board) {}

  // Centred on x (then kept inside the field), cut to 26 characters; key names it for
  // HasFloatingText.
  void AddFloatingText(std::string_view text, float x, float y, int r, int g, int b, int key);
  bool HasFloatingText(int key) const;
  void FadeFloatingTexts();
  void RiseFloatingTexts(float factor);
  void DrawFloatingTexts(Graphics& g) const;
  // Every text goes at once.
  void Clear();

  const FloatingText& Slot(int i) const { return mFloatingTexts[i]; }
  // The text added last, shown or not.
  const FloatingText& Newest() const {
    return mFloatingTexts[(mNextFloatingText + kFloatingTexts - 1) % kFloatingTexts];
  }

 private:
  Board& mBoard;
  FloatingText mFloatingTexts[kFloatingTexts];
  int mNextFloatingText = 0;
};

}  // namespace Moss
