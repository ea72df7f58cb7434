#pragma once
// Bonuses created by name while a level runs (the score bonuses, bonus places).
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

namespace Map {
class cObject;
}

constexpr const char* kBonusesFile = "data/bonus/bonuses.ini";

// The bonus of that section of "data/bonus/bonuses.ini" with its child icons, at the point;
// prepare readies the first object made with the value (false: it is no bonus, and nothing is
// kept); a source lends its support points and fog area. The new id; -1 for an empty name; 0
// without the level map or the factory, when nothing was made or the first object made is no
// bonus (logged).
i32 SpawnBonus(const char* name, Point point, const Map::cObject* source, bool (*prepare)(Map::cObject*, i32),
               i32 value);
// SpawnBonus with the life time given to the bonus.
i32 SpawnBonusByName(const char* name, Point point, const Map::cObject* source, i32 lifeMs);
