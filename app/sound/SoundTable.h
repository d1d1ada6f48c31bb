/*
 * Ties each effect's number to its file name and base volume, all fixed at compile time. Code
 * names a sound by its enumerator, whose value is the sound manager's id; the lookup at the end
 * leads from that number to the table row. A new effect needs an enumerator, a row, a larger array
 * size and, if its number is the highest, a larger kSoundIdCount.
 */
#pragma once
#include <array>
#include <string_view>

namespace Moss {

// The sound effects, named after their files; the numbers are the ones the sound manager keeps them
// under. 6, 7 and 43 have no effect and stay silent.
enum class Sfx : int {
  // Has no row in the table, so a lookup gives null, and it lies below the manager's range of ids.
  None = -1,  // silence: what a brick type without a sound plays
  Hit = 0,
  Crack = 1,
  Leaves = 2,
  Troll = 3,
  Goblin = 4,
  OwlHurt = 5,
  Weak = 8,
  Switch = 9,
  ScoreBrick = 10,
  JewelBrick = 11,
  Coin = 12,
  Jar = 13,
  Glass = 14,
  BombMush = 15,
  StickyMush = 16,
  StickyStick = 17,
  ChainPot = 18,
  WaterSmall = 19,
  Water = 20,
  Score = 21,
  Bad = 22,
  Good = 23,
  Fire0 = 24,
  Fire1 = 25,
  FrogTeleport = 26,
  FrogSpit = 27,
  WitchSparkUp = 28,
  WitchSparkPoff = 29,
  WitchLaugh = 30,
  ChainBallKey0 = 31,
  ChainBallKey1 = 32,
  Wacky = 33,
  Magnetic = 34,
  Owl = 35,
  Coins = 36,
  Wall = 37,
  Bat = 38,
  WitchFly = 39,
  Poff5 = 40,
  Scroll = 41,
  Bonus = 42,
  Button = 44,
  SfxVolume = 45,
  RadioOn = 46,
  RadioOff = 47,
  SpeedUp = 48,
  SpeedDown = 49,
  WaterHuge = 50,
  LifeLost = 51,
  BonusLevel = 52,
  BatKick = 53,
  Key = 54,
  Fairy0 = 55,
  Fairy1 = 56,
  Fairy2 = 57,
};

// Each effect is loaded from "data/sound/" + name + ".drt" and plays at its base volume.
struct SoundEffectInfo {
  Sfx id;
  // Spelled out rather than derived from the enumerator, and the two can differ: ChainBallKey0
  // loads "data/sound/cbkey0.drt".
  std::string_view name;
  // The rows range from 0.15 for the coin to 1.0.
  double volume;
};

// One more than the highest number, Fairy2 = 57. It counts the three unused numbers too, so it is
// a bound for ids and not the number of rows, which is 55.
constexpr int kSoundIdCount = 58;

// The size must match the rows. Too many rows fail to compile, but too few leave zeroed entries at
// the end that carry the id of Hit and an empty name.
inline constexpr std::array<SoundEffectInfo, 55> kSoundEffects = {{
    {Sfx::Hit, "hit", 0.2},
    {Sfx::Crack, "crack", 0.4},
    {Sfx::Leaves, "leaves", 1.0},
    {Sfx::Troll, "troll", 0.75},
    {Sfx::Goblin, "goblin", 0.75},
    {Sfx::OwlHurt, "owlhurt", 0.5},
    {Sfx::Weak, "weak", 0.75},
    {Sfx::Switch, "switch", 0.75},
    {Sfx::ScoreBrick, "scorebrick", 1.0},
    {Sfx::JewelBrick, "jewelbrick", 1.0},
    {Sfx::Coin, "coin", 0.15},
    {Sfx::Jar, "jar", 0.75},
    {Sfx::Glass, "glass", 1.0},
    {Sfx::BombMush, "bombmush", 0.85},
    {Sfx::StickyMush, "stickymush", 0.5},
    {Sfx::StickyStick, "stickystick", 1.0},
    {Sfx::ChainPot, "chainpot", 1.0},
    {Sfx::WaterSmall, "watersmall", 0.3},
    {Sfx::Water, "water", 0.35},
    {Sfx::Score, "score", 1.0},
    {Sfx::Bad, "bad", 1.0},
    {Sfx::Good, "good", 1.0},
    {Sfx::Fire0, "fire0", 1.0},
    {Sfx::Fire1, "fire1", 1.0},
    {Sfx::FrogTeleport, "frogteleport", 0.4},
    {Sfx::FrogSpit, "frogspit", 1.0},
    {Sfx::WitchSparkUp, "witchsparkup", 0.5},
    {Sfx::WitchSparkPoff, "witchsparkpoff", 0.75},
    {Sfx::WitchLaugh, "witchlaugh", 0.75},
    {Sfx::ChainBallKey0, "cbkey0", 0.6},
    {Sfx::ChainBallKey1, "cbkey1", 0.2},
    {Sfx::Wacky, "wacky", 0.5},
    {Sfx::Magnetic, "magnetic", 1.0},
    {Sfx::Owl, "owl", 0.5},
    {Sfx::Coins, "coins", 1.0},
    {Sfx::Wall, "wall", 0.25},
    {Sfx::Bat, "bat", 0.25},
    {Sfx::WitchFly, "witchfly", 0.2},
    {Sfx::Poff5, "poff5", 0.75},
    {Sfx::Scroll, "scroll", 1.0},
    {Sfx::Bonus, "bonus", 1.0},
    {Sfx::Button, "button", 1.0},
    {Sfx::SfxVolume, "sfxvol", 1.0},
    {Sfx::RadioOn, "radioon", 0.5},
    {Sfx::RadioOff, "radiooff", 0.5},
    {Sfx::SpeedUp, "spdup", 1.0},
    {Sfx::SpeedDown, "spddown", 1.0},
    {Sfx::WaterHuge, "waterhuge", 0.5},
    {Sfx::LifeLost, "lifelost", 1.0},
    {Sfx::BonusLevel, "bonuslevel", 1.0},
    {Sfx::BatKick, "batkick", 0.6},
    {Sfx::Key, "key", 0.75},
    {Sfx::Fairy0, "fairy0", 1.0},
    {Sfx::Fairy1, "fairy1", 1.0},
    {Sfx::Fairy2, "fairy2", 1.0},
}};

// The effect of a number, or null for the numbers that have none.
constexpr const SoundEffectInfo* FindSoundEffect(int id) {
  // Searched rather than indexed, because the gaps shift the rows: Weak is number 8 but sits at
  // index 6. The loop variable must stay a reference, since the address returned has to point into
  // the table and not at a local copy.
  for (const SoundEffectInfo& info : kSoundEffects)
    if (static_cast<int>(info.id) == id) return &info;
  // Reached for 6, 7, 43, None and anything from 58 up, so callers must expect null.
  return nullptr;
}

}  // namespace Moss
