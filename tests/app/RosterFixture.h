#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/players/PlayerRoster.h"
#include "tests/TestPaths.h"

namespace MossTest {

// A roster as the application builds it, on a fixed clock so fresh profiles draw the same ids.
class RosterTest : public testing::Test {
 protected:
  RosterTest() : roster([this] { return clockMs; }) {
    // A folder of each test's own, also when all tests run in one process.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        ScratchDir() / (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    roster.SetDataFolder(folder.string() + "/");
    roster.CreateProfiles();
    roster.ResetHiscores();
    roster.SetLevelCount(120);
  }

  // Rows 0..9 score 1000, 2000 ... 10000.
  void UseRoundHiscores() {
    auto& rows = roster.Hiscores().Rows();
    for (int i = 0; i < Moss::HiscoreTable::kRows; ++i) rows[i].Score = 1000 * (i + 1);
    roster.UpdateHiscorePosition();
  }

  Moss::Profile& Slot(int slot) { return *roster.GetProfile(slot); }
  void Name(int slot, const char* name) { Moss::CopyNameText(Slot(slot).Name, name); }
  std::string NameOf(int slot) { return std::string(Moss::NameText(Slot(slot).Name)); }

  std::filesystem::path SavePath() const { return roster.DataFolder() + "saved.bin"; }
  std::vector<uint8_t> ReadSaveBytes() const {
    std::ifstream file(SavePath(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
  }

  uint32_t clockMs = 1234;
  Moss::PlayerRoster roster;
};

}  // namespace MossTest
