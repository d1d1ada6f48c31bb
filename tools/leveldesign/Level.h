#pragma once
#include <string>
#include <vector>

namespace LevelDesign {

// Play-field size inside the walls, in level-file coordinates (the game adds 16 to each).
constexpr float kFieldWidth = 640;
constexpr float kBrickFloor = 400;  // lowest brick top: the bat needs room below
constexpr int kMaxRecords = 200;
constexpr int kMaxHolders = 32;
constexpr int kMaxFrogs = 8;
constexpr int kMaxPath = 8;

struct Point {
  float x = 0, y = 0;
};

// One record of a level: a brick (type >= 0) or a frog (frogKind >= 0, type unused).
struct Record {
  int type = 0;
  std::vector<Point> path;  // path[0] is where the brick stands
  float speed = 0;
  int link = -1;
  int signal = 0;
  int bonus = -1;
  bool oneWay = false;
  bool noPick = false;
  // Frog.
  int frogKind = -1;
  bool hasSecondPoint = false;
  Point second;
  int frogBrick = -1;

  bool IsFrog() const { return frogKind >= 0; }
};

struct Holder {
  int kind = 0;
  int brick = -1;
  Point cell;  // top-left of the 40 x 40 cell
};

// A level being built: records keep their numbers (links, frogs and holders refer to them), so
// nothing is ever removed, only added.
class Level {
 public:
  int AddBrick(int type, float x, float y);
  int AddFrog(int kind, float x, float y, int onBrick = -1);
  void AddHolder(int kind, int brick, float x, float y);

  Record& operator[](int record) { return mRecords[record]; }
  const Record& operator[](int record) const { return mRecords[record]; }
  int RecordCount() const { return static_cast<int>(mRecords.size()); }
  const std::vector<Record>& Records() const { return mRecords; }
  const std::vector<Holder>& Holders() const { return mHolders; }
  int FrogCount() const;

  // The text of the level file.
  std::string ToText() const;

 private:
  std::vector<Record> mRecords;
  std::vector<Holder> mHolders;
};

}  // namespace LevelDesign
