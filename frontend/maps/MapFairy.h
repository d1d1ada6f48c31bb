#pragma once
#include <array>
#include <cstdint>

#include "game/PathPoint.h"

namespace Moss {

class Graphics;
class Map;
struct FairyImageSet;

// The fairy that crosses a map screen once along her area's route, sparkling over the area's
// path. The map owns her, gives her the route and takes her sparkles into its ring.
class MapFairy {
 public:
  static constexpr int kMaxWaypoints = 64;
  static constexpr float kSpeed = 0.0015f;

  // Facing left and right; also the row of her cels.
  enum class Facing : int { Left = 0, Right = 2 };

  // Back to the start: no route, not finished, not sparkling, glows at their starting values.
  void Reset(const FairyImageSet* images);
  void BindMap(Map& map) { mMap = &map; }
  // A route holds at most 64 waypoints; later ones are dropped.
  void AddWaypoint(float x, float y, bool sparkle);
  void Update();
  void Draw(Graphics& g) const;

  bool Finished() const { return mFinished; }
  bool Sparkling() const { return mSparkling; }
  int WaypointCount() const { return mCount; }
  float T() const { return mT; }
  float X() const { return mX; }
  float Y() const { return mY; }
  Facing Heading() const { return mFacing; }

 private:
  void Sparkle();

  float mT = 0;
  float mSpeed = kSpeed;
  float mX = 0, mY = 0;
  bool mSparkling = false;
  std::array<PathPoint, kMaxWaypoints> mPoints{};
  std::array<uint8_t, kMaxWaypoints> mSparkleFlags{};
  int mCount = 0;
  bool mFinished = false;
  Facing mFacing = Facing::Left;
  int mFrontGlow = 0, mFrontGlowStep = 8;
  int mBackGlow = 255, mBackGlowStep = -8;
  int mWingCounter = 0;
  int mCelWidth = 0, mCelHeight = 0;
  const FairyImageSet* mImages = nullptr;
  Map* mMap = nullptr;
};

}  // namespace Moss
