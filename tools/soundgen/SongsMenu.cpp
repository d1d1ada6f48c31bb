#include "tools/soundgen/Songs.h"

namespace SoundGen {
std::vector<SongRecipe> MenuSongs() { return {}; }
}  // namespace SoundGen
