/*
 * Builds the map section text for a broken bridge and places a worker on a path, so that passage
 * tests state only what differs from the common case. Section values are text, which is why even
 * name hashes are turned into decimal strings.
 */
#include "tests/game/map/passages/passage_world.h"

#include "game/core/util/name_hash.h"
#include "tests/game/map/paths/ascii_grid.h"

namespace passagetest {

Keys Patch(Keys extra) {
  Keys keys{{"type", "brokenPath"},     {"subType", "bridge"},       {"x", "150"},
            {"y", "100"},               {"boundXS", "20"},           {"boundYS", "10"},
            {"anim0", "CIdle"},         {"anim1", "CAct"},           {"isObstacle", "1"},
            {"obstacleXS", "15"},       {"obstacleYS", "15"},        {"isFogArea", "1"},
            {"fogAreaRadius", "30"},    {"supportY", "25"},          {"isBroken", "1"},
            {"Person_Repair_Time", "1000"}, {"Person_Repair_Time_Wood", "1"},
            {"childScript", "data/obstacles/icons.ini"}};
  // Replaces a default of the same name or adds a new key.
  for (const auto& [k, v] : extra) keys[k] = v;
  return keys;
}

std::string TagValue(const char* name) { return std::to_string(i32(HashString(name))); }

void PutWalking(Map::cPerson& worker, std::initializer_list<Point> points) {
  // The list must hold at least one point.
  const Point first = *points.begin();
  worker.SetPosition(first);
  worker.SetHidden(false);
  if (points.size() < 2) return;
  worker.SelectAction(Map::ActionMove);
  worker.MoveTo(testsupport::PathOf(points), false, 0.0f, -1);
}

}  // namespace passagetest
