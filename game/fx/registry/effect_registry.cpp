/*
 * Owns one instance of each named effect and passes the level's update and draw calls on to them.
 * LoadEffects builds the set from one file, and FreeEffects empties it; in between, the getters
 * hand out plain pointers that stay owned here and are null when an effect could not be made. The
 * walking fire and the totem stages are reached through installed function pointers, which loading
 * and freeing leave alone. The walking-fire hooks must be set before LoadEffects, since that is
 * where the fire is created.
 */
#include "game/fx/registry/effect_registry.h"

#include <new>

#include "game/fx/effects/cascade_effect.h"
#include "game/fx/effects/fireworks.h"
#include "game/fx/effects/simple_effect.h"
#include "game/fx/effects/spread_effect.h"
#include "game/fx/effects/task_effect.h"

namespace FxManager {

namespace {

// The last fire stage of a totem.
constexpr i32 kTotemLastFireStage = 5;

// Each slot is null until loaded and again after FreeEffects, so users test before each call. A
// new slot also needs its line in LoadEffects and FreeEffects, and in UpdateEffects and
// DrawEffects if it is to run in place.
struct Registry {
  cTotemFire* totemFire = nullptr;
  cSimpleEffect* totemWalkingFire = nullptr;
  cSimpleEffect* buildingCreated = nullptr;
  cSpreadEffect* buildingWarmed = nullptr;
  cSimpleEffect* bonusAppear = nullptr;
  cFireWorks* fireWorks = nullptr;
  cTaskEffect* taskCompleted = nullptr;
  cSnow* snow = nullptr;
  cMultiEffect* gates = nullptr;
  cMultiEffect* meteorFall = nullptr;
  cSimpleEffect* meteorBoom = nullptr;
  cSimpleEffect* lightning = nullptr;
  cShamanEffect* shamanBridge = nullptr;
  cMultiEffect* bookEffect = nullptr;
  cSpreadEffect* medalFly = nullptr;
};

Registry g_registry;
cWalkingFireHooks g_walkingFire;
// Both stage functions may be null: reading then gives -1 and setting does nothing.
TotemFireStageLookup g_fireStage = nullptr;
TotemFireStageSetter g_setFireStage = nullptr;

// A new effect of kind T loaded from its section; null when it cannot be made.
template <class T>
T* Make(const char* file, const char* section) {
  T* effect = new (std::nothrow) T();
  if (effect != nullptr) effect->Load(file, section);
  return effect;
}

template <class T>
void Free(T*& effect) {
  delete effect;
  // Clearing the slot keeps the getters from returning a deleted effect and makes a second free
  // harmless.
  effect = nullptr;
}

}  // namespace

void LoadEffects(const char* file) {
  // Releases the previous set first, so loading again does not leak; pointers taken from the
  // getters before this call become invalid.
  FreeEffects();
  Registry& r = g_registry;
  r.totemFire = Make<cTotemFire>(file, "totemFire");
  // Without a create hook the slot stays null, and the level then counts the totems as lit.
  if (g_walkingFire.create != nullptr) {
    r.totemWalkingFire = g_walkingFire.create();
    if (r.totemWalkingFire != nullptr) r.totemWalkingFire->Load(file, "totemWalkingFire");
  }
  r.buildingCreated = Make<cSimpleEffect>(file, "buildingCreated");
  r.buildingWarmed = Make<cSpreadEffect>(file, "buildingWarmed");
  r.bonusAppear = Make<cSimpleEffect>(file, "bonusAppear");
  r.fireWorks = Make<cFireWorks>(file, "fireWorks");
  // Not built through Make, because this effect is set up by CreateFlyers instead of Load.
  r.taskCompleted = new (std::nothrow) cTaskEffect();
  if (r.taskCompleted != nullptr) r.taskCompleted->CreateFlyers(file, "taskCompleted");
  r.snow = Make<cSnow>(file, "snow");
  r.gates = Make<cMultiEffect>(file, "Gates");
  r.meteorFall = Make<cMultiEffect>(file, "meteorFall");
  r.meteorBoom = Make<cSimpleEffect>(file, "meteorBoom");
  r.lightning = Make<cSimpleEffect>(file, "lightning");
  r.shamanBridge = Make<cShamanEffect>(file, "shamanBridge");
  r.bookEffect = Make<cMultiEffect>(file, "bookEffect");
  r.medalFly = Make<cSpreadEffect>(file, "medalFly");
}

// Steps only the effects that play in place. The building, bonus, book, medal and totem fire slots
// are loaded and handed out by their getters but not advanced here.
void UpdateEffects(f32 dt) {
  Registry& r = g_registry;
  if (r.totemWalkingFire != nullptr) r.totemWalkingFire->Update(dt);
  if (r.fireWorks != nullptr) r.fireWorks->Update(dt);
  UpdateTaskFlyers(dt);
  if (r.snow != nullptr) r.snow->Update(dt);
  if (r.gates != nullptr) r.gates->Update(dt);
  if (r.meteorBoom != nullptr) r.meteorBoom->Update(dt);
  if (r.meteorFall != nullptr) r.meteorFall->Update(dt);
  if (r.lightning != nullptr) r.lightning->Update(dt);
  if (r.shamanBridge != nullptr) r.shamanBridge->Update(dt);
}

// The order is the layering, with later effects painted over earlier ones: snow covers the
// meteors, and the shaman bridge covers the snow. Task flyers are not drawn here; they have their
// own call, so the level can place them separately.
void DrawEffects() {
  Registry& r = g_registry;
  if (r.totemWalkingFire != nullptr) r.totemWalkingFire->Draw();
  if (r.fireWorks != nullptr) r.fireWorks->Draw();
  if (r.gates != nullptr) r.gates->Draw();
  if (r.lightning != nullptr) r.lightning->Draw();
  if (r.meteorBoom != nullptr) r.meteorBoom->Draw();
  if (r.meteorFall != nullptr) r.meteorFall->Draw();
  if (r.snow != nullptr) r.snow->Draw();
  if (r.shamanBridge != nullptr) r.shamanBridge->Draw();
}

void FreeEffects() {
  Registry& r = g_registry;
  Free(r.totemFire);
  Free(r.totemWalkingFire);
  Free(r.buildingCreated);
  Free(r.buildingWarmed);
  Free(r.bonusAppear);
  Free(r.fireWorks);
  Free(r.taskCompleted);
  Free(r.snow);
  Free(r.gates);
  Free(r.meteorFall);
  Free(r.meteorBoom);
  Free(r.shamanBridge);
  Free(r.bookEffect);
  Free(r.medalFly);
  Free(r.lightning);
}

cTotemFire* TotemFire() { return g_registry.totemFire; }
cSimpleEffect* TotemWalkingFire() { return g_registry.totemWalkingFire; }
cSimpleEffect* BuildingCreated() { return g_registry.buildingCreated; }
cSpreadEffect* BuildingWarmed() { return g_registry.buildingWarmed; }
cSimpleEffect* BonusAppear() { return g_registry.bonusAppear; }
cFireWorks* FireWorks() { return g_registry.fireWorks; }
cTaskEffect* TaskCompleted() { return g_registry.taskCompleted; }
cSnow* Snow() { return g_registry.snow; }
cMultiEffect* Gates() { return g_registry.gates; }
cMultiEffect* MeteorFall() { return g_registry.meteorFall; }
cSimpleEffect* MeteorBoom() { return g_registry.meteorBoom; }
cSimpleEffect* Lightning() { return g_registry.lightning; }
cShamanEffect* ShamanBridge() { return g_registry.shamanBridge; }
cMultiEffect* BookEffect() { return g_registry.bookEffect; }
cSpreadEffect* MedalFly() { return g_registry.medalFly; }

void StartTaskFlyer(const f32 (&from)[2], const f32 (&to)[2]) {
  if (g_registry.taskCompleted != nullptr) g_registry.taskCompleted->StartFlyer(from, to);
}

// The result is false whether or not a task effect exists, so it says nothing about flyers still
// moving.
bool UpdateTaskFlyers(f32 dt) {
  if (g_registry.taskCompleted != nullptr) g_registry.taskCompleted->UpdateFlyers(dt);
  return false;
}

void DrawTaskFlyers() {
  if (g_registry.taskCompleted != nullptr) g_registry.taskCompleted->DrawFlyers();
}

bool AreWalkingFireTotemsLit() {
  const cSimpleEffect* fire = g_registry.totemWalkingFire;
  // With no fire or an absent hook there is nothing to wait for, so the answer is true and the
  // caller is not held up.
  if (fire == nullptr || g_walkingFire.totemCount == nullptr || g_walkingFire.totemId == nullptr ||
      g_fireStage == nullptr)
    return true;
  const i32 count = g_walkingFire.totemCount(*fire);
  for (i32 i = 0; i < count; ++i) {
    const i32 stage = g_fireStage(g_walkingFire.totemId(*fire, i));
    // A negative stage does not block: stages 5, -1, 5 count as lit, while 5, 4 do not. An empty
    // list is lit too.
    if (stage >= 0 && stage < kTotemLastFireStage) return false;
  }
  return true;
}

void SetWalkingFireHooks(const cWalkingFireHooks& hooks) { g_walkingFire = hooks; }

void ResetWalkingFire() {
  // The hook takes a reference, so the fire must exist before it is called; otherwise the reset is
  // skipped.
  if (g_registry.totemWalkingFire != nullptr && g_walkingFire.reset != nullptr)
    g_walkingFire.reset(*g_registry.totemWalkingFire);
}

void SetTotemFireStageLookup(TotemFireStageLookup lookup) { g_fireStage = lookup; }

void SetTotemFireStageSetter(TotemFireStageSetter setter) { g_setFireStage = setter; }

// The -1 given without a lookup lies outside the burning stages, so callers can tell it from stage
// 0.
i32 TotemFireStage(i32 objectId) { return g_fireStage != nullptr ? g_fireStage(objectId) : -1; }

void SetTotemFireStage(i32 objectId, i32 stage) {
  if (g_setFireStage != nullptr) g_setFireStage(objectId, stage);
}

}  // namespace FxManager
