#include "tools/leveldesign/Design.h"
#include "tools/leveldesign/LevelSet.h"

namespace LevelDesign {
namespace {
void Placeholder(Builder& b) { b.CentredRow(b.Plain(1, 0), 100, 10); }
}  // namespace

void OldTreeLevels(std::vector<LevelSource>& out) { out.assign(15, Placeholder); }

}  // namespace LevelDesign
