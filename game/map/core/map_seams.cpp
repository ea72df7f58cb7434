#include "game/map/core/map_seams.h"

#include "game/map/bonuses/bonus.h"

Icon::cHintInfo* CreateObjectHintWindow() { return nullptr; }
void DestroyObjectHintWindow(Icon::cHintInfo*) {}

Map::cObject* CreateLevelDarkness() { return nullptr; }
void ResizeLevelDarkness(Map::cObject*, i32, i32) {}

bool SetSpawnedBonusLife(Map::cObject* object, i32 lifeMs) {
  auto* bonus = dynamic_cast<Map::cBonus*>(object);
  if (bonus == nullptr) return false;
  bonus->SetLifeTime(lifeMs);
  return true;
}

void UpdateSpawnedBonusEffect(Map::cObject* object) {
  if (auto* bonus = dynamic_cast<Map::cBonus*>(object)) bonus->UpdateEffectPosition();
}
