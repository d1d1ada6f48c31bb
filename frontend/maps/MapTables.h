#pragma once
// Where things stand on the painted map of Drummelvale: the owl's place for every level, the
// castle, the corners of the areas' water pieces and the map fairy's route over each area.
#include <algorithm>
#include <array>

#include "app/players/Levels.h"

namespace Moss {

struct MapPlace {
  int X;
  int Y;
};

inline constexpr int kMapLevelCount = 120;

// The owl's (and the finished level's dot) place per level; both are drawn 9 pixels lower.
inline constexpr std::array<MapPlace, kMapLevelCount> LevelMapPositions = {{
    {60, 423},  {79, 421},  {100, 419}, {117, 420}, {135, 423}, {152, 424}, {166, 422}, {173, 414},
    {175, 403}, {182, 392}, {190, 383}, {194, 368}, {203, 356}, {208, 346}, {211, 331}, {212, 317},
    {210, 303}, {203, 292}, {196, 285}, {192, 273}, {185, 262}, {174, 256}, {165, 249}, {159, 240},
    {149, 232}, {141, 224}, {131, 219}, {122, 212}, {112, 202}, {109, 189}, {114, 175}, {118, 159},
    {123, 147}, {136, 138}, {152, 131}, {169, 134}, {185, 143}, {200, 141}, {214, 134}, {231, 128},
    {243, 120}, {257, 114}, {273, 114}, {289, 120}, {306, 132}, {322, 143}, {326, 157}, {324, 170},
    {324, 179}, {322, 190}, {319, 199}, {318, 210}, {323, 220}, {323, 234}, {318, 243}, {313, 253},
    {308, 263}, {302, 271}, {297, 278}, {292, 286}, {296, 296}, {301, 308}, {299, 320}, {301, 333},
    {308, 341}, {312, 354}, {312, 366}, {315, 379}, {313, 393}, {314, 410}, {324, 422}, {337, 427},
    {356, 431}, {373, 430}, {386, 434}, {404, 431}, {421, 424}, {437, 424}, {452, 417}, {468, 417},
    {489, 420}, {500, 420}, {511, 413}, {514, 401}, {510, 390}, {505, 380}, {501, 369}, {494, 359},
    {495, 345}, {501, 335}, {504, 324}, {511, 316}, {520, 309}, {527, 304}, {537, 300}, {545, 292},
    {554, 286}, {566, 282}, {579, 278}, {581, 269}, {580, 257}, {576, 242}, {573, 230}, {561, 225},
    {549, 220}, {538, 214}, {539, 201}, {547, 191}, {560, 187}, {574, 184}, {587, 181}, {600, 178},
    {614, 176}, {627, 175}, {639, 175}, {653, 174}, {665, 169}, {674, 161}, {672, 150}, {668, 137},
}};

// The owl's place once the game is won.
inline constexpr MapPlace kCastlePlace{667, 134};

// The owl and the dots stand this much lower than their stored places.
inline constexpr int kOwlDrop = 9;

// Top-left corners of the water pieces 0 to 7.
inline constexpr std::array<MapPlace, kAreaCount> AreaPiecePositions = {{
    {31, 423},
    {164, 303},
    {104, 160},
    {116, 119},
    {286, 172},
    {296, 335},
    {480, 271},
    {534, 143},
}};

struct FairyWaypoint {
  float X;
  float Y;
  bool Sparkle;  // the fairy sparkles on the segment that starts here
};

inline constexpr int kMaxRouteLength = 16;

// One area's route: the fairy enters off the map, sparkles over the area's path and leaves; the
// newest water piece fades in one step every RevealDivisor updates once she sparkles.
struct AreaFairyRoute {
  int RevealDivisor;
  int Count;
  std::array<FairyWaypoint, kMaxRouteLength> Points;
};

inline constexpr std::array<AreaFairyRoute, kAreaCount> AreaFairyRoutes = {{
    {2,
     14,
     {{{840, 162, false},
       {784, 162, false},
       {649, 284, false},
       {438, 121, false},
       {265, 222, false},
       {66, 169, false},
       {196, 311, false},
       {26, 374, false},
       {49, 432, true},
       {166, 428, false},
       {313, 409, false},
       {484, 246, false},
       {317, 106, false},
       {233, -40, false}}}},
    {2,
     12,
     {{{260, -40, false},
       {293, 7, false},
       {477, 103, false},
       {559, 326, false},
       {365, 482, false},
       {228, 490, false},
       {149, 470, false},
       {170, 430, true},
       {206, 356, true},
       {206, 306, false},
       {149, 257, false},
       {-40, 175, false}}}},
    {2,
     12,
     {{{260, -40, false},
       {529, 73, false},
       {719, 141, false},
       {451, 255, false},
       {237, 440, false},
       {357, 310, false},
       {207, 305, true},
       {163, 255, true},
       {116, 217, true},
       {120, 162, false},
       {247, 116, false},
       {404, -40, false}}}},
    {2,
     14,
     {{{-40, 486, false},
       {264, 459, false},
       {488, 274, false},
       {344, 191, false},
       {209, 308, false},
       {78, 239, false},
       {118, 163, true},
       {160, 138, true},
       {199, 152, true},
       {274, 123, true},
       {326, 171, false},
       {389, 285, false},
       {557, 168, false},
       {840, 140, false}}}},
    {3,
     14,
     {{{840, 308, false},
       {547, 412, false},
       {203, 426, false},
       {83, 235, false},
       {230, 65, false},
       {326, 175, true},
       {318, 215, true},
       {324, 238, true},
       {294, 296, true},
       {307, 312, true},
       {301, 336, false},
       {375, 392, false},
       {474, 200, false},
       {346, -40, false}}}},
    {3,
     12,
     {{{379, -40, false},
       {534, 112, false},
       {225, 257, false},
       {299, 336, true},
       {318, 389, false},
       {317, 432, true},
       {380, 441, true},
       {476, 426, false},
       {575, 371, false},
       {354, 318, false},
       {117, 229, false},
       {-40, 425, false}}}},
    {3,
     16,
     {{{-40, 202, false},
       {147, 63, false},
       {590, 138, false},
       {347, 214, false},
       {300, 375, false},
       {346, 452, false},
       {480, 427, true},
       {520, 420, true},
       {492, 365, true},
       {506, 329, true},
       {542, 304, true},
       {582, 284, false},
       {492, 193, false},
       {268, 286, false},
       {107, 100, false},
       {422, -40, false}}}},
    {3,
     16,
     {{{535, -40, false},
       {382, 89, false},
       {236, 221, false},
       {330, 354, false},
       {532, 325, false},
       {580, 257, true},
       {573, 231, true},
       {538, 214, true},
       {545, 187, true},
       {602, 178, true},
       {674, 163, true},
       {668, 134, false},
       {578, 91, false},
       {459, 239, false},
       {710, 287, false},
       {840, 100, false}}}},
}};

// A level read from a profile may be anything the save file held: the tables see 0..119 only.
constexpr int ClampMapLevel(int level) { return std::clamp(level, 0, kMapLevelCount - 1); }
constexpr MapPlace LevelMapPlace(int level) { return LevelMapPositions[ClampMapLevel(level)]; }
constexpr int ClampArea(int area) { return std::clamp(area, 0, kAreaCount - 1); }

}  // namespace Moss
