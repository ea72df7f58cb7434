#include "game/map/core/map_seams.h"

Icon::cHintInfo* CreateObjectHintWindow() { return nullptr; }
void DestroyObjectHintWindow(Icon::cHintInfo*) {}

Map::cObject* CreateLevelDarkness() { return nullptr; }
void ResizeLevelDarkness(Map::cObject*, i32, i32) {}

bool SetSpawnedBonusLife(Map::cObject*, i32) { return false; }
void UpdateSpawnedBonusEffect(Map::cObject*) {}
