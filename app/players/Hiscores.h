#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "app/players/Profile.h"

namespace Moss {

struct HiscoreEntry {
  char Name[kNameBytes] = {};
  int64_t Score = 0;
  int32_t Level = 0;  // counted from 1
  int32_t Difficulty = 0;
};

// The ten best results of all players, in ascending order of score: row 0 the lowest, row 9 the
// best.
class HiscoreTable {
 public:
  static constexpr int kRows = 10;
  // A position above every row.
  static constexpr int kAboveAll = -1;

  // Fills the rows with the built-in results, drawn from the game's generator.
  void ResetHiscores();
  // The row for 0..9, else null.
  const HiscoreEntry* GetHiscoreEntry(int row) const;
  // Inserts the player's result; returns its new row, or -1 when it is below row 0.
  int InsertHiscore(const Profile& player);
  void SetHiscoreName(int row, std::string_view name);
  // The first row the score has not passed yet (an equal score has not passed it), or kAboveAll.
  int PositionOf(int64_t score) const;

  std::array<HiscoreEntry, kRows>& Rows() { return mRows; }
  const std::array<HiscoreEntry, kRows>& Rows() const { return mRows; }

 private:
  std::array<HiscoreEntry, kRows> mRows{};
};

}  // namespace Moss
