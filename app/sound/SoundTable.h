#pragma once
#include <array>
#include <string_view>

namespace Moss {

// The sound effects by number: each is loaded from "data/sound/" + name + ".drt" and plays at its
// base volume. 6, 7 and 43 have no effect and stay silent.
struct SoundEffectInfo {
  int id;
  std::string_view name;
  double volume;
};

constexpr int kSoundIdCount = 58;

inline constexpr std::array<SoundEffectInfo, 55> kSoundEffects = {{
    {0, "hit", 0.2},          {1, "crack", 0.4},         {2, "leaves", 1.0},
    {3, "troll", 0.75},       {4, "goblin", 0.75},       {5, "owlhurt", 0.5},
    {8, "weak", 0.75},        {9, "switch", 0.75},       {10, "scorebrick", 1.0},
    {11, "jewelbrick", 1.0},  {12, "coin", 0.15},        {13, "jar", 0.75},
    {14, "glass", 1.0},       {15, "bombmush", 0.85},    {16, "stickymush", 0.5},
    {17, "stickystick", 1.0}, {18, "chainpot", 1.0},     {19, "watersmall", 0.3},
    {20, "water", 0.35},      {21, "score", 1.0},        {22, "bad", 1.0},
    {23, "good", 1.0},        {24, "fire0", 1.0},        {25, "fire1", 1.0},
    {26, "frogteleport", 0.4}, {27, "frogspit", 1.0},    {28, "witchsparkup", 0.5},
    {29, "witchsparkpoff", 0.75}, {30, "witchlaugh", 0.75}, {31, "cbkey0", 0.6},
    {32, "cbkey1", 0.2},      {33, "wacky", 0.5},        {34, "magnetic", 1.0},
    {35, "owl", 0.5},         {36, "coins", 1.0},        {37, "wall", 0.25},
    {38, "bat", 0.25},        {39, "witchfly", 0.2},     {40, "poff5", 0.75},
    {41, "scroll", 1.0},      {42, "bonus", 1.0},        {44, "button", 1.0},
    {45, "sfxvol", 1.0},      {46, "radioon", 0.5},      {47, "radiooff", 0.5},
    {48, "spdup", 1.0},       {49, "spddown", 1.0},      {50, "waterhuge", 0.5},
    {51, "lifelost", 1.0},    {52, "bonuslevel", 1.0},   {53, "batkick", 0.6},
    {54, "key", 0.75},        {55, "fairy0", 1.0},       {56, "fairy1", 1.0},
    {57, "fairy2", 1.0},
}};

// The effect of a number, or null for the numbers that have none.
constexpr const SoundEffectInfo* FindSoundEffect(int id) {
  for (const SoundEffectInfo& info : kSoundEffects)
    if (info.id == id) return &info;
  return nullptr;
}

}  // namespace Moss
