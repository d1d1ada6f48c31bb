/*
 * Joins the song families into one list, built on first use and then shared, and holds the steps
 * tunes have in common: laying down a backing and levelling the finished render.
 */
#include "tools/soundgen/Songs.h"

#include <algorithm>

namespace SoundGen {

const std::vector<SongRecipe>& AllSongs() {
  static const std::vector<SongRecipe> all = [] {
    std::vector<SongRecipe> v;
    for (auto family : {MenuSongs, LevelSongs, JingleSongs}) {
      std::vector<SongRecipe> part = family();
      v.insert(v.end(), part.begin(), part.end());
    }
    return v;
  }();
  return all;
}

void Accompany(Composer& c, const Backing& backing, int firstBar, int bars, bool withPad) {
  c.Arpeggio(backing.bass, firstBar, bars, backing.bassPattern, backing.bassStep, 0.7f);
  c.Arpeggio(backing.figure, firstBar, bars, backing.figurePattern, backing.figureStep, 0.5f);
  if (withPad) c.Sustain(backing.pad, firstBar, bars, backing.padVelocity);
}

Stereo RenderSong(const SongRecipe& recipe) {
  Stereo s = recipe.render();
  // One peak level for every tune: the music volume slider then treats them all alike.
  const float peak = std::max(Peak(s.left), Peak(s.right));
  // Silence is left alone, as it would divide by zero. Both channels get one gain, which keeps the
  // stereo balance: a peak of 0.5 gives 1.7.
  if (peak > 0.0f) {
    const float gain = 0.85f / peak;
    for (float& v : s.left) v *= gain;
    for (float& v : s.right) v *= gain;
  }
  return s;
}

}  // namespace SoundGen
