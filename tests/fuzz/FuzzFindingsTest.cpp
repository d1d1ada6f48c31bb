// Every input kept for the fuzz targets runs cleanly through its reader in the normal suite: the
// inputs that once crashed (regressions/) and the hand-made seeds (seeds/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/TestPaths.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

// The table ends at an entry whose name is null, so a new target must go before it to be run.
std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const MossFuzz::Target* t = MossFuzz::Targets(); t->name; ++t) names.push_back(t->name);
  return names;
}

class FuzzFindings : public testing::TestWithParam<std::string> {};

TEST_P(FuzzFindings, KeptInputsRunCleanly) {
  const MossFuzz::Target* target = MossFuzz::FindTarget(GetParam());
  ASSERT_NE(target, nullptr);
  std::vector<fs::path> files;
  for (const char* kind : {"regressions", "seeds"}) {
    const fs::path folder = MossTest::SourceDir() / "tests/fuzz" / kind / GetParam();
    // Iterating a missing folder would throw, so a target may lack either kind of input, or both,
    // and still pass.
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the inputs run in the same order each time.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    // Called before each input, not once per target.
    MossFuzz::PrepareRun();
    // No result is checked: returning normally is the pass. An empty file is run too, with size 0.
    target->run(bytes.data(), bytes.size());
  }
}

// "save_file" runs as Targets/FuzzFindings.KeptInputsRunCleanly/SaveFile.
std::string CamelName(const testing::TestParamInfo<std::string>& info) {
  std::string name;
  bool upper = true;
  for (char c : info.param) {
    if (c == '_') {
      upper = true;
    } else {
      // Test names may not contain every character, so underscores are dropped and the next letter
      // raised. The cast matters because toupper is undefined for negative values other than EOF.
      name += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzFindings, testing::ValuesIn(TargetNames()), CamelName);

}  // namespace
