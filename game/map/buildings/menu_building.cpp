/*
 * Loads an idle and a work animation set for a map picture and draws one of them around the
 * object's own image. Both loaders read the episode before they load the sets, because the episode
 * chooses the key under which the script is looked up. PostLoadInit starts the idle set, and from
 * then on UpdateAnimation advances both.
 */
#include "game/map/buildings/menu_building.h"

#include <string>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/buildings/building.h"

namespace Map {

void cBuildingForMenuMap::LoadSets() {
  const std::string script =
      iniGetString(cBuilding::kKindsFile, subType.Text(), cBuilding::AnimScriptKey(episode).Text(), "");
  // A kind without a script loads no animation, and the object still loads successfully.
  if (script.empty()) return;
  idleSet.Load(script.c_str(), "Idle");
  workSet.Load(script.c_str(), "WorkerOperation");
}

bool cBuildingForMenuMap::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  episode = iniGetInt(file, section, "episode", 0);
  level = iniGetInt(file, section, "level", 0);
  LoadSets();
  return true;
}

bool cBuildingForMenuMap::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  if (!s.ReadI32(episode)) return false;
  LoadSets();
  return s.ReadI32(level);
}

// Episode comes before level, the order in which LoadBinary reads them back.
void cBuildingForMenuMap::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteI32(episode);
  s.WriteI32(level);
}

void cBuildingForMenuMap::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetInt(file, name.Text(), "episode", episode);
  iniSetInt(file, name.Text(), "level", level);
}

void cBuildingForMenuMap::PostLoadInit() {
  cObject::PostLoadInit();
  idleSet.position = RoundedPosition();
  idleSet.Play("Idle", 0);
}

void cBuildingForMenuMap::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  idleSet.Update(dt);
  if (workSet.Update(dt)) idleSet.Play("Idle", 0);
}

void cBuildingForMenuMap::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  // The work set is drawn for as long as its clock is unfinished; otherwise the idle set shows.
  const cAnimationSet& running = !workSet.clock.Has(kTimerFinished) ? workSet : idleSet;
  const Point at = RoundedPosition();
  const Point shown{at.x + context->offsetX, at.y + context->offsetY};
  running.DrawBack(shown, false, 0, 0);
  cObject::Draw(context);
  running.DrawFront(shown, false, 0, 0);
}

}  // namespace Map
