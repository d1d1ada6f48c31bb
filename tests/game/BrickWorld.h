#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/LevelFile.h"
#include "tests/game/BrickFixtures.h"

namespace MossTest {

// A small level built in code over a handful of brick types, for the brick's own rules.
class BrickWorld : public ::testing::Test {
 public:
  enum Types {
    kPlain = 0,       // score 100, 2 hit points
    kUnlock = 1,      // switch, behaviour 6
    kMoveSwitch = 2,  // switch, behaviour 7
    kSignalOnly = 3,  // 0x40, 2 hit points
    kLever = 4,       // force only, behaviour 7, 2 hit points
    kForcedOnly = 5,  // 0x4
    kBouncy = 6,      // 0x8, score 200
    kDevil = 7,
    kNoDamage = 8,  // 0x2 with 0x4
    kTriple = 11,   // behaviour 1, score 500
    kRing = 12,     // 0x80, 2 hit points
    kSolid = 13,    // score 200, 1 hit point
    kGhost = 14,    // 0x1: nothing collides with it
  };

  static std::string Type(int behaviour, int flags, int score, int hp) {
    return std::to_string(behaviour) + " " + std::to_string(flags) + " " + std::to_string(score) +
           " " + std::to_string(hp) + " 1 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n";
  }

  void SetUp() override {
    std::string text = "15\n";
    const std::string rows[15] = {Type(0, 0, 100, 2),   Type(6, 0x20, 0, 2), Type(7, 0x20, 0, 2),
                                  Type(0, 0x40, 0, 2),  Type(7, 0x4, 0, 2),  Type(0, 0x4, 0, 1),
                                  Type(0, 0x8, 200, 1), Type(4, 0, 0, 1),    Type(0, 0x6, 0, 1),
                                  Type(0, 0, 100, 1),   Type(0, 0, 100, 1),  Type(1, 0, 500, 1),
                                  Type(0, 0x80, 0, 2),  Type(0, 0, 200, 1),  Type(0, 0x1, 0, 1)};
    for (const std::string& row : rows) text += row;
    ASSERT_TRUE(mManager.LoadBrickTypes(WriteDataFile("world", "bricks.tps", text)));
  }

  // A standing brick with its corner at (x, y) on the play field (window x, y - 16); returns its
  // record number.
  int Add(int type, float x, float y, int link = -1, int signal = 0,
          Moss::BonusKind bonus = Moss::BonusKind::None) {
    Moss::LevelRecord r;
    r.Type = type;
    r.Path[0][0] = x - Moss::kLevelOffset;
    r.Path[0][1] = y - Moss::kLevelOffset;
    r.Link = link;
    r.Signal = signal;
    r.Bonus = static_cast<int>(bonus);  // as the level file writes it
    mLevel.Records.push_back(r);
    return static_cast<int>(mLevel.Records.size()) - 1;
  }
  void AddPath(int record, std::initializer_list<std::pair<float, float>> points, float speed) {
    Moss::LevelRecord& r = mLevel.Records[record];
    r.PathCount = 0;
    for (auto [x, y] : points) {
      r.Path[r.PathCount][0] = x - Moss::kLevelOffset;
      r.Path[r.PathCount][1] = y - Moss::kLevelOffset;
      ++r.PathCount;
    }
    r.Speed = speed;
  }
  // A holder standing in the 40 x 40 cell at (x, y) on the brick of that record (-1: hanging).
  void AddHolder(Moss::BonusKind kind, int brick, float x, float y) {
    mLevel.Holders.push_back(
        {static_cast<int>(kind), brick, x - Moss::kLevelOffset, y - Moss::kLevelOffset});
  }
  // Builds as a bonus level (no weakening); each brick gets exactly the bonus it was given.
  void Build() {
    std::string error;
    ASSERT_TRUE(mManager.BuildLevel(mLevel, 1, true, error)) << error;
    for (size_t i = 0; i < mLevel.Records.size(); ++i)
      B(static_cast<int>(i)).Bonus = static_cast<Moss::BonusKind>(mLevel.Records[i].Bonus);
    mHost.Sounds.clear();
  }
  Moss::Brick& B(int i) { return mManager.Bricks()[i]; }

  // The falling bonuses in the order they were spawned (the ring starts with the manager).
  struct SpawnedBonus {
    Moss::BonusKind Kind;
    float X, Y, VX, VY;
  };
  std::vector<SpawnedBonus> Bonuses() {
    std::vector<SpawnedBonus> spawned;
    for (int i = 0; i < mManager.NextBonus(); ++i) {
      const Moss::Bonus& b = mManager.Bonuses()[i];
      spawned.push_back({b.Kind, b.Sprite.X, b.Sprite.Y, b.Sprite.VelX, b.Sprite.VelY});
    }
    return spawned;
  }
  void Tick(int n, const Moss::BallSpot* balls = nullptr, int ballCount = 0) {
    for (int t = 0; t < n; ++t) {
      for (int i = 0; i < mManager.BrickCount(); ++i) B(i).Update(balls, ballCount);
    }
  }

  RecordingHost mHost;
  Moss::BrickManager mManager{&mHost};
  Moss::LevelFile mLevel;
};

}  // namespace MossTest
