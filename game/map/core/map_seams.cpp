/*
 * Gives the map core plain functions for the hint window, the level's darkness and spawned
 * bonuses. Objects come in as Map::cObject and are cast down here; a failed cast makes the call do
 * nothing or return false. The hint window lives on the heap, the darkness in the level arena.
 */
#include "game/map/core/map_seams.h"

#include <new>

#include "game/core/util/allocator.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/core/map_globals.h"
#include "game/map/fog/dark.h"
#include "game/map/icons/hint_info.h"

Icon::cHintInfo* CreateObjectHintWindow() {
  auto* window = new Icon::cHintInfo();
  window->LoadFromIni(Icon::cHintInfo::kFile, Icon::cHintInfo::kSection);
  return window;
}

void DestroyObjectHintWindow(Icon::cHintInfo* window) { delete window; }

Map::cObject* CreateLevelDarkness() {
  // In the level arena: the map destroys it in place and the arena frees it.
  if (gLevelArena == nullptr) return nullptr;
  // When Alloc gives null nothing is constructed and the caller gets null; there is no heap
  // fallback.
  void* memory = gLevelArena->Alloc(u32(sizeof(Map::cDark)));
  return memory != nullptr ? new (memory) Map::cDark() : nullptr;
}

void ResizeLevelDarkness(Map::cObject* darkness, i32 width, i32 height) {
  if (auto* dark = dynamic_cast<Map::cDark*>(darkness)) dark->Resize(width, height);
}

bool SetSpawnedBonusLife(Map::cObject* object, i32 lifeMs) {
  auto* bonus = dynamic_cast<Map::cBonus*>(object);
  if (bonus == nullptr) return false;
  bonus->SetLifeTime(lifeMs);
  return true;
}

void UpdateSpawnedBonusEffect(Map::cObject* object) {
  if (auto* bonus = dynamic_cast<Map::cBonus*>(object)) bonus->UpdateEffectPosition();
}
