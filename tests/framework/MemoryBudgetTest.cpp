/*
 * Checks that a MemoryBudget counts the bytes its shares hold, refuses what would pass the limit,
 * and gets bytes back when a share is released or taken again. A share must also survive the
 * budget it came from.
 */
#include "framework/MemoryBudget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace {

using Moss::MemoryBudget;

TEST(MemoryBudget, SharesFitTheLimitAndGiveBackWhenTheyGo) {
  MemoryBudget budget(100);
  MemoryBudget::Share a, b, c;
  ASSERT_TRUE(budget.Take(60, a));
  ASSERT_TRUE(budget.Take(40, b)) << "up to the limit exactly";
  EXPECT_FALSE(budget.Take(1, c));
  EXPECT_FALSE(budget.Take(SIZE_MAX, c)) << "no wrap-around past the limit";
  EXPECT_EQ(c.Bytes(), 0u) << "a refused share stays empty";
  EXPECT_EQ(budget.Held(), 100u);

  c = std::move(a);
  EXPECT_EQ(budget.Held(), 100u) << "a moved share still counts once";
  c.Release();
  EXPECT_EQ(budget.Held(), 40u);
  ASSERT_TRUE(budget.Take(10, b)) << "a share taken again gives back what it held";
  EXPECT_EQ(budget.Held(), 10u);
  EXPECT_EQ(budget.LimitText(), "100 bytes");
  // 256 shifted by 20 bits is 268435456 bytes, a whole number of megabytes, so the text changes
  // its unit.
  budget.SetLimit(size_t(256) << 20);
  EXPECT_EQ(budget.LimitText(), "256 MB");
}

TEST(MemoryBudget, AShareMayOutliveItsBudget) {
  MemoryBudget::Share kept;
  {
    MemoryBudget budget(10);
    ASSERT_TRUE(budget.Take(5, kept));
  }
  kept.Release();  // touches nothing freed (the sanitizers would say)
  EXPECT_EQ(kept.Bytes(), 0u);
}

}  // namespace
