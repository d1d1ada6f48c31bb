/*
 * Keeps the rows in ascending order of score, with the best result in the last row. Inserting and
 * looking up a position both scan from row 0 and rely on that order.
 */
#include "app/players/Hiscores.h"

#include "framework/Random.h"

namespace Moss {

namespace {
constexpr int kDefaultBand = 40000;  // each default row lies within its own band of points
constexpr int kDefaultLevelStep = 12;
}  // namespace

void HiscoreTable::ResetHiscores() {
  for (int i = 0; i < kRows; ++i) {
    HiscoreEntry& row = mRows[i];
    CopyNameText(row.Name, "Zantik");
    // Row 2 starts from 80000 points and gets level 25.
    row.Score = static_cast<int64_t>(kDefaultBand) * i + Rand() % kDefaultBand;
    row.Level = 1 + kDefaultLevelStep * i;
    row.Difficulty = Rand() % kDifficulties;  // drawn after the score
  }
}

const HiscoreEntry* HiscoreTable::GetHiscoreEntry(int row) const {
  if (row < 0 || row >= kRows) return nullptr;
  return &mRows[row];
}

int HiscoreTable::InsertHiscore(const Profile& player) {
  // A result equal to existing ones goes above all of them.
  int count = 0;
  while (count < kRows && mRows[count].Score <= player.Score) ++count;
  // Zero means that even the lowest row beats the result, so the table stays as it is.
  if (count == 0) return -1;
  const int newRow = count - 1;
  // Row 0 drops out and the rows below the new one move down: with 10, 20, 30 and a result of 20,
  // the count is 2 and the table becomes 20, 20, 30 with the new result in row 1.
  for (int k = 0; k < newRow; ++k) mRows[k] = mRows[k + 1];
  HiscoreEntry& row = mRows[newRow];
  CopyNameText(row.Name, NameText(player.Name));
  row.Score = player.Score;
  row.Level = player.Level + 1;
  row.Difficulty = player.Difficulty;
  return newRow;
}

void HiscoreTable::SetHiscoreName(int row, std::string_view name) {
  if (row < 0 || row >= kRows) return;
  CopyNameText(mRows[row].Name, name);
}

int HiscoreTable::PositionOf(int64_t score) const {
  for (int row = 0; row < kRows; ++row) {
    if (mRows[row].Score >= score) return row;
  }
  return kAboveAll;
}

}  // namespace Moss
