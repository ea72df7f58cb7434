#include "game/map/core/subject_seams.h"

void UpdateAttachedEffect(FxManager::cSimpleEffect*, f32) {}
void DrawAttachedEffect(FxManager::cSimpleEffect*) {}
void StartAttachedEffect(FxManager::cSimpleEffect*, f32, f32) {}
void DeleteAttachedEffect(FxManager::cSimpleEffect*) {}
bool FoldHintAway(Map::cObject*) { return false; }
