/*
 * Builds a line of flying letters with puffs behind them, moves both one step per Update and draws
 * them. The constructor fixes each letter's path, delay and puff place; Update then raises
 * Progress to 1, and after StartFade lowers it to 0. Progress decides the place on the path, the
 * letter's alpha and when its puff starts to pulse. Without live puffs, one picture is painted in
 * the constructor, and letter 0's puff alpha and step serve for all of it.
 */
#include "game/TextBanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/DDImage.h"
#include "framework/Font.h"
#include "framework/Graphics.h"
#include "framework/Random.h"

namespace Moss {
namespace {

constexpr float kStartRadius = 400;
constexpr int kPathJitter = 200;
constexpr int kPathInnerPoints = 2;
constexpr float kLetterStagger = 0.025f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kLivePuffFloor = 64;
constexpr int kPictureFloor = 200;

// A fresh fade step for one letter's puff: -2 to -5.
int FadeStep() { return -(Rand() % 4) - 2; }

}  // namespace

TextBanner::TextBanner(bool livePuffs, std::string_view text, const Font* font,
                       bool everySecondPuff, bool arcSide, int centreX, int y, int puffOffset,
                       const Image* puff)
    : mLivePuffs(livePuffs), mEverySecondPuff(everySecondPuff), mFont(font), mPuff(puff) {
  mText = std::string(text);
  // The text is kept, but the banner stays Inactive with no letters. Update must return on that
  // state before UpdatePuffPicture takes mLetters.front().
  if (text.empty() || font == nullptr) return;
  mState = BannerState::FlyingIn;
  const int count = static_cast<int>(text.size());
  mLetters.resize(count);

  const int puffWidth = puff != nullptr ? puff->Width() : 0;
  const int puffHeight = puff != nullptr ? puff->Height() : 0;
  float penX = static_cast<float>(centreX - font->MeasureText(text) / 2);
  const float lineY = static_cast<float>(y);
  for (int j = 0; j < count; ++j) {
    Letter& letter = mLetters[j];
    letter.Character = text[j];
    // A lone letter has no arc to spread over: it comes from the middle of the half circle.
    const float share =
        count > 1 ? static_cast<float>(j) * 180 / static_cast<float>(count - 1) : 90;
    // Screen y grows downward. Three letters have shares 0, 90 and 180: with arcSide false the
    // angles are 180, 270 and 360, so the middle one starts 400 pixels above its place; with true
    // they are 180, 90 and 0, and it starts below.
    const float degrees = arcSide ? 180 - share : 180 + share;
    const float angle = degrees * kDegreesToRadians;
    const float startX = penX + kStartRadius * std::cos(angle);
    const float startY = lineY + kStartRadius * std::sin(angle);
    letter.Path =
        FlightPath::MakeBetweenCount(startX, startY, penX, lineY, kPathJitter, kPathInnerPoints);
    // A negative start is a delay: letter 4 begins at -0.1 and, with a factor of 0.005, sets off
    // after about 20 updates.
    letter.Progress = -kLetterStagger * static_cast<float>(j);
    const int glyph = font->GlyphAdvance(letter.Character);
    // Centres the puff on the glyph: a puff 64 wide behind a glyph 20 wide starts 22 pixels left
    // of the pen.
    letter.PuffX = static_cast<int>(penX - static_cast<float>((puffWidth - glyph) / 2));
    letter.PuffY = y + puffOffset;
    letter.PuffX += Rand() % 16 - 8;  // x drawn before y
    letter.PuffY += Rand() % 16 - 8;
    letter.PuffAlpha = 0;
    letter.PuffStep = 1;
    penX += static_cast<float>(glyph);
  }

  int minX = std::numeric_limits<int>::max(), minY = minX;
  int maxX = std::numeric_limits<int>::min(), maxY = maxX;
  for (const Letter& letter : mLetters) {  // letters without a puff count too
    minX = std::min(minX, letter.PuffX);
    minY = std::min(minY, letter.PuffY);
    maxX = std::max(maxX, letter.PuffX);
    maxY = std::max(maxY, letter.PuffY);
  }
  mBoxLeft = minX;
  mBoxTop = minY;
  // The maxima are top-left corners, so the puff's size is added to reach the far edges.
  mBoxRight = maxX + puffWidth;
  mBoxBottom = maxY + puffHeight;

  if (!mLivePuffs) PreRenderPuffs();
}

TextBanner::~TextBanner() = default;

void TextBanner::PreRenderPuffs() {
  auto picture = std::make_unique<DDImage>();
  // Without a puff image or a picture of that size, mPuffPicture stays null and DrawPuffs draws no
  // puffs.
  const bool made =
      mPuff != nullptr && picture->SetPixelSize(mBoxRight - mBoxLeft, mBoxBottom - mBoxTop);
  std::unique_ptr<Graphics> painter;
  if (made) {
    picture->FixAlphaKind(true, true);
    painter = picture->OpenPainter();
  }
  for (int j = 0; j < LetterCount(); ++j) {
    // One alpha for every letter, also those without a puff and without a picture, so the
    // generator's sequence stays the same whatever is drawn.
    const int alpha = Rand() % 96 + 160;
    if (painter == nullptr || !HasPuff(j)) continue;
    painter->TintImagesWithPen(true);
    painter->UsePenColor(Color(255, 255, 255, alpha));
    painter->BlitAt(mPuff, mLetters[j].PuffX - mBoxLeft, mLetters[j].PuffY - mBoxTop);
    painter->TintImagesWithPen(false);
  }
  // The painter is closed before the picture is handed over for drawing.
  painter.reset();
  if (made) mPuffPicture = std::move(picture);
}

// Acts only while flying in or standing, so a repeated call does not restart the flight out.
void TextBanner::StartFade() {
  if (mState == BannerState::FlyingIn) {
    // Letters still arriving fly back from where they are.
    mState = BannerState::FlyingOut;
    for (Letter& letter : mLetters) letter.PuffStep = FadeStep();
  } else if (mState == BannerState::Standing) {
    mState = BannerState::FlyingOut;
    for (int i = 0; i < LetterCount(); ++i) {
      // Above 1 a letter waits in place, so they leave in reading order: letter 0 at once, letter
      // 4 from 1.1.
      mLetters[i].Progress = 1 + kLetterStagger * static_cast<float>(i);
      mLetters[i].PuffStep = FadeStep();
    }
  }
}

void TextBanner::UpdateLivePuffs() {
  for (Letter& letter : mLetters) {
    if (mState == BannerState::FlyingOut) {
      if (letter.PuffAlpha > 0) letter.PuffAlpha = std::max(0, letter.PuffAlpha + letter.PuffStep);
      continue;
    }
    // The exact comparison works because Update sets Progress to 1 itself on arrival.
    if (letter.Progress != 1) continue;
    // A new puff goes from 0 to 1, which is under the floor, so its first step lifts it straight
    // to 64. From there it swings between 64 and 255, drawing a new speed of 1 to 3 at each end.
    letter.PuffAlpha += letter.PuffStep;
    if (letter.PuffAlpha > 255) {
      letter.PuffAlpha = 255;
      letter.PuffStep = -(Rand() % 3) - 1;
    } else if (letter.PuffAlpha < kLivePuffFloor) {
      letter.PuffAlpha = kLivePuffFloor;
      letter.PuffStep = Rand() % 3 + 1;
    }
  }
}

void TextBanner::UpdatePuffPicture() {
  Letter& first = mLetters.front();
  if (mState == BannerState::FlyingOut) {
    // The picture fades by a fixed 2, not by the step StartFade drew: from 255 it takes 128
    // updates.
    if (first.PuffAlpha > 0) first.PuffAlpha = std::max(0, first.PuffAlpha - 2);
    return;
  }
  if (first.Progress != 1) return;
  first.PuffAlpha += first.PuffStep;
  // The floor counts only while the alpha falls, so the picture can climb from 0 by 1 per update;
  // after that it swings between 200 and 255.
  if (first.PuffStep > 0 && first.PuffAlpha > 255) {
    first.PuffAlpha = 255;
    first.PuffStep = -1;
  } else if (first.PuffStep < 0 && first.PuffAlpha < kPictureFloor) {
    first.PuffAlpha = kPictureFloor;
    first.PuffStep = 1;
  }
}

void TextBanner::Update(float factor) {
  if (mState == BannerState::Inactive) return;
  if (mLivePuffs) {
    UpdateLivePuffs();
  } else {
    UpdatePuffPicture();
  }

  if (mState == BannerState::FlyingIn) {
    bool arriving = false;
    for (Letter& letter : mLetters) {
      if (letter.Progress >= 1) continue;
      arriving = true;
      letter.Progress += factor;
      if (letter.Progress >= 1) {
        letter.Progress = 1;
        letter.PuffAlpha = 0;
        letter.PuffStep = 1;
      }
    }
    // One update after the last arrival.
    if (!arriving) mState = BannerState::Standing;
  } else if (mState == BannerState::FlyingOut) {
    bool leaving = false;
    for (Letter& letter : mLetters) {
      if (letter.Progress <= 0) continue;
      leaving = true;
      // Letters leave twice as fast as they came: with a factor of 0.005, letter 4 waits about 10
      // updates at 1.1 and then flies for about 100.
      letter.Progress = std::max(0.0f, letter.Progress - 2 * factor);
    }
    if (!leaving) mState = BannerState::Gone;
  }
}

void TextBanner::DrawPuffs(Graphics& g) const {
  if (mState == BannerState::Inactive || mState == BannerState::Gone) return;
  g.TintImagesWithPen(true);
  if (mLivePuffs) {
    if (mPuff != nullptr) {
      for (int i = 0; i < LetterCount(); ++i) {
        if (!HasPuff(i)) continue;
        const Letter& letter = mLetters[i];
        g.UsePenColor(Color(mPuffColor.r, mPuffColor.g, mPuffColor.b, letter.PuffAlpha));
        g.BlitAt(mPuff, letter.PuffX,
                 static_cast<int>(static_cast<float>(letter.PuffY) + mYOffset));
      }
    }
  } else if (mPuffPicture != nullptr) {
    g.UsePenColor(Color(mPuffColor.r, mPuffColor.g, mPuffColor.b, mLetters.front().PuffAlpha));
    g.BlitAt(mPuffPicture.get(), mBoxLeft,
             static_cast<int>(static_cast<float>(mBoxTop) + mYOffset));
  }
  g.TintImagesWithPen(false);
  g.UsePenColor(Color::White());
}

void TextBanner::DrawLetters(Graphics& g) const {
  if (mState == BannerState::Inactive || mState == BannerState::Gone) return;
  g.UseFont(mFont);
  for (const Letter& letter : mLetters) {
    if (letter.Progress <= 0) continue;
    float x = 0, y = 0;
    letter.Path.PointAt(x, y, letter.Progress);
    // A letter fades in as it flies in and out as it flies back.
    const int alpha = letter.Progress > 1 ? 255 : static_cast<int>(letter.Progress * 255);
    g.UsePenColor(Color(mTextColor.r, mTextColor.g, mTextColor.b, alpha));
    g.PrintText(std::string_view(&letter.Character, 1), static_cast<int>(x),
                static_cast<int>(y + mYOffset));
  }
  g.UsePenColor(Color::White());
}

}  // namespace Moss
