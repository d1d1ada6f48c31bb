#include "tools/soundgen/Songs.h"

namespace SoundGen {
std::vector<SongRecipe> LevelSongs() { return {}; }
}  // namespace SoundGen
