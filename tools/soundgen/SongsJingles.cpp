#include "tools/soundgen/Songs.h"

namespace SoundGen {
std::vector<SongRecipe> JingleSongs() { return {}; }
}  // namespace SoundGen
