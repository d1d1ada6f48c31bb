#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// One entry per reader of files from disk. Each takes any bytes as a file's content, runs the
// reader over them the way the game does, uses what the reader accepts, and aborts when a rule
// that must hold for every accepted file is broken. Shared by the libFuzzer programs (one per
// entry), by the replay of their findings in the normal test suite, and by the seed maker.
namespace MossFuzz {

using TargetFunction = void (*)(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // also the folder of its seeds and regressions, and "fuzz_<name>"
  TargetFunction run;
};

// Every target, in a fixed order; null name at the end.
const Target* Targets();
const Target* FindTarget(std::string_view name);

// Quiets the log and fixes the random generator; every target calls it first.
void PrepareRun();

}  // namespace MossFuzz
