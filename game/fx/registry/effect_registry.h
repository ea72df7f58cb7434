#pragma once
// The fifteen named effect prototypes of "data/fx/effects.ini": loaded once with the map
// globals, the in-place ones updated and drawn here, the templates copied by their users.
#include "engine/sys/types.h"

namespace FxManager {

class cSimpleEffect;
class cSpreadEffect;
class cSnow;
class cMultiEffect;
class cShamanEffect;
class cTotemFire;
class cFireWorks;
class cTaskEffect;

inline constexpr const char* kEffectsFile = "data/fx/effects.ini";

// Creates and loads the prototypes in their order from the file.
void LoadEffects(const char* file = kEffectsFile);
// Each existing in-place effect, in the update order; results are not used.
void UpdateEffects(f32 dt);
// Each existing in-place effect, in the draw order (the task flyers are drawn by DrawTaskFlyers).
void DrawEffects();
// Deletes the prototypes in the free order; every reference becomes null.
void FreeEffects();

// The prototypes; null before LoadEffects and after FreeEffects.
cTotemFire* TotemFire();
cSimpleEffect* TotemWalkingFire();
cSimpleEffect* BuildingCreated();
cSpreadEffect* BuildingWarmed();
cSimpleEffect* BonusAppear();
cFireWorks* FireWorks();
cTaskEffect* TaskCompleted();
cSnow* Snow();
cMultiEffect* Gates();
cMultiEffect* MeteorFall();
cSimpleEffect* MeteorBoom();
cSimpleEffect* Lightning();
cShamanEffect* ShamanBridge();
cMultiEffect* BookEffect();
cSpreadEffect* MedalFly();

// The task flyers of "taskCompleted"; nothing while it does not exist.
void StartTaskFlyer(const f32 (&from)[2], const f32 (&to)[2]);
bool UpdateTaskFlyers(f32 dt);
void DrawTaskFlyers();

// True unless a totem registered with the walking fire is an object of the level map whose
// fire stage is below 5; missing objects and non-totems are passed over.
bool AreWalkingFireTotemsLit();

// What the walking totem fire provides: its making, its reset and the ids of its registered
// totems.
struct cWalkingFireHooks {
  cSimpleEffect* (*create)() = nullptr;
  void (*reset)(cSimpleEffect& fire) = nullptr;
  i32 (*totemCount)(const cSimpleEffect& fire) = nullptr;
  i32 (*totemId)(const cSimpleEffect& fire, i32 index) = nullptr;
};
void SetWalkingFireHooks(const cWalkingFireHooks& hooks);
// The walking fire's reset, when it exists.
void ResetWalkingFire();

// What the level map provides: the fire stage of the totem with that map object id, or -1 when
// there is no such object or it is not a totem.
using TotemFireStageLookup = i32 (*)(i32 objectId);
void SetTotemFireStageLookup(TotemFireStageLookup lookup);
// What the level map provides: sets the fire stage of the totem with that map object id, when
// there is one.
using TotemFireStageSetter = void (*)(i32 objectId, i32 stage);
void SetTotemFireStageSetter(TotemFireStageSetter setter);
// Through the installed lookup and setter: -1 and nothing while none is installed.
i32 TotemFireStage(i32 objectId);
void SetTotemFireStage(i32 objectId, i32 stage);

}  // namespace FxManager
