#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/leveldesign/Catalog.h"
#include "tools/leveldesign/Level.h"

namespace LevelDesign {

// Holder kinds as the level file names them (what a holder is, or what a pot holds).
namespace Hold {
constexpr int kPoints50 = 0, kPoints100 = 1, kPoints200 = 2;
constexpr int kChainPot = 3, kChainLamp = 4, kLife = 5, kScroll = 6, kKey = 7;
constexpr int kBatLeft = 8, kBatRight = 9, kTwoBats = 10, kThreeBalls = 11;
constexpr int kStrong = 12, kFireBalls = 13, kFire = 15, kMushroom = 16, kBombMushroom = 17;
constexpr int kPoisonMushroom = 18, kFairyBubble = 19;
constexpr int kFast = 20, kSlow = 21, kRed = 22, kBlue = 23, kFireBottle = 24;
// The bottles by what they hold: wacky balls, magnetic balls, explosives.
constexpr int kWacky = kRed, kMagnet = kBlue, kExplosiveBottle = kFireBottle;
}  // namespace Hold

namespace Signal {
constexpr int kDestroy = 1, kSlow = 2, kMove = 3, kFast = 4, kFaster = 5, kStop = 6;
constexpr int kMoveOnce = 7, kLever = 8, kFairyDestroy = 9, kChainStart = 15, kChain = 16;
}  // namespace Signal

// Frog kinds.
constexpr int kYellowFrog = 0, kRedFrog = 1, kGreenFrog = 2;

using Legend = std::map<char, int>;

// What a picture in text made: every record, and the records of each character.
struct Drawn {
  std::vector<int> all;
  std::map<char, std::vector<int>> of;
  const std::vector<int>& operator[](char c) const;
};

// Builds one level from readable pieces: pictures drawn as text, rows, rings, arcs, paths,
// chains and holders. Every helper returns the record numbers it made, so a source can go on
// to give those bricks holders, paths or links.
class Builder {
 public:
  Builder(const Catalog& catalog, int area);

  Level level;
  const Catalog& types;
  const int area;

  // --- Choosing types -----------------------------------------------------------------------
  int Plain(int hitPoints, int colour, Form form = Form::kRect) const;
  int Stone(Form form = Form::kRect) const;
  // A type of the named family ("rock", "leaf", "icegate", "troll", ...; the picture's base
  // name), a plain brick when the family does not exist (and the name goes on Missing()).
  int Fam(const std::string& family, Form form = Form::kRect, int hitPoints = 1) const;
  float W(int type) const { return types.Info(type).width; }
  float H(int type) const { return types.Info(type).height; }

  // --- Shapes -------------------------------------------------------------------------------
  // A picture in text on a grid of `unit` pixels from (x0, y0): each character of the legend
  // places its type with its top-left in that cell; the cells its width covers are skipped, so
  // "RR" is one brick two cells wide. Spaces and '.' are empty.
  Drawn Art(const Legend& legend, const std::vector<std::string>& rows, float x0 = 0, float y0 = 0,
            float unit = 20);
  // The usual legend (letters and digits below), with colours starting at the given variant:
  //   A..E  rectangles in five colours        1..4  rectangles of that many hit points
  //   a..e  half bricks (small squares)        Q  big square   o  diamond   h  hexagon
  //   /  left roof slope   \  right roof slope   ^  triangle up   v  triangle down
  //   #  stone   +  stone half   =  long stone   S  stone square
  //   L  extra-life jar   $  score brick   &  gold bar   *  bonus brick
  // Diamonds, hexagons, squares and triangles are two rows high.
  Legend Standard(int colour = 0, int hitPoints = 1) const;
  // The rows completed by their mirror image (left half given; slopes and brackets turn, letters
  // stay as they are). A wide brick written once at the last column straddles the middle.
  static std::vector<std::string> Mirror(const std::vector<std::string>& half,
                                         bool shareMiddle = false);

  std::vector<int> Row(int type, float x, float y, int count, float gap = 0);
  // A row centred on the field's middle.
  std::vector<int> CentredRow(int type, float y, int count, float gap = 0);
  // count bricks with their centres on a circle arc from angle a0 to a1 (degrees, 0 = right,
  // 90 = down), both ends included; a full ring when a1 - a0 is 360.
  std::vector<int> Arc(int type, float cx, float cy, float radius, float a0, float a1, int count);
  std::vector<int> Ring(int type, float cx, float cy, float radius, int count);
  // An Archimedean spiral of count bricks from radius r0 to r1 over the given turns.
  std::vector<int> Spiral(int type, float cx, float cy, float r0, float r1, float turns, int count,
                          float startAngle = 0);
  // A brick and its mirror image across the field's middle; returns both.
  std::vector<int> Pair(int type, float x, float y);
  int At(int type, float x, float y) { return level.AddBrick(type, x, y); }
  int AtCentre(int type, float cx, float cy);

  // --- Motion and signals -------------------------------------------------------------------
  // Adds points to a brick's path (offsets from where it stands) and its speed.
  void Move(int record, const std::vector<Point>& offsets, float speed, bool oneWay = false);
  void Move(const std::vector<int>& records, const std::vector<Point>& offsets, float speed,
            bool oneWay = false);
  // count bricks circling (cx, cy) on an eight-point path, evenly spaced along it.
  std::vector<int> Orbit(int type, float cx, float cy, float rx, float ry, int count, float speed);
  // Bricks on one closed path of up to eight points, the k-th starting at point k * n / count.
  std::vector<int> Procession(int type, const std::vector<Point>& points, int count, float speed);
  // A brick that travels the absolute points (its first point is where it stands).
  int Travel(int type, const std::vector<Point>& points, float speed, bool oneWay = false);
  void Link(int from, int to, int signal);
  // A fuse of signal 16: the first brick starts it (signal 15), each next one burns in turn.
  void Chain(const std::vector<int>& records);
  // A switch at (x, y) whose hit sends signal to target (unlock or move style by the signal).
  int SwitchTo(int target, float x, float y, int signal);
  // A lever brick whose hits nudge the target along its path (move once) or start it.
  int LeverTo(int target, float x, float y, int signal = Signal::kMoveOnce);

  // --- Holders and frogs --------------------------------------------------------------------
  // A standing holder in the 40 x 40 cell right above the brick, centred on it.
  void StandOn(int record, int kind);
  // A hanging holder (chain pot, chain lamp, hanging pot) in the cell right below the brick.
  void HangUnder(int record, int kind);
  // A free hanging holder with its cell at (x, y).
  void HangAt(float x, float y, int kind);
  // Bricks whose holder cell above is free of other bricks and inside the field, left to right.
  std::vector<int> Tops(const std::vector<int>& among) const;
  std::vector<int> Bottoms(const std::vector<int>& among) const;
  // A frog sitting on the brick; yellow frogs aim at (aimX, aimY), green ones jump there.
  int FrogOn(int record, int kind, float aimX = 320, float aimY = 0);
  int FrogAt(float x, float y, int kind, float aimX = 320, float aimY = 0);

  // --- Queries ------------------------------------------------------------------------------
  float Left(int r) const { return level[r].path[0].x; }
  float Top(int r) const { return level[r].path[0].y; }
  float Right(int r) const { return Left(r) + W(level[r].type); }
  float Bottom(int r) const { return Top(r) + H(level[r].type); }
  bool CellFree(float x, float y, float w, float h, int except = -1) const;
  // What went wrong while building: families "bricks.tps" does not have, and pictures in text
  // where a wide brick is not written once per cell it covers.
  std::vector<std::string> Slips() const;

 private:
  mutable std::vector<std::string> mMissing;
  std::vector<std::string> mArtSlips;
};

}  // namespace LevelDesign
