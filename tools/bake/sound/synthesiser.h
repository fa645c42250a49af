#pragma once

#include "tools/bake/sound/samples.h"
#include "tools/bake/sound/sound_recipe.h"

namespace Bake {

/// Mixes the layers of one variation, counted from 0, into one channel. The same recipe always gives the same sound.
Samples Synthesise(const SoundRecipe& recipe, int variation);

}  // namespace Bake
