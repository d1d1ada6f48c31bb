#pragma once
#include <cstdint>
#include <string_view>

#include "app/players/SavedLevel.h"

namespace Moss {

// A player name or hiscore name: at most 63 characters and the terminating zero.
constexpr int kNameBytes = 64;

// Copies text into a fixed name field, cut at 63 characters (or at a zero inside the text).
void CopyNameText(char (&target)[kNameBytes], std::string_view text);
// The text of a name field, never reading past its 64 bytes.
std::string_view NameText(const char (&name)[kNameBytes]);

// The limits of a game in progress.
constexpr int kMaxLives = 99;
constexpr int64_t kMaxScore = 9999999;
constexpr int kMaxCoins = 99;
constexpr int kCoinsPerLife = 100;
constexpr int kMaxKeyPieces = 5;
constexpr int kChargesForFullKey = 15;  // the chain ball's uses once all key pieces are found
constexpr int kMaxScrollParts = 8;
constexpr int kBonusLevels = 8;
constexpr int kDifficulties = 3;  // 0 Easy, 1 Normal, 2 Hard
constexpr int kHintCount = 10;
constexpr int kScrollGaugePieces = 8;
// The longest each scroll-gauge piece can burn in to; the panel's picture is no wider.
constexpr int kScrollGaugeWidths[kScrollGaugePieces] = {48, 48, 46, 83, 79, 79, 55, 33};
// Continues ease the balls down to this factor and no further.
constexpr float kMinBallSpeedFactor = 0.9f;
constexpr float kContinueSpeedEasing = 0.025f;
constexpr int kProfileIdRange = 100000;

// One player's record and current game. A slot with an empty name is free.
struct Profile {
  int32_t Id = 0;
  int32_t Reserved[5] = {};  // unused, but kept in the save file
  int32_t Lives = 3;
  int64_t Score = 0;
  int32_t Coins = 0;
  int32_t Level = 0;  // 0-based
  int32_t Difficulty = 1;
  int32_t BonusLevelCounter = 0;  // which of the eight bonus levels comes next
  int32_t KeyPieces = 0;
  int32_t ScrollParts = 0;
  int32_t ChainCharges = 0;
  uint8_t BonusLevel = 0;  // the level to be played is the bonus level
  int32_t ScrollGauge[kScrollGaugePieces] = {};
  char Name[kNameBytes] = {};
  float BallSpeedFactor = 1.0f;
  uint8_t HintShown[kHintCount] = {};
  Moss::SavedLevel SavedLevel;

  // A fresh profile as the game makes one: the game's generator is reseeded from the given clock
  // reading and the id is the next draw. Reseeding here is part of the game's random sequence.
  static Profile Fresh(uint32_t clockMs);
};

}  // namespace Moss
