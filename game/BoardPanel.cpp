// The panel on the right (score, hiscore place and target, lives, coins, the scroll gauge) and the
// counters that show over time.
#include "game/BoardPanel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "app/players/NumberFormat.h"
#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "game/Board.h"
#include "game/Pulse.h"

namespace Moss {
namespace {

// A gauge bar shows only once it has burnt past its bed's rim.
constexpr int kGaugeMinimum[7] = {6, 4, 3, 2, 2, 0, 0};

// A font that failed to load is skipped here, so DrawHud can print its labels and numbers without
// testing each font itself.
void Print(Graphics& g, const Font* font, const std::string& text, int x, int y) {
  if (font == nullptr) return;
  g.UseFont(font);
  g.PrintText(text, x, y);
}

// Pads with a leading zero but never cuts: 7 gives "07" and 123 gives "123". The 16 bytes hold any
// int with its sign.
std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", value);
  return text;
}

// One counter's roll toward its target on 32 bits: up in strides every 6 updates, down in strides
// every update once its countdown has run out.
template <typename Shown>
void RollToward(Shown& shown, int& countdown, int64_t target) {
  // The subtraction is unsigned so that it wraps instead of overflowing, and the cast back gives a
  // signed distance. Its sign picks the direction. At zero neither branch runs and the countdown
  // keeps its value.
  const int32_t d =
      static_cast<int32_t>(static_cast<uint32_t>(target) - static_cast<uint32_t>(shown));
  if (d > 0) {
    // A countdown of 0 lets the first stride through at once. It is then set to 6, so the next
    // five calls return here and the sixth moves.
    if (--countdown > 0) return;
    countdown = 6;
    shown += 1;
    // r is the distance still open after the strides taken so far, so larger strides join in only
    // while the target is far. A distance of 250 moves by 1, 10 and 100, 111 in all. From 21 down
    // the counter moves by ones.
    int32_t r = d - 1;
    if (r > 20) shown += 10, r -= 10;
    if (r > 200) shown += 100, r -= 100;
    if (r > 2000) shown += 1000, r -= 1000;
    if (r > 20000) shown += 10000, r -= 10000;
    if (r > 200000) shown += 100000;
    if (shown > target) shown = static_cast<Shown>(target);
  } else if (d < 0) {
    // The countdown is not set again on the way down. One left over from an upward roll runs out
    // first, then every call moves.
    if (--countdown > 0) return;
    shown -= 1;
    int32_t r = d + 1;
    if (r < -20) shown -= 10, r += 10;
    if (r < -200) shown -= 100, r += 100;
    if (r < -2000) shown -= 1000, r += 1000;
    if (r < -20000) shown -= 10000, r += 10000;
    if (r < -200000) shown -= 100000;
    if (shown < target) shown = static_cast<Shown>(target);
  }
}

}  // namespace

// Clearing the countdown lets the next rise start on the very next RollCounters call, not up to
// six updates later.
void BoardPanel::JumpScoreTo(int64_t score) {
  mShownScore = score;
  mScoreRollCountdown = 0;
}

void BoardPanel::JumpHiscoreTargetTo(int target) {
  mShownHiscoreTarget = target;
  mHiscoreRollCountdown = 0;
}

// Both targets are read from the roster on each call, so a target that changes in mid-roll is
// simply followed from the number now shown.
void BoardPanel::RollCounters() {
  RollToward(mShownScore, mScoreRollCountdown, mBoard.App().Players().GetScore());
  RollToward(mShownHiscoreTarget, mHiscoreRollCountdown,
             static_cast<int32_t>(mBoard.App().Players().GetHiscoreTarget()));

  if (mScoreFlash > 0) {
    mScoreFlash -= 4;
    if (mScoreFlash <= 0) {
      // Each flash starts 32 below the last: 255, 223, 191 and so on to 31. The next peak would be
      // -1, which sets both fields to 0 and ends the series. At 4 per update the first flash lasts
      // 64 updates and the last 8.
      mScoreFlashPeak -= 32;
      if (mScoreFlashPeak > 0) {
        mScoreFlash = mScoreFlashPeak;
      } else {
        mScoreFlash = mScoreFlashPeak = 0;
      }
    }
  }
}

void BoardPanel::ShowClickHint() {
  mClickHintAlpha = 0;
  mClickHintShown = 1;
  mClickHintPulse = 0;
  mClickHintStep = 2;
}

void BoardPanel::UpdateClickHint() {
  // After the click the hint fades by 16 per update, so full strength is gone in 16 updates.
  // Before it, the hint gains 1 per update, and only while the sub banner shows; otherwise it
  // holds its strength.
  if (mBoard.App().BoardClicked()) {
    if (mClickHintAlpha > 0) mClickHintAlpha = std::max(0, mClickHintAlpha - 16);
    return;
  }
  if (!mBoard.SubBannerShowing()) return;
  mClickHintAlpha = std::min(255, mClickHintAlpha + 1);
  Pulse(mClickHintPulse, mClickHintStep, 0, 255);
}

void BoardPanel::UpdateModeGlow() {
  mModeGlow += mModeGlowStep;
  // The test on the step's sign matters: a glow restarted at 1 is below 32 but rising, and must
  // climb through rather than jump to 32.
  if (mModeGlow >= 256) {
    mModeGlow = 255;
    mModeGlowStep = -8;
  } else if (mModeGlow < 32 && mModeGlowStep < 0) {
    mModeGlow = 32;
    mModeGlowStep = 8;
  }
}

void BoardPanel::RestartModeGlow() {
  mModeGlow = 1;
  mModeGlowStep = 8;
}

void BoardPanel::DrawHud(Graphics& g) const {
  const BoardImageSet& boardImages = mBoard.Assets().BoardImages;
  const GameFonts& fonts = mBoard.Assets().Fonts;
  const PlayerRoster& players = mBoard.App().Players();
  g.UsePenColor(Color::White());
  Print(g, fonts.LabelFont, "SCORE", 708, 55);
  char place[32];
  // The roster's place counts upward toward the best, so place 10 prints as #1 and place 1 as #10.
  std::snprintf(place, sizeof place, "HISCORE #%d", 11 - players.GetHiscorePlace());
  Print(g, fonts.LabelFont, place, 686, 126);
  // The same text is printed again on top in additive grey, so a stronger flash brightens it more.
  // Blend mode, tinting and pen are put back because the numbers below use the same Graphics.
  if (mScoreFlash > 0) {
    const int v = std::min(mScoreFlash, 255);
    g.UseBlendMode(kBlendAdditive);
    g.TintImagesWithPen(true);
    g.UsePenColor(Color(v, v, v));
    Print(g, fonts.LabelFont, place, 686, 126);
    g.TintImagesWithPen(false);
    g.UseBlendMode(kBlendNormal);
    g.UsePenColor(Color::White());
  }
  Print(g, fonts.ScoreFont, FormatSevenDigits(static_cast<int>(mShownScore), ','), 682, 81);
  Print(g, fonts.ScoreFont, FormatSevenDigits(mShownHiscoreTarget, ','), 682, 152);
  Print(g, fonts.ScoreFont, TwoDigits(players.GetLives()), 734, 234);
  const int coins = players.GetCoins();
  Print(g, fonts.ScoreFont, TwoDigits(coins), 734, 262);
  if (coins > 0 && boardImages.GoldenWing != nullptr) {
    // The wing fills from the bottom, its lower edge fixed at y 273. With 50 coins h is 30, so
    // rows 30 to 59 of the picture are drawn from y 243.
    const int h = coins * 60 / 100;
    g.BlitPartAt(boardImages.GoldenWing, 755, 273 - h, Rect(0, 60 - h, 31, h));
  }
  mBoard.Chain().DrawPanel(g);
}

// This must gather whatever the two draw methods depend on. A value drawn there but left out here
// could change without the comparison noticing. Pictures are compared by address, not content.
BoardPanel::Look BoardPanel::Shown() const {
  const BoardImageSet& boardImages = mBoard.Assets().BoardImages;
  const GameFonts& fonts = mBoard.Assets().Fonts;
  const PlayerRoster& players = mBoard.App().Players();
  Look look;
  look.HiscorePlace = players.GetHiscorePlace();
  look.ScoreFlash = std::clamp(mScoreFlash, 0, 255);
  look.Score = static_cast<int>(mShownScore);
  look.HiscoreTarget = mShownHiscoreTarget;
  look.Lives = players.GetLives();
  look.Coins = players.GetCoins();
  const int32_t* gauge = players.CurrentProfile().ScrollGauge;
  std::copy(gauge, gauge + kScrollGaugePieces, look.Gauge.begin());
  look.Chain = mBoard.Chain().PanelShown();
  look.Pictures = {fonts.LabelFont,
                   fonts.ScoreFont,
                   boardImages.GoldenWing,
                   boardImages.Scroll,
                   boardImages.ScrollBackground,
                   boardImages.StrongBall};
  // The key pieces follow the six pictures listed above. The array holds 11, so there is room for
  // five, and std::copy does not check that bound.
  std::copy(std::begin(boardImages.KeyPieces), std::end(boardImages.KeyPieces),
            look.Pictures.begin() + 6);
  return look;
}

void BoardPanel::DrawScrollGauge(Graphics& g) const {
  const BoardImageSet& boardImages = mBoard.Assets().BoardImages;
  const Image* bar = boardImages.Scroll;
  if (boardImages.ScrollBackground != nullptr) g.BlitAt(boardImages.ScrollBackground, 688, 446);
  if (bar == nullptr) return;
  const int* gauge = mBoard.App().Players().CurrentProfile().ScrollGauge;
  for (int i = 0; i < 7; ++i) {
    // The gauge value is the bar's width in pixels. Source and target rows step by 12 together, so
    // each bar lands on its own bed.
    if (gauge[i] > kGaugeMinimum[i])
      g.BlitPartAt(bar, 688, 446 + 12 * i, Rect(0, 12 * i, gauge[i], 12));
  }
  // The eighth piece burns downward.
  if (gauge[7] > 0) g.BlitPartAt(bar, 737, 446, Rect(49, 0, 34, gauge[7]));
}

void BoardPanel::DrawClickHint(Graphics& g) const {
  const GameFonts& fonts = mBoard.Assets().Fonts;
  if (mClickHintAlpha <= 0 || fonts.LabelFont == nullptr) return;
  g.TintImagesWithPen(true);
  g.UsePenColor(Color(255, 255, 255, std::min(mClickHintAlpha, 255)));
  g.UseFont(fonts.LabelFont);
  g.PrintAligned("Click mouse button to start...", 336, 480, -1, 0);
  g.TintImagesWithPen(false);
  g.UsePenColor(Color::White());
}

}  // namespace Moss
