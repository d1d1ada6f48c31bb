// What a player whose saved games cannot be kept meets in a whole run: the player's file left as
// it was (or kept aside, when damaged), the reason in log.txt, and a warning on the main menu.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/DataFolder.h"
#include "framework/AtomicFile.h"
#include "frontend/GameScreens.h"
#include "frontend/dialogs/SaveNoticeDialog.h"
#include "tests/app/LogLines.h"
#include "tests/app/RunGame.h"

namespace MossTest {
namespace {

namespace fs = std::filesystem;

// Fixture that keeps the data folder free of save files around each case. Its members are public
// because the plant functions reach them through a SaveNoticeTest reference, which protected
// access would not allow from the test's derived class.
class SaveNoticeTest : public LoadingFolderTest {
 public:
  void SetUp() override {
    LoadingFolderTest::SetUp();
    data = Moss::FindDataFolder().Path;
    for (const auto& entry : fs::directory_iterator(data)) {
      // Matches by prefix, so copies set aside, such as saved.bin.bad.1, go as well. For a
      // symbolic link, remove takes away the link and not its target.
      if (entry.path().filename().string().rfind("saved.bin", 0) == 0) fs::remove(entry.path());
    }
  }
  void TearDown() override {
    // Injected faults outlive the game object that met them, so they are lifted here even when a
    // test ends early.
    Moss::ClearFileFaults();
    for (const auto& entry : fs::directory_iterator(data)) {
      if (entry.path().filename().string().rfind("saved.bin", 0) == 0) fs::remove(entry.path());
    }
    // Removed by name, as the prefix above does not match it.
    fs::remove(data + "elsewhere.bin");
    LoadingFolderTest::TearDown();
  }
  // Joined as plain text, so data must end in a separator.
  fs::path SavePath() const { return data + "saved.bin"; }
  // A good file of one player, as an earlier run left it.
  void StorePlayer() {
    Moss::PlayerRoster before;
    before.SetDataFolder(data);
    before.CreateProfiles();
    before.ResetHiscores();
    before.SetLevelCount(3);
    before.SelectPlayer(before.CreatePlayer("Ada"));
    // A failed assertion here leaves only this helper, not the calling test, though the test still
    // counts as failed.
    ASSERT_TRUE(before.WriteSaveFile());
  }
  std::string data;
};

TEST_F(SaveNoticeTest, ThePlayersFileIsLeftAsItWasAndTheyAreTold) {
  struct Case {
    const char* name;
    void (*plant)(SaveNoticeTest& test);
    // Injected once the menu is up, and a save made then, as the end of a level would.
    std::optional<Moss::FileStep> failSaves;
    // The errno the injected step fails with; it is read only when failSaves is set.
    int error;
    Moss::SaveNotice told;
    const char* logged;
  };
  // The first three cases spoil the file before the game starts. The last two start from a good
  // file and fail a later save: "disk full" stores Ada, then makes the write fail with ENOSPC, and
  // must show NoRoom with Ada's file unchanged.
  const Case cases[] = {
      {"damaged", [](SaveNoticeTest& t) { WriteWhole(t.SavePath(), std::string(100, '\xab')); },
       std::nullopt, 0, Moss::SaveNotice::SetAside, "kept as saved.bin.bad.1"},
      {"unreadable",
       [](SaveNoticeTest& t) {
         t.StorePlayer();
         Moss::InjectFileFault(Moss::FileStep::kOpenToRead, "saved.bin", EACCES);
       },
       std::nullopt, 0, Moss::SaveNotice::Unreadable, "Permission denied"},
      {"a planted link",
       [](SaveNoticeTest& t) {
         WriteWhole(t.data + "elsewhere.bin", "someone else's");
         fs::create_symlink(t.data + "elsewhere.bin", t.SavePath());
       },
       std::nullopt, 0, Moss::SaveNotice::Unreadable, "symbolic link"},
      {"disk full", [](SaveNoticeTest& t) { t.StorePlayer(); }, Moss::FileStep::kWrite, ENOSPC,
       Moss::SaveNotice::NoRoom, "No space left on device"},
      {"read-only folder", [](SaveNoticeTest& t) { t.StorePlayer(); },
       Moss::FileStep::kCreateTemporary, EACCES, Moss::SaveNotice::ReadOnly, "Permission denied"},
  };
  for (const Case& c : cases) {
    SetUp();
    c.plant(*this);
    // symlink_status does not follow links, so the planted link is seen as a link and not as the
    // regular file it points to.
    const fs::file_type type = fs::symlink_status(SavePath()).type();
    const std::string before = type == fs::file_type::regular ? ReadWhole(SavePath()) : "";
    SteppedClock clock;
    RunGame game(clock);
    game.UseScreenFactory(std::make_unique<Moss::GameScreens>(game));
    game.closeAfter = 300;
    std::vector<Moss::SaveNotice> shown;
    bool shownBeforeTheMenuStood = false;
    game.afterLoading = [&](int update) {
      if (update == 1) {
        // The planted read fault is lifted before the run goes on, so an unreadable file could be
        // replaced from here; it must still be unchanged at the end.
        Moss::ClearFileFaults();
        if (c.failSaves) {
          Moss::InjectFileFault(*c.failSaves, "saved.bin", c.error);
          game.Players().WriteSaveFile();
        }
      }
      // Null both when no warning is open and when the warning is of another kind.
      auto* dialog =
          dynamic_cast<Moss::SaveNoticeDialog*>(game.FindDialog(Moss::DialogId::Warning));
      if (!dialog) return;
      if (game.GetFadeState() != Moss::kFadeIdle) shownBeforeTheMenuStood = true;
      // Each appearance is recorded and then dismissed, so a notice that came back would add a
      // second entry and fail the comparison with a single one.
      shown.push_back(dialog->Notice());
      dialog->OnButtonClicked(Moss::WarningDialog::kOk);  // the player reads it and goes on
    };
    game.Boot();
    game.Run();
    Moss::ClearFileFaults();

    EXPECT_EQ(shown, std::vector<Moss::SaveNotice>{c.told}) << c.name;
    EXPECT_FALSE(shownBeforeTheMenuStood) << c.name;
    const std::vector<std::string> noted = NotedLines(ReadWhole(folder / "log.txt"));
    bool logged = false;
    for (const std::string& line : noted) logged |= line.find(c.logged) != std::string::npos;
    EXPECT_TRUE(logged) << c.name << ": log.txt holds no line with \"" << c.logged << "\"";
    if (c.told == Moss::SaveNotice::SetAside) {
      // The copy set aside must hold the damaged bytes exactly, here 100 times \xab.
      EXPECT_EQ(ReadWhole(data + "saved.bin.bad.1"), before) << c.name;
    } else {
      // Checking the type as well catches a link that was replaced by a regular file.
      EXPECT_EQ(fs::symlink_status(SavePath()).type(), type) << c.name;
      if (type == fs::file_type::regular) {
        EXPECT_EQ(ReadWhole(SavePath()), before) << c.name;
      }
    }
    if (type == fs::file_type::symlink) {
      // A save written through the link would show up here, in the file it points to.
      EXPECT_EQ(ReadWhole(data + "elsewhere.bin"), "someone else's") << c.name;
    }
    // All cases run in one test body, so each one cleans up for the next.
    TearDown();
  }
}

}  // namespace
}  // namespace MossTest
