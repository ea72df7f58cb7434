#pragma once
// Where the map core meets kinds that are built apart from it: the shared object hint window,
// the level's darkness and the program's named effects. Each answers null or does nothing
// until its own code fills it in map_seams.cpp.
#include "engine/sys/types.h"

namespace Icon {
class cHintInfo;
}
namespace Map {
class cObject;
}

// The hint window loaded from section "Main" of "data/hint/hint.ini"; the factory holds the
// render mutex around this call.
Icon::cHintInfo* CreateObjectHintWindow();
void DestroyObjectHintWindow(Icon::cHintInfo* window);

// A new darkness object for the level map (kept with DestructOnRemove only), and its sizing for
// a map of width x height pixels at the map step after the grid.
Map::cObject* CreateLevelDarkness();
void ResizeLevelDarkness(Map::cObject* darkness, i32 width, i32 height);

// The named effect prototypes and weather sprites: loaded by a start-up stage, the totem fire
// reset and the fireworks stopped when a map is deleted, freed at program end
// (game/fx/registry/map_effects.cpp).
void LoadMapEffects();
void ResetLevelEffects();
void ReleaseMapEffects();

// A spawned bonus: false when the object is not a Map::cBonus; else its life timer takes the
// period (and the value when it counts down).
bool SetSpawnedBonusLife(Map::cObject* object, i32 lifeMs);
// Places the spawned bonus's attached effect (Map::cSubjectObject::UpdateEffectPosition).
void UpdateSpawnedBonusEffect(Map::cObject* object);
