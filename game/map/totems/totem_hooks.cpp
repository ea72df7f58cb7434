/*
 * Hands the effects two functions that find a totem of the level map by object id at each call, so
 * no totem pointer is kept between calls.
 */
#include "game/map/totems/totem_hooks.h"

#include "game/fx/effects/totem_walking_fire.h"
#include "game/fx/registry/effect_registry.h"
#include "game/map/core/map.h"
#include "game/map/totems/totem.h"

namespace Map {

namespace {

cTotem* LevelTotem(i32 objectId) {
  if (gLevelMap == nullptr) return nullptr;
  return dynamic_cast<cTotem*>(gLevelMap->FindObject(objectId));
}

i32 FireStageOf(i32 objectId) {
  cTotem* totem = LevelTotem(objectId);
  // Here -1 means no such totem, while a totem that has no fire answers kNoFireStage, which is 5.
  return totem != nullptr ? totem->GetFireStage() : -1;
}

void SetFireStageOf(i32 objectId, i32 stage) {
  if (cTotem* totem = LevelTotem(objectId)) totem->SetFireStage(stage);
}

}  // namespace

void InstallTotemHooks() {
  FxManager::InstallWalkingFire();
  FxManager::SetTotemFireStageLookup(FireStageOf);
  FxManager::SetTotemFireStageSetter(SetFireStageOf);
}

}  // namespace Map
