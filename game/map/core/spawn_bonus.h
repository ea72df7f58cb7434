#pragma once
// Bonuses created by name while a level runs (the score bonuses, bonus places).
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

namespace Map {
class cObject;
}

constexpr const char* kBonusesFile = "data/bonus/bonuses.ini";

// The bonus of that section of "data/bonus/bonuses.ini" with its child icons, at the point, with
// the life time; a source lends its support points and fog area. The new id; -1 for an empty
// name; 0 without the level map or the factory, when nothing was made or the first object made
// is no bonus (then nothing is kept).
i32 SpawnBonusByName(const char* name, Point point, const Map::cObject* source, i32 lifeMs);
