#include "tools/leveldesign/Design.h"
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {
void Placeholder(Builder& b) { b.CentredRow(b.Plain(1, 0), 100, 10); }
}  // namespace

void TrollStoneLevels(std::vector<LevelSource>& out) { out.assign(17, Placeholder); }

}  // namespace LevelDesign
