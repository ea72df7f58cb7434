/*
 * Turns a type word into a new task object by searching a constant table that pairs the words with
 * functions making the matching classes. A new kind needs only its include and a table row.
 */
#include "game/core/tasks/task_kinds.h"

#include "engine/sys/str.h"
#include "game/core/tasks/build_building.h"
#include "game/core/tasks/build_vehicle.h"
#include "game/core/tasks/burn_fire.h"
#include "game/core/tasks/collect_resource.h"
#include "game/core/tasks/remove_obstacle.h"
#include "game/core/tasks/repair_object.h"
#include "game/core/tasks/warm_persons.h"

namespace Task {

namespace {

// Gives the task classes' constructors one common function type, since a constructor's own address
// cannot be stored in the table.
template <class T>
cLevelTask* Make() {
  return new T();
}

struct cKind {
  const char* word;
  cLevelTask* (*make)();
};

constexpr cKind kKinds[] = {
    {"collectResource", Make<cCollectResource>},
    {"repair", Make<cRepairObject>},
    {"build", Make<cBuildBuilding>},
    {"pick", Make<cRemoveObstacle>},
    {"fire", Make<cBurnFire>},
    {"baloon", Make<cBuildBaloon>},
    {"sledge", Make<cBuildSledge>},
    {"ship", Make<cBuildShip>},
    {"warmPersons", Make<cWarmPersons>},
};

}  // namespace

// The object comes from plain new and is kept nowhere here, so the receiver becomes responsible
// for deleting it.
cLevelTask* NewLevelTaskOfKind(const char* word) {
  for (const cKind& kind : kKinds) {
    if (strEqualNoCase(word, kind.word)) return kind.make();
  }
  return nullptr;
}

}  // namespace Task
