/*
 * Checks the generator against known sequences, its value range, and the shared generator behind
 * Rand and SRand. Exact draws are compared, so a change to the arithmetic shows as a changed
 * sequence.
 */
#include "framework/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

struct SeedCase {
  uint32_t seed;
  std::array<int, 5> first;
};

// First draws of the Windows C runtime's rand() after srand(seed).
constexpr SeedCase kCases[] = {
    {0, {38, 7719, 21238, 2437, 8855}},
    {1, {41, 18467, 6334, 26500, 19169}},
    {42, {175, 400, 17869, 30056, 16083}},
    {0xffffffffu, {35, 29739, 3374, 11141, 31308}},
};

TEST(RandomGenerator, MatchesTheWindowsRuntimeSequence) {
  for (const SeedCase& c : kCases) {
    Moss::RandomGenerator generator(c.seed);
    for (size_t i = 0; i < c.first.size(); ++i)
      EXPECT_EQ(generator.Next(), c.first[i]) << "seed " << c.seed << ", draw " << i;
  }
}

TEST(RandomGenerator, GameGeneratorIsSharedAndReseedable) {
  Moss::SRand(1);
  EXPECT_EQ(Moss::Rand(), 41);
  EXPECT_EQ(Moss::GameRandom().Next(), 18467);  // the same instance behind Rand
  // Seeding again must restart the sequence, not carry on from the third draw.
  Moss::SRand(1);
  EXPECT_EQ(Moss::Rand(), 41);
}

TEST(RandomGenerator, StaysWithinFifteenBits) {
  Moss::RandomGenerator generator(12345);
  int highest = 0;
  for (int i = 0; i < 100000; ++i) {
    const int value = generator.Next();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, Moss::kRandMax);
    highest = std::max(highest, value);
  }
  // The bounds alone would pass for a generator stuck at 0; this shows that draws also reach the
  // top of the range.
  EXPECT_GT(highest, 32000);
}

}  // namespace
