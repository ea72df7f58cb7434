#pragma once
// The 15-bit generator an effect draws its random points from: the game's RandomLcg by default
// (the model step runs these effects); windows that copy an effect give it the presentation
// generator, and an effect hands its generator to its copies and children.
#include "game/core/util/random_lcg.h"

namespace FxManager {

using FxRandom = cRandomLcg*;

inline FxRandom DefaultFxRandom() { return &RandomLcg(); }

}  // namespace FxManager
