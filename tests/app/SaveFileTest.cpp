/*
 * Checks the save file from both sides: the exact bytes a roster writes, and what a roster makes
 * of bytes that are missing, damaged, out of range, unreadable or planted by someone else. Most
 * tests fill slot 2, write a good file, change it at a known offset or put something else in its
 * place, and then read it with a second roster on the same folder. The outcome is judged by the
 * profiles, the bytes on disk, the copies kept aside, the captured log lines and the notice
 * waiting for the player. Log sink and injected file faults are shared by the whole process, so
 * small scope objects reset them. A roster that could not read or move aside an existing file must
 * refuse to save for the rest of its run, and several tests depend on that order of read, then
 * write.
 */
#include "app/players/SaveFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/AtomicFile.h"
#include "framework/KeptCopies.h"
#include "framework/Log.h"
#include "tests/app/RosterFixture.h"

namespace MossTest {
namespace {

namespace fs = std::filesystem;

// The profiles follow the four-byte index of the current player and ten hiscore rows of 80 bytes:
// 4 + 10 * 80 = 804.
constexpr size_t kProfiles = 804;
// Size of one profile with its saved level, without padding. Eight of them after the first 804
// bytes make the whole file: 804 + 8 * 9107 = 73660.
constexpr size_t kRecord = 9107;
size_t ProfileAt(int slot) { return kProfiles + kRecord * slot; }
size_t HiscoreAt(int row) { return 4 + 80 * row; }

// Reads the lowest byte first, whatever the byte order of the machine. The top byte is made
// unsigned before its shift, because as an int a value of 128 or more would be shifted into the
// sign bit.
int32_t I32At(const std::vector<uint8_t>& bytes, size_t offset) {
  return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                              static_cast<uint32_t>(bytes[offset + 3]) << 24);
}
// The low half goes through uint32_t first. Widened as a signed number, a low half of 0x80000000
// would fill the upper 32 bits with ones and spoil the high half.
int64_t I64At(const std::vector<uint8_t>& bytes, size_t offset) {
  return static_cast<int64_t>(static_cast<uint32_t>(I32At(bytes, offset)) |
                              static_cast<uint64_t>(static_cast<uint32_t>(I32At(bytes, offset + 4)))
                                  << 32);
}
// The bits are copied with memcpy since a float may not be read through a pointer to another type,
// and the packed record also puts fields at odd addresses.
float F32At(const std::vector<uint8_t>& bytes, size_t offset) {
  const uint32_t bits = static_cast<uint32_t>(I32At(bytes, offset));
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}
// Writes the lowest byte first, the reverse of I32At; -1 becomes four bytes of 0xff. The vector
// must already reach to offset + 3, as nothing here makes it grow.
void PutI32(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}
void PutF32(std::vector<uint8_t>& bytes, size_t offset, float value) {
  int32_t bits;
  std::memcpy(&bits, &value, 4);
  PutI32(bytes, offset, bits);
}

// Collects the log lines of one test.
class LogCapture {
 public:
  // The sink holds a pointer to this object, so a capture must stay where it was built. Each line
  // is copied into a string, because the view need not outlive the call.
  LogCapture() {
    Moss::SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  // Runs before the lines are destroyed, so no sink is left pointing at them. It sets no sink at
  // all, not the one before, so captures must not be nested.
  ~LogCapture() { Moss::SetLogSink(nullptr); }
  std::vector<std::string> lines;
};

// Adds raw access to the files beside the roster's own. WriteRaw and ReadRaw go around the save
// code, so tests can plant any bytes and see exactly what lies on disk.
class SaveFileTest : public RosterTest {
 protected:
  // A game in progress in slot 2 with a value in every field, so each offset is seen.
  void FillSlotTwo() {
    // The values differ from one another and from a fresh profile's wherever they can, so two
    // swapped fields show up. Selecting the slot makes the index at the start of the file 2.
    Name(2, "Ada Lovelace");
    roster.SelectPlayer(2);
    Moss::Profile& p = Slot(2);
    p.Id = 4242;
    for (int i = 0; i < 5; ++i) p.Reserved[i] = 100 + i;
    p.Difficulty = 2;
    p.Lives = 7;
    p.Score = 1234567;
    p.Coins = 55;
    p.Level = 63;
    p.BonusLevelCounter = 6;
    p.KeyPieces = 4;
    p.ScrollParts = 3;
    p.ChainCharges = 9;
    // Must lie between 0.9 and 1.0, the range a reader accepts; a factor outside it would be
    // repaired and the filled file would no longer count as sound.
    p.BallSpeedFactor = 0.925f;
    p.BonusLevel = 1;
    for (int i = 0; i < 8; ++i) p.ScrollGauge[i] = i + 1;
    p.HintShown[0] = 1;
    p.HintShown[9] = 1;
    Moss::SavedLevel& s = p.SavedLevel;
    s.BreakableLeft = 17;
    s.HoldersLeft = 5;
    s.Bricks[0].HitPoints = 3;
    s.Bricks[1].X = 120.5f;
    // The last brick, the last holder and the last hint are set on purpose: a wrong array length
    // in the file would move them or leave them out.
    s.Bricks[199].PendingSignal = 16;
    s.Bricks[5].Segment = 7;
    s.Holders[31] = 1;
    s.Witches[3] = 1;
    // Both lists are filled with -1 before single entries are set, so the entries between have a
    // known value that the offset test can read back.
    for (auto& fairy : s.Fairies) fairy = {-1, 0};
    s.Fairies[0] = {150, 9};
    for (auto& flier : s.PileFliers) flier = {-1, 0};
    s.PileFliers[2] = {-2, 0};
  }

  std::vector<uint8_t> WrittenBytes() {
    // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void. After
    // a failed save the bytes returned are those of whatever file is there.
    EXPECT_TRUE(roster.WriteSaveFile());
    return ReadSaveBytes();
  }
  void WriteRaw(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on return. Anything the file held before is cut off.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> ReadRaw(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
  }
  // The first copy kept aside of a damaged file.
  fs::path BadPath() const { return roster.DataFolder() + "saved.bin.bad.1"; }
  // A roster of the same folder, as the next start of the game makes it.
  std::unique_ptr<Moss::PlayerRoster> NextStart() {
    // Takes the same steps as the fixture but leaves reading the save file to the caller, which
    // lets a test plant a file or start a log capture first.
    auto next = std::make_unique<Moss::PlayerRoster>([] { return 7u; });
    next->SetDataFolder(roster.DataFolder());
    next->CreateProfiles();
    next->ResetHiscores();
    next->SetLevelCount(120);
    return next;
  }
};

// Clears the file faults a test injected, however it ends.
struct FaultScope {
  // Faults apply to the whole process, so one left behind would fail the saves of later tests. The
  // destructor also runs when an ASSERT leaves the test early.
  FaultScope(Moss::FileStep step, const char* fileName, int error) {
    Moss::InjectFileFault(step, fileName, error);
  }
  ~FaultScope() { Moss::ClearFileFaults(); }
};

TEST_F(SaveFileTest, EveryFieldLiesAtItsOffset) {
  FillSlotTwo();
  const std::vector<uint8_t> bytes = WrittenBytes();
  ASSERT_EQ(bytes.size(), 73660u);
  EXPECT_EQ(I32At(bytes, 0), 2);

  for (int row = 0; row < 10; ++row) {
    const size_t at = HiscoreAt(row);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[at])), "Zantik");
    EXPECT_EQ(I64At(bytes, at + 64), roster.GetHiscoreEntry(row)->Score);
    // The default table reaches level 1 in row 0 and level 109 in row 9, in steps of 12.
    EXPECT_EQ(I32At(bytes, at + 72), 1 + 12 * row);
    EXPECT_EQ(I32At(bytes, at + 76), roster.GetHiscoreEntry(row)->Difficulty);
  }
  // Slots 1 and 3 lie next to the filled slot 2, so a record of the wrong size would spill into
  // them.
  for (int slot : {0, 1, 3, 7}) {  // fresh profiles
    const size_t at = ProfileAt(slot);
    EXPECT_EQ(I32At(bytes, at + 24), 1);
    EXPECT_EQ(I32At(bytes, at + 28), 3);
    EXPECT_EQ(F32At(bytes, at + 64), 1.0f);
    EXPECT_EQ(bytes[at + 101], 0);
    // A breakable count of -1 stands for no saved level in a fresh profile.
    EXPECT_EQ(I32At(bytes, at + 175), -1) << slot;
  }

  const size_t at = ProfileAt(2);
  EXPECT_EQ(I32At(bytes, at + 0), 4242);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(I32At(bytes, at + 4 + 4 * i), 100 + i);
  EXPECT_EQ(I32At(bytes, at + 24), 2);
  EXPECT_EQ(I32At(bytes, at + 28), 7);
  EXPECT_EQ(I64At(bytes, at + 32), 1234567);
  EXPECT_EQ(I32At(bytes, at + 40), 55);
  EXPECT_EQ(I32At(bytes, at + 44), 63);
  EXPECT_EQ(I32At(bytes, at + 48), 6);
  EXPECT_EQ(I32At(bytes, at + 52), 4);
  EXPECT_EQ(I32At(bytes, at + 56), 3);
  EXPECT_EQ(I32At(bytes, at + 60), 9);
  EXPECT_EQ(F32At(bytes, at + 64), 0.925f);
  // The bonus flag takes a single byte, so everything after it is unaligned: the gauge starts at
  // 69, the name at 69 + 8 * 4 = 101 and the hints at 101 + 64 = 165.
  EXPECT_EQ(bytes[at + 68], 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(I32At(bytes, at + 69 + 4 * i), i + 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[at + 101])), "Ada Lovelace");
  EXPECT_EQ(bytes[at + 165], 1);
  EXPECT_EQ(bytes[at + 166], 0);
  EXPECT_EQ(bytes[at + 174], 1);
  // The saved level: holders left follows the 200 bricks in the file.
  EXPECT_EQ(I32At(bytes, at + 175), 17);
  EXPECT_EQ(I32At(bytes, at + 179), 3);
  // A brick takes 44 bytes, so this is the X of brick 1, four bytes into it. The 200 bricks end at
  // 179 + 200 * 44 = 8979, where the holder count follows.
  EXPECT_EQ(F32At(bytes, at + 179 + 44 + 4), 120.5f);
  EXPECT_EQ(I32At(bytes, at + 179 + 44 * 5 + 12), 7);
  EXPECT_EQ(I32At(bytes, at + 179 + 44 * 199 + 40), 16);
  EXPECT_EQ(I32At(bytes, at + 8979), 5);
  // From here the offsets add up as 8983 + 32 holders = 9015, + 4 witches = 9019, + 8 fairies of 8
  // bytes = 9083, + 3 fliers of 8 bytes = 9107.
  EXPECT_EQ(bytes[at + 8983 + 31], 1);
  EXPECT_EQ(bytes[at + 9015 + 3], 1);
  EXPECT_EQ(I32At(bytes, at + 9019), 150);
  EXPECT_EQ(I32At(bytes, at + 9023), 9);
  EXPECT_EQ(I32At(bytes, at + 9027), -1);
  EXPECT_EQ(I32At(bytes, at + 9083 + 16), -2);
  EXPECT_EQ(at + 9107, ProfileAt(3));
}

TEST_F(SaveFileTest, ReadingAndWritingAgainGivesTheSameBytesButForASpentKey) {
  FillSlotTwo();
  Name(5, "Spent");
  // A full key of five pieces with no charges left is spent. Reading turns it into zero pieces,
  // and the empty log shows that this does not count as a repair.
  Slot(5).KeyPieces = 5;
  Slot(5).ChainCharges = 0;
  const std::vector<uint8_t> first = WrittenBytes();

  // No default profiles are made first, so the values checked below come from the file.
  Moss::PlayerRoster reread([] { return 99u; });
  reread.SetDataFolder(roster.DataFolder());
  LogCapture log;
  ASSERT_TRUE(reread.ReadSaveFile());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(reread.CurrentPlayer(), 2);
  EXPECT_EQ(reread.GetScore(), 1234567);
  EXPECT_EQ(reread.GetProfile(5)->KeyPieces, 0);
  ASSERT_TRUE(reread.WriteSaveFile());
  std::vector<uint8_t> second = ReadSaveBytes();

  ASSERT_EQ(second.size(), first.size());
  EXPECT_EQ(I32At(second, ProfileAt(5) + 52), 0);
  // Puts the one expected difference back, so the whole files can be compared and any other
  // changed byte fails the test.
  PutI32(second, ProfileAt(5) + 52, 5);
  EXPECT_EQ(second, first);
  EXPECT_FALSE(fs::exists(BadPath()));
}

// Names are kept in the save file as the game holds them, one byte a letter in Latin-1.
TEST_F(SaveFileTest, ANameWithLettersBeyondAsciiIsStoredByteForByteAndReadBackTheSame) {
  // A hex escape takes in every hex digit that follows it, so a letter from a to f must not come
  // straight after one in this literal.
  const char* const name = "J\xf6rg \xc5sa \xdf\xff";
  Name(4, name);
  const std::vector<uint8_t> bytes = WrittenBytes();
  // One byte more than the name, so the terminating zero is compared too.
  const std::string stored(reinterpret_cast<const char*>(bytes.data() + ProfileAt(4) + 101),
                           std::strlen(name) + 1);
  EXPECT_EQ(stored, std::string(name, std::strlen(name) + 1));

  Moss::PlayerRoster reread([] { return 99u; });
  reread.SetDataFolder(roster.DataFolder());
  ASSERT_TRUE(reread.ReadSaveFile());
  EXPECT_STREQ(reread.GetProfile(4)->Name, name);
}

TEST_F(SaveFileTest, AMissingFileKeepsTheDefaultsQuietly) {
  LogCapture log;
  // False also means that there was nothing to read. Only the empty log and the absence of a kept
  // copy tell this first start from a damaged file.
  EXPECT_FALSE(roster.ReadSaveFile());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(fs::exists(BadPath()));
}

// Files that cannot be trusted at all: the defaults stay and the file is moved aside whole.
TEST_F(SaveFileTest, DamagedFilesLeaveTheDefaultsAndAreKeptAside) {
  FillSlotTwo();
  const std::vector<uint8_t> good = WrittenBytes();
  struct Case {
    const char* name;
    // Changes a fresh copy of the good file in place. The lambdas capture nothing, which is what
    // lets them convert to a plain function pointer.
    void (*damage)(std::vector<uint8_t>&);
  };
  const Case cases[] = {
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
      {"short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
      {"long", [](std::vector<uint8_t>& b) { b.push_back(0); }},
      {"much longer", [](std::vector<uint8_t>& b) { b.resize(b.size() * 2); }},
      {"index 9", [](std::vector<uint8_t>& b) { PutI32(b, 0, 9); }},
      {"index -1", [](std::vector<uint8_t>& b) { PutI32(b, 0, -1); }},
      {"unterminated player name",
       [](std::vector<uint8_t>& b) { std::memset(&b[ProfileAt(4) + 101], 'a', 64); }},
      {"unterminated hiscore name",
       [](std::vector<uint8_t>& b) { std::memset(&b[HiscoreAt(7)], 'z', 64); }},
      {"NaN factor",
       [](std::vector<uint8_t>& b) {
         // A factor that is not a finite number condemns the whole file, while a finite one out of
         // range, such as 0.5, is only brought back to 0.9 in the next test.
         PutF32(b, ProfileAt(2) + 64, std::numeric_limits<float>::quiet_NaN());
       }},
      {"infinite factor",
       [](std::vector<uint8_t>& b) {
         PutF32(b, ProfileAt(6) + 64, std::numeric_limits<float>::infinity());
       }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> damaged = good;
    c.damage(damaged);
    WriteRaw(SavePath(), damaged);
    // Without this the copy of the case before would still hold number 1, and BadPath would show
    // the wrong damage.
    fs::remove(BadPath());

    Moss::PlayerRoster fresh([] { return 7u; });
    fresh.SetDataFolder(roster.DataFolder());
    fresh.CreateProfiles();
    fresh.ResetHiscores();
    LogCapture log;
    EXPECT_FALSE(fresh.ReadSaveFile()) << c.name;
    EXPECT_EQ(log.lines.size(), 1u) << c.name;
    // The good file names player 2 and holds a name in slot 2, so player 0 and empty names prove
    // that nothing of a damaged file was taken over in part.
    EXPECT_EQ(fresh.CurrentPlayer(), 0) << c.name;
    for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(fresh.GetProfile(slot)->Name[0], 0) << c.name;
    EXPECT_EQ(fresh.GetHiscoreEntry(9)->Level, 109) << c.name;
    EXPECT_EQ(ReadRaw(BadPath()), damaged) << c.name;

    // The next save starts a new file and leaves the kept one alone.
    EXPECT_TRUE(fresh.WriteSaveFile()) << c.name;
    EXPECT_EQ(ReadSaveBytes().size(), 73660u) << c.name;
    EXPECT_EQ(ReadRaw(BadPath()), damaged) << c.name;
  }
}

// Values out of range in an otherwise sound file: brought within range, the rest of the player's
// progress kept, and the file as found kept aside.
TEST_F(SaveFileTest, OutOfRangeValuesAreRepairedAndTheOriginalKept) {
  FillSlotTwo();
  const std::vector<uint8_t> good = WrittenBytes();
  const size_t p = ProfileAt(2);
  // Start of brick 5 in slot 2; the offsets added to it below are those inside one 44-byte brick.
  const size_t brick5 = p + 179 + 44 * 5;
  struct Case {
    const char* name;
    size_t offset;
    int32_t value;
    bool isFloat;
    float floatValue;
    // Looks only at slot 2, the one slot the cases damage.
    bool (*repaired)(const Moss::Profile&);
  };
  // Plain values go to the nearest bound: 500 lives become 99, -4 coins become 0. A bad value
  // inside the saved level drops that level as a whole, and so does a negative level number. The
  // score case writes the upper half of the 64-bit score at p + 32, which makes it far larger than
  // the 9999999 it is cut to.
  const Case cases[] = {
      {"difficulty", p + 24, 7, false, 0, [](const Moss::Profile& q) { return q.Difficulty == 2; }},
      {"lives", p + 28, 500, false, 0, [](const Moss::Profile& q) { return q.Lives == 99; }},
      {"score", p + 36, 0x7fffffff, false, 0,
       [](const Moss::Profile& q) { return q.Score == 9999999; }},
      {"coins", p + 40, -4, false, 0, [](const Moss::Profile& q) { return q.Coins == 0; }},
      {"level", p + 44, -2, false, 0,
       [](const Moss::Profile& q) { return q.Level == 0 && !q.SavedLevel.HasLevel(); }},
      {"bonus counter", p + 48, 8, false, 0,
       [](const Moss::Profile& q) { return q.BonusLevelCounter == 7; }},
      {"key pieces", p + 52, 6, false, 0, [](const Moss::Profile& q) { return q.KeyPieces == 5; }},
      {"scroll parts", p + 56, 9, false, 0,
       [](const Moss::Profile& q) { return q.ScrollParts == 8; }},
      {"charges", p + 60, 1000, false, 0,
       [](const Moss::Profile& q) { return q.ChainCharges == 15; }},
      {"gauge", p + 69 + 4 * 7, 5000, false, 0,
       [](const Moss::Profile& q) { return q.ScrollGauge[7] == 33; }},
      {"slow factor", p + 64, 0, true, 0.5f,
       [](const Moss::Profile& q) { return q.BallSpeedFactor == 0.9f; }},
      {"fast factor", p + 64, 0, true, 3.0f,
       [](const Moss::Profile& q) { return q.BallSpeedFactor == 1.0f; }},
      {"brick segment", brick5 + 12, 8, false, 0,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      {"brick hit points", brick5, -3, false, 0,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      {"brick position", brick5 + 4, 0, true, std::numeric_limits<float>::quiet_NaN(),
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      // Finite but far off the window: drawn at whole pixels, it would overflow an int.
      {"brick far right", brick5 + 4, 0, true, 1e28f,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      {"brick far up", brick5 + 8, 0, true, -3e9f,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      {"brick speed", brick5 + 16, 0, true, 1e20f,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      {"brick progress", brick5 + 20, 0, true, -5.0f,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      {"pending signal", brick5 + 40, 0x7fffffff, false, 0,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      {"fairy signal", p + 9019 + 4, 0x7fffffc0, false, 0,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      {"breakable count", p + 175, 201, false, 0,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      {"holder count", p + 8979, 33, false, 0,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      {"fairy slot", p + 9019 + 8, 300, false, 0,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
      {"pile flier", p + 9083, 4, false, 0,
       [](const Moss::Profile& q) { return !q.SavedLevel.HasLevel(); }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> damaged = good;
    if (c.isFloat) {
      PutF32(damaged, c.offset, c.floatValue);
    } else {
      PutI32(damaged, c.offset, c.value);
    }
    WriteRaw(SavePath(), damaged);
    fs::remove(BadPath());

    Moss::PlayerRoster reread([] { return 7u; });
    reread.SetDataFolder(roster.DataFolder());
    // With 120 levels known, level 63 of the filled slot is within range, so the damaged value is
    // the only thing to report.
    reread.SetLevelCount(120);
    LogCapture log;
    EXPECT_TRUE(reread.ReadSaveFile()) << c.name;
    EXPECT_EQ(log.lines.size(), 1u) << c.name;
    const Moss::Profile& q = *reread.GetProfile(2);
    EXPECT_TRUE(c.repaired(q)) << c.name;
    EXPECT_STREQ(q.Name, "Ada Lovelace") << c.name;
    EXPECT_EQ(q.Id, 4242) << c.name;
    // Here the file is copied aside and stays in place, unlike a damaged file, which is moved
    // away.
    EXPECT_EQ(ReadRaw(BadPath()), damaged) << c.name;
    EXPECT_EQ(ReadSaveBytes(), damaged) << c.name;  // untouched until the next save
  }
}

// Key pieces past a full key with no charges left are repaired to a full key that is spent, as
// the next reading of the repaired file finds it: the repair reads back the same.
TEST_F(SaveFileTest, AKeyRepairedToFullWithoutChargesIsSpent) {
  FillSlotTwo();
  std::vector<uint8_t> damaged = WrittenBytes();
  // 5376 pieces are cut to the full five, and five pieces without charges mean a spent key, so the
  // result must be zero in the same pass. If the spent key were looked for before the cut, the
  // file would hold five pieces and the next reading would change it again.
  PutI32(damaged, ProfileAt(2) + 52, 5376);
  PutI32(damaged, ProfileAt(2) + 60, 0);
  auto contents = std::make_unique<Moss::SaveContents>();
  std::string problem;
  ASSERT_EQ(Moss::DecodeSaveFile(damaged, 120, *contents, problem), Moss::SaveFileCheck::kRepaired);
  EXPECT_EQ(contents->Profiles[2].KeyPieces, 0);
  const std::vector<uint8_t> written = Moss::EncodeSaveFile(*contents);
  auto again = std::make_unique<Moss::SaveContents>();
  // Sound, not repaired: a repaired file that needed another repair would be set aside again at
  // the next start.
  EXPECT_EQ(Moss::DecodeSaveFile(written, 120, *again, problem), Moss::SaveFileCheck::kSound);
  EXPECT_EQ(Moss::EncodeSaveFile(*again), written);
}

TEST_F(SaveFileTest, HiscoresOutOfOrderAreSorted) {
  auto& rows = roster.Hiscores().Rows();
  // In no order, so the reader has to sort: the table runs from the lowest score in row 0 to the
  // highest in row 9.
  const int64_t scores[] = {5, 900, 40, 7000, 300, 1, 60000, 2, 800, 10};
  for (int i = 0; i < 10; ++i) rows[i].Score = scores[i];
  const std::vector<uint8_t> bytes = WrittenBytes();
  Moss::PlayerRoster reread([] { return 7u; });
  reread.SetDataFolder(roster.DataFolder());
  LogCapture log;
  ASSERT_TRUE(reread.ReadSaveFile());
  EXPECT_EQ(log.lines.size(), 1u);
  for (int i = 1; i < 10; ++i) {
    EXPECT_LE(reread.GetHiscoreEntry(i - 1)->Score, reread.GetHiscoreEntry(i)->Score);
  }
  EXPECT_EQ(reread.GetHiscoreEntry(9)->Score, 60000);
  // Sorting counts as a repair, so the file as found is kept aside too.
  EXPECT_EQ(ReadRaw(BadPath()), bytes);
}

// An install missing level files must not cut a player's game for good: the level and the
// unfinished level stay as stored and go back into the file as they were.
TEST_F(SaveFileTest, LevelsBeyondTheLevelFilesAreKeptAsStored) {
  FillSlotTwo();  // level 63 with a saved level
  const std::vector<uint8_t> stored = WrittenBytes();
  Moss::PlayerRoster reread([] { return 7u; });
  reread.SetDataFolder(roster.DataFolder());
  ASSERT_TRUE(reread.ReadSaveFile());  // before the levels are counted, as at start-up
  EXPECT_EQ(reread.GetProfile(2)->Level, 63);
  LogCapture log;
  // Only 50 levels are counted while the player stands at 63. That brings one log line, but
  // neither the level nor the unfinished level is changed.
  EXPECT_TRUE(reread.SetLevelCount(50));
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(reread.GetProfile(2)->Level, 63);
  EXPECT_TRUE(reread.GetProfile(2)->SavedLevel.HasLevel());
  ASSERT_TRUE(reread.WriteSaveFile());
  EXPECT_EQ(ReadSaveBytes(), stored);
}

// A file that is there but cannot be read is not damaged: it is left exactly as it is, nothing is
// saved over it this run, the log says why and the player is told. A FIFO is refused without
// waiting on it, and a link is never followed, dangling or not.
TEST_F(SaveFileTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
  const fs::path folder = roster.DataFolder();
  const fs::path target = folder / "elsewhere.bin";
  struct Case {
    const char* name;
    void (*plant)(const fs::path& save, const fs::path& target);
    const char* why;  // in the reader's log line
  };
  const Case cases[] = {
      {"no permission",
       [](const fs::path& save, const fs::path&) {
         std::ofstream(save) << "the player's";
         // Taking away permission bits would not stop the superuser from reading, while an
         // injected EACCES fails for every user.
         Moss::InjectFileFault(Moss::FileStep::kOpenToRead, "saved.bin", EACCES);
       },
       "Permission denied"},
      {"a folder", [](const fs::path& save, const fs::path&) { fs::create_directory(save); },
       "cannot read"},
      {"a fifo",
       [](const fs::path& save, const fs::path&) { ASSERT_EQ(mkfifo(save.c_str(), 0600), 0); },
       "not a regular file"},
      {"a link to a file",
       [](const fs::path& save, const fs::path& target) {
         std::ofstream(target) << "someone else's";
         fs::create_symlink(target, save);
       },
       "symbolic link"},
      {"a dangling link",
       [](const fs::path& save, const fs::path& target) { fs::create_symlink(target, save); },
       "symbolic link"},
  };
  for (const Case& c : cases) {
    // The case before may have left a folder here. A link is removed itself, not what it points
    // to.
    fs::remove_all(SavePath());
    fs::remove(target);
    c.plant(SavePath(), target);
    // symlink_status looks at the link itself, whereas status would follow it and report the type
    // of its target.
    const fs::file_type type = fs::symlink_status(SavePath()).type();
    const bool targetThere = fs::exists(target);
    auto next = NextStart();
    LogCapture log;
    EXPECT_FALSE(next->ReadSaveFile()) << c.name;
    // The fault is cleared between reading and writing, so the refusal that follows comes from the
    // roster remembering the failed read and not from the fault.
    Moss::ClearFileFaults();
    EXPECT_FALSE(next->WriteSaveFile()) << c.name;
    EXPECT_EQ(fs::symlink_status(SavePath()).type(), type) << c.name;
    EXPECT_EQ(fs::exists(target), targetThere) << c.name;
    if (targetThere) {
      // The length of the text planted in the target; a save written through the link would have
      // made it 73660.
      EXPECT_EQ(ReadRaw(target).size(), 14u) << c.name;
    }
    // Only the case without permission plants a regular file, and its text is 12 bytes long.
    if (type == fs::file_type::regular) {
      EXPECT_EQ(ReadRaw(SavePath()).size(), 12u) << c.name;
    }
    EXPECT_FALSE(fs::exists(BadPath())) << c.name;
    ASSERT_GE(log.lines.size(), 3u) << c.name;
    EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << c.name << ": " << log.lines[0];
    EXPECT_NE(log.lines[1].find("left as it is"), std::string::npos) << c.name;
    // Both the read and the write failed, yet a single notice waits, and taking it leaves none
    // pending.
    EXPECT_EQ(next->Notices().Take(), Moss::SaveNotice::Unreadable) << c.name;
    EXPECT_FALSE(next->Notices().Pending()) << c.name;
  }
  fs::remove_all(SavePath());
  fs::remove(target);
}

TEST_F(SaveFileTest, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver) {
  // A hundred bytes can never be a save file, so the size alone marks this one as damaged.
  const std::vector<uint8_t> damaged(100, 0xab);
  WriteRaw(SavePath(), damaged);
  // Blocks the rename that would set the file aside. The scope lasts to the end of the test, over
  // both the read and the save.
  FaultScope cannotMove(Moss::FileStep::kRename, "saved.bin", EACCES);
  LogCapture log;
  EXPECT_FALSE(roster.ReadSaveFile());
  EXPECT_FALSE(roster.WriteSaveFile());
  EXPECT_EQ(ReadSaveBytes(), damaged);
  // The failed move, the damage, what becomes of the file, the refused save.
  EXPECT_EQ(log.lines.size(), 4u);
  // The log tells only what happened: the file was not kept aside.
  for (const std::string& line : log.lines) {
    EXPECT_EQ(line.find("kept as"), std::string::npos) << line;
  }
  EXPECT_EQ(roster.Notices().Take(), Moss::SaveNotice::Unusable);
}

// Every damaged file is kept: a few numbered copies, the oldest going first, the newest never.
TEST_F(SaveFileTest, DamagedFilesInTurnAreEachKeptAsideUpToAFewCopies) {
  const fs::path folder = roster.DataFolder();
  std::ofstream(folder / "saved.bin.bad") << "kept by an older version";
  // Two more runs than copies are kept, so exactly the two oldest have to go.
  const int runs = Moss::kKeptCopies + 2;
  for (int run = 1; run <= runs; ++run) {
    // The file is as many bytes long as the number of its run, which later tells the copies apart
    // by size alone.
    WriteRaw(SavePath(), std::vector<uint8_t>(static_cast<size_t>(run), 0xab));
    auto next = NextStart();
    LogCapture log;
    EXPECT_FALSE(next->ReadSaveFile()) << run;
    ASSERT_FALSE(log.lines.empty()) << run;
    EXPECT_NE(log.lines.back().find("kept as saved.bin.bad." + std::to_string(run)),
              std::string::npos)
        << log.lines.back();
    EXPECT_EQ(next->Notices().Take(), Moss::SaveNotice::SetAside) << run;
    // Once the damaged file is out of the way saving is allowed again, unlike after a file that
    // could not be read or moved.
    EXPECT_TRUE(next->WriteSaveFile()) << run;
  }
  for (int n = 1; n <= runs; ++n) {
    const fs::path copy = folder / ("saved.bin.bad." + std::to_string(n));
    // runs - kKeptCopies is 2, so copies 1 and 2 must be gone and copy 3 onward must remain.
    // Numbers keep rising and are not used again.
    const bool kept = n > runs - Moss::kKeptCopies;
    EXPECT_EQ(fs::exists(copy), kept) << copy;
    if (kept) {
      EXPECT_EQ(ReadRaw(copy).size(), static_cast<size_t>(n)) << copy;
    }
  }
  EXPECT_TRUE(fs::exists(folder / "saved.bin.bad")) << "an older version's copy is left alone";
  EXPECT_EQ(ReadSaveBytes().size(), 73660u);
}

// A link at the save file's name is never followed, whether the player or someone else put it
// there: the file it points to is neither read nor written, and the link stays.
TEST_F(SaveFileTest, ALinkAtTheSaveFileIsNeverFollowed) {
  FillSlotTwo();
  const fs::path elsewhere = fs::path(roster.DataFolder()) / "elsewhere";
  fs::create_directories(elsewhere);
  fs::remove(SavePath());
  std::ofstream(elsewhere / "kept.bin") << "not the game's";
  // A relative target is resolved from the folder that holds the link, so this leads into the
  // folder made above whatever the current folder is.
  fs::create_symlink("elsewhere/kept.bin", SavePath());
  LogCapture log;
  // Nothing was read beforehand, so it is the save itself that must notice the link and refuse.
  EXPECT_FALSE(roster.WriteSaveFile());
  EXPECT_TRUE(fs::is_symlink(SavePath()));
  EXPECT_EQ(ReadRaw(elsewhere / "kept.bin").size(), 14u);
  EXPECT_FALSE(fs::exists(SavePath().string() + ".tmp"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("symbolic link"), std::string::npos) << log.lines[0];
  EXPECT_EQ(roster.Notices().Take(), Moss::SaveNotice::NotSaved);
  fs::remove(SavePath());
  fs::remove_all(elsewhere);
}

// A player who keeps their file to themselves keeps it so.
TEST_F(SaveFileTest, ASavedFileKeepsItsPermissions) {
  // Modes 0600 and 0644. Whatever mode a new file would get by default, at least one of these
  // differs from it, so a save that did not carry the mode over would fail.
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read}) {
    ASSERT_TRUE(roster.WriteSaveFile());
    fs::permissions(SavePath(), mode);
    // The first save only makes sure that a file exists; this one replaces it and has to keep the
    // mode set in between.
    ASSERT_TRUE(roster.WriteSaveFile());
    EXPECT_EQ(fs::status(SavePath()).permissions() & fs::perms::all, mode);
  }
}

// A failed save reports false and leaves the last good file exactly as it was.
class FailedSaveTest : public SaveFileTest {
 protected:
  void SetUp() override {
    FillSlotTwo();
    old = WrittenBytes();
    // Changed after the good file was written, so an old file that was overwritten by mistake
    // would differ from the bytes kept in old.
    Slot(2).Score = 42;  // what the failing save would have written
  }
  void ExpectOldFileIntact() {
    EXPECT_EQ(ReadSaveBytes(), old);
    // Also demands that the failed save leaves no half-written regular file under the temporary
    // name.
    EXPECT_FALSE(fs::is_regular_file(roster.DataFolder() + "saved.bin.tmp"));
  }
  std::vector<uint8_t> old;
};

// The failures the superuser would never meet, injected where the file layer meets them: each
// leaves the old file as it was, says why in the log and tells the player once.
TEST_F(FailedSaveTest, EachFailureIsLoggedAndToldOnce) {
  struct Case {
    const char* name;
    Moss::FileStep step;
    int error;
    Moss::SaveNotice told;
  };
  // The notice follows from the error: a folder, file system or rename that refuses is read-only,
  // a full disk or quota is no room, and another error such as EIO is only told as not saved.
  const Case cases[] = {
      {"read-only folder", Moss::FileStep::kCreateTemporary, EACCES, Moss::SaveNotice::ReadOnly},
      {"read-only file system", Moss::FileStep::kCreateTemporary, EROFS,
       Moss::SaveNotice::ReadOnly},
      {"disk full", Moss::FileStep::kWrite, ENOSPC, Moss::SaveNotice::NoRoom},
      {"quota", Moss::FileStep::kWrite, EDQUOT, Moss::SaveNotice::NoRoom},
      {"rename refused", Moss::FileStep::kRename, EPERM, Moss::SaveNotice::ReadOnly},
      {"the disk fails", Moss::FileStep::kWrite, EIO, Moss::SaveNotice::NotSaved},
  };
  for (const Case& c : cases) {
    // A roster of its own for each case, since a notice already given would otherwise hide the
    // next one.
    auto run = NextStart();
    FaultScope fault(c.step, "saved.bin", c.error);
    LogCapture log;
    EXPECT_FALSE(run->WriteSaveFile()) << c.name;
    EXPECT_FALSE(run->WriteSaveFile()) << c.name;  // every level end saves again
    // Each failed save writes its own log line, while the notice checked below is given once for
    // both.
    ASSERT_EQ(log.lines.size(), 2u) << c.name;
    EXPECT_NE(log.lines[0].find(std::strerror(c.error)), std::string::npos)
        << c.name << ": " << log.lines[0];
    ExpectOldFileIntact();
    EXPECT_EQ(run->Notices().Take(), c.told) << c.name;
    EXPECT_FALSE(run->Notices().Pending()) << c.name;
  }
}

// Whatever is planted under the temporary name is never written through, waited on or removed;
// the save goes through a fresh name beside it, so no planted name can stop every later save.
TEST_F(FailedSaveTest, APlantedTemporaryIsLeftAloneAndAFreshNameUsed) {
  const fs::path temporary = roster.DataFolder() + "saved.bin.tmp";
  const fs::path victim = roster.DataFolder() + "victim.txt";
  struct Case {
    const char* name;
    void (*plant)(const fs::path& temporary, const fs::path& victim);
  };
  const Case cases[] = {
      {"link", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t); }},
      {"dangling link",
       [](const fs::path& t, const fs::path& v) { fs::create_symlink(v.string() + ".new", t); }},
      {"hard link", [](const fs::path& t, const fs::path& v) { fs::create_hard_link(v, t); }},
      {"fifo", [](const fs::path& t, const fs::path&) { ASSERT_EQ(mkfifo(t.c_str(), 0600), 0); }},
      {"folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }},
  };
  for (const Case& c : cases) {
    std::ofstream(victim) << "someone else's";
    c.plant(temporary, victim);
    const fs::file_type planted = fs::symlink_status(temporary).type();
    // Gives each case its own score, 43 for the first and 44 for the next, so the check after the
    // save cannot be met by the file of the case before.
    Slot(2).Score += 1;
    EXPECT_TRUE(roster.WriteSaveFile()) << c.name;
    EXPECT_EQ(I64At(ReadSaveBytes(), ProfileAt(2) + 32), Slot(2).Score) << c.name;
    EXPECT_EQ(fs::symlink_status(temporary).type(), planted) << c.name;
    // Shares its bytes with the temporary in the hard link case and is its target in the link
    // case, so writing through either name would show here.
    const std::vector<uint8_t> left = ReadRaw(victim);
    EXPECT_EQ(std::string(left.begin(), left.end()), "someone else's") << c.name;
    // The dangling link points at this name, which would come into being if the save opened the
    // link for writing.
    EXPECT_FALSE(fs::exists(victim.string() + ".new")) << c.name;
    // The fresh temporary has a name the test does not know, so the whole folder is searched for
    // anything left over.
    for (const auto& entry : fs::directory_iterator(roster.DataFolder())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "saved.bin" || name == "saved.bin.tmp" || name == "victim.txt")
          << c.name << ": " << name << " left behind";
    }
    fs::remove(temporary);
  }
  fs::remove(victim);
}

TEST_F(FailedSaveTest, ALeftOverTemporaryFromAnInterruptedSaveIsReplaced) {
  // A plain file with no other name is taken for the rest of a broken save and replaced, unlike
  // the hard link in the test above, which is left alone.
  std::ofstream(roster.DataFolder() + "saved.bin.tmp") << "half a save";
  EXPECT_TRUE(roster.WriteSaveFile());
  EXPECT_FALSE(fs::exists(roster.DataFolder() + "saved.bin.tmp"));
  EXPECT_EQ(I64At(ReadSaveBytes(), ProfileAt(2) + 32), 42);
}

TEST_F(FailedSaveTest, DiskFullPartWayThrough) {
  // A file-size limit makes writes past it fail just as a full disk does.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  // 4096 is well below the 73660 bytes of a save, so writing fails partway. With SIGXFSZ ignored
  // the write returns an error, where the signal would by default end the process. Only the soft
  // limit is lowered, so it can be raised again without special rights.
  limit.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  LogCapture log;
  const bool written = roster.WriteSaveFile();
  // Put back before any check, because the limit holds for every file this process writes, test
  // output included.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);
  EXPECT_EQ(log.lines.size(), 1u);
  ExpectOldFileIntact();
  // The limit fails with EFBIG, not ENOSPC, and the player is still told that there is no room.
  EXPECT_EQ(roster.Notices().Take(), Moss::SaveNotice::NoRoom);
}

TEST_F(FailedSaveTest, ReadOnlyFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  fs::permissions(roster.DataFolder(), fs::perms::owner_write, fs::perm_options::remove);
  const bool written = roster.WriteSaveFile();
  // Writing is allowed again before the checks, as the next run has to be able to empty this
  // folder.
  fs::permissions(roster.DataFolder(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_FALSE(written);
  ExpectOldFileIntact();
}

TEST_F(FailedSaveTest, ContinueAfterGameOverReportsTheFailedSave) {
  Moss::InjectFileFault(Moss::FileStep::kCreateTemporary, "saved.bin", EACCES);
  EXPECT_FALSE(roster.ContinueAfterGameOver());
  ExpectOldFileIntact();
  Moss::ClearFileFaults();
  // The same roster saves again once the fault is gone: a failed write is not held against later
  // saves, as a failed read is.
  EXPECT_TRUE(roster.ContinueAfterGameOver());
}

// Without a folder of the player's own nothing is read or written anywhere, and the player is
// told once.
TEST_F(SaveFileTest, WithoutAFolderNothingIsKeptAndThePlayerIsTold) {
  const fs::path here = fs::current_path();
  // A bare file name is resolved against the current folder, so a stray save would land in this
  // test's folder, where the check below finds it.
  fs::current_path(roster.DataFolder());
  LogCapture log;
  Moss::PlayerRoster homeless([] { return 7u; });
  homeless.SetDataFolder("");
  homeless.CreateProfiles();
  EXPECT_FALSE(homeless.ReadSaveFile());
  EXPECT_FALSE(homeless.WriteSaveFile());
  EXPECT_FALSE(homeless.WriteSaveFile());
  // The current folder belongs to the whole process. No ASSERT stands between the change and this
  // line, so a failed check cannot leave it changed.
  fs::current_path(here);
  EXPECT_FALSE(fs::exists(SavePath()));
  // One read and two saves are refused, but the lack of a folder is logged once and told once.
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(homeless.Notices().Take(), Moss::SaveNotice::NoFolder);
  EXPECT_FALSE(homeless.Notices().Pending());
}

}  // namespace
}  // namespace MossTest
