/*
 * Log lines pass to the installed sink in order, and stop once a null sink replaces it.
 */
#include "framework/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, LinesReachTheSinkInOrderUntilItIsRemoved) {
  std::vector<std::string> lines;
  Moss::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  Moss::LogLine("first");
  Moss::LogLine("second");
  Moss::SetLogSink(nullptr);
  Moss::LogLine("dropped");
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));
}
