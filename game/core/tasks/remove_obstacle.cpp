/*
 * Feeds picks and removals alike into CountObject, whatever isRemove says; the flag is only loaded
 * and saved here.
 */
#include "game/core/tasks/remove_obstacle.h"

#include "engine/sys/ini.h"

namespace Task {

bool cRemoveObstacle::Load(const char* path, const char* section) {
  if (!cLevelTask::Load(path, section)) return false;
  isRemove = iniGetInt(path, section, "isRemove", 0) != 0;
  return true;
}

void cRemoveObstacle::Save(const char* path) {
  cLevelTask::Save(path);
  if (path == nullptr || path[0] == '\0' || name.Length() == 0) return;
  iniSetInt(path, name.Text(), "isRemove", isRemove ? 1 : 0);
}

void cRemoveObstacle::OnEvent(const cGameEvent& event) {
  cLevelTask::OnEvent(event);
  if (event.id != EventBonusPicked && event.id != EventBonusResourcePicked && event.id != EventObstacleRemoved) return;
  // There is no check of done, so matching hits on a counted group still raise objectsCount and
  // report progress after completion.
  CountObject(event.type, event.tag, event.subType, EventPoint(event));
}

}  // namespace Task
