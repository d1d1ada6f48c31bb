#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/leveldesign/Builder.h"

namespace LevelDesign {

// Small recipes the level sources share.

// Holders of the given kinds spread evenly over the free tops of the records, outermost first,
// so that a symmetric picture keeps symmetric holders.
void SpreadOnTops(Builder& b, const std::vector<int>& among, const std::vector<int>& kinds);
// The same, hanging under the free bottoms.
void SpreadUnder(Builder& b, const std::vector<int>& among, const std::vector<int>& kinds);
// The records whose top-left lies inside the rectangle.
std::vector<int> Within(const Builder& b, const std::vector<int>& among, float x0, float y0,
                        float x1, float y1);
// The records sorted by height (lowest or highest first) or from left to right, for fuses
// that burn in that order.
std::vector<int> ByHeight(const Builder& b, std::vector<int> records, bool lowestFirst);
std::vector<int> ByX(const Builder& b, std::vector<int> records);
// Both lists, one after the other.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& c);

// An unlock switch at (x, y) that destroys the gates one after the other when hit.
int OpenWith(Builder& b, const std::vector<int>& gates, float x, float y);
// A lift: the brick travels between its place and (dx, dy) from it, one stretch per hit of a
// lever at (leverX, leverY).
int Lift(Builder& b, int type, float x, float y, float dx, float dy, float leverX, float leverY);

// An ellipse filled with bricks laid like masonry (every other row shifted by half a brick),
// symmetric about the field's middle when cx is 320.
std::vector<int> Disc(Builder& b, int type, float cx, float cy, float rx, float ry,
                      bool masonry = true);
// A pyramid of rows, count bricks at the bottom and `step` fewer each row up (with a step of 2
// every row's end bricks keep a free cell above them for a holder).
std::vector<int> Pyramid(Builder& b, int type, float cx, float bottom, int count, int step = 1);

}  // namespace LevelDesign
