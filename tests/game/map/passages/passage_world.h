#pragma once
// Passage tests: the creatures' meadow with a broken path, a cave and a boat written as map
// sections, and a crew worker put walking along a path.
#include <initializer_list>
#include <string>

#include "game/map/workers/person.h"
#include "tests/game/map/creatures/creature_world.h"

namespace passagetest {

using creaturetest::Keys;

// A broken bridge at (150, 100): bound 20 x 10, obstacle 15 x 15, fog area 30, the repair time
// and one wood per repair; the extra keys replace those given.
Keys Patch(Keys extra = {});
std::string TagValue(const char* name);
// The crew worker at the path's first point, walking it (a single point: standing there).
void PutWalking(Map::cPerson& worker, std::initializer_list<Point> points);

}  // namespace passagetest
