/*
 * Passes calls on to the effect and the hint icon, whose full types are included here so that
 * callers can work with forward declarations.
 */
#include "game/map/core/subject_seams.h"

#include "game/fx/effects/simple_effect.h"
#include "game/map/icons/object_info.h"

void UpdateAttachedEffect(FxManager::cSimpleEffect* effect, f32 seconds) {
  if (effect != nullptr) effect->Update(seconds);
}

void DrawAttachedEffect(FxManager::cSimpleEffect* effect) {
  if (effect != nullptr) effect->Draw();
}

void StartAttachedEffect(FxManager::cSimpleEffect* effect, f32 x, f32 y) {
  if (effect != nullptr) effect->Start(x, y);
}

// The full type must be known here for its destructor to run.
void DeleteAttachedEffect(FxManager::cSimpleEffect* effect) { delete effect; }

// The cast gives null for a null child as well as for another kind, so both answer false.
bool FoldHintAway(Map::cObject* hint) {
  auto* info = dynamic_cast<Icon::cObjectInfo*>(hint);
  if (info == nullptr) return false;
  info->StartHide(true);
  return true;
}
