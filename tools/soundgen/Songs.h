#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/soundgen/Composer.h"

namespace SoundGen {

struct SongRecipe {
  std::string_view name;  // the file is name + ".ogg"
  Stereo (*render)();
  bool looped;
};

// The tunes by family; together they are every music file of the game.
std::vector<SongRecipe> MenuSongs();
std::vector<SongRecipe> LevelSongs();
std::vector<SongRecipe> JingleSongs();

const std::vector<SongRecipe>& AllSongs();

// The accompaniment most tunes share: a bass on the roots, a soft pad and a plucked figure.
struct Backing {
  Part bass, pad, figure;
  std::string bassPattern;
  float bassStep;
  std::string figurePattern;
  float figureStep;
  float padVelocity = 0.35f;
};
void Accompany(Composer& c, const Backing& backing, int firstBar, int bars, bool withPad = true);

// Renders a tune and brings it to the music set's common level.
Stereo RenderSong(const SongRecipe& recipe);

}  // namespace SoundGen
