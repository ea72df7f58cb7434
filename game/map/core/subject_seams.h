#pragma once
// Where a subject object meets kinds that are built apart from it: its attached effect (the
// effect classes, each call doing nothing for null) and the hint icon's own fold-away.
#include "engine/sys/types.h"

namespace FxManager {
class cSimpleEffect;
}
namespace Map {
class cObject;
}

// Advances the effect by seconds; nothing for null.
void UpdateAttachedEffect(FxManager::cSimpleEffect* effect, f32 seconds);
void DrawAttachedEffect(FxManager::cSimpleEffect* effect);
// Starts the effect at the point.
void StartAttachedEffect(FxManager::cSimpleEffect* effect, f32 x, f32 y);
void DeleteAttachedEffect(FxManager::cSimpleEffect* effect);
// Folds a hint icon away after its linger and fade; false when the child is no hint icon.
bool FoldHintAway(Map::cObject* hint);
