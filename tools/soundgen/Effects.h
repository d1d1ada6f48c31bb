#pragma once
#include <string_view>
#include <vector>

#include "tools/soundgen/EffectKit.h"

namespace SoundGen {

// Every effect recipe, in no particular order.
const std::vector<EffectRecipe>& AllEffects();
const EffectRecipe* FindEffect(std::string_view name);

// Renders an effect and finishes it for the game: silent ends (or a seamless loop), no offset,
// and a common loudness so the per-effect volumes of the game's table mean what they say.
Samples RenderEffect(const EffectRecipe& recipe);

}  // namespace SoundGen
