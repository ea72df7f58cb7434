/*
 * Connects the level's effect hooks to the registry and builds flying messages for the level map.
 * The hooks look up the fireworks on each call, so they keep working after the registry is loaded
 * again or freed.
 */
#include "game/fx/registry/effect_hooks.h"

#include "game/core/events/level_hooks.h"
#include "game/fx/effects/fireworks.h"
#include "game/fx/registry/effect_registry.h"
#include "game/core/anim/animation_manager.h"
#include "game/fx/ambient/flying_message.h"
#include "game/map/core/map.h"
#include "game/map/core/object_factory.h"

namespace FxManager {

void ShowFlyingMessage(Point at, const wchar16* text, const char* animation) {
  // Both are tested before anything is created, so no message is made without a map to take it.
  if (gObjectFactory == nullptr || gLevelMap == nullptr) return;
  Map::cObject* made = gObjectFactory->Create("fx", "flyingMessage");
  auto* message = dynamic_cast<Fx::cFlyingMessage*>(made);
  if (message == nullptr) {
    // The cast also fails for an object of another type, which must be destroyed because no map
    // holds it.
    if (made != nullptr) Map::DestroyObject(made);
    return;
  }
  message->SetPosition(at);
  message->SetText(text, animation != nullptr ? Core::AnimationManager().Get(animation) : nullptr);
  // Added last, once position and text are set.
  gLevelMap->AddObject(message);
}

void InstallEffectHooks() {
  Game::cLevelHooks::Effects& hooks = Game::LevelHooks().effects;
  hooks.update = UpdateEffects;
  hooks.startFireworks = [] {
    if (cFireWorks* show = FireWorks()) show->Start();
  };
  hooks.fireworksRunning = [] { return FireWorks() != nullptr && FireWorks()->IsRunning(); };
  hooks.walkingFireTotemsLit = AreWalkingFireTotemsLit;
  hooks.flyingMessage = ShowFlyingMessage;
  hooks.draw = DrawEffects;
  hooks.drawTaskFlyers = DrawTaskFlyers;
  hooks.startTaskFlyer = [](Point from, Point to) {
    const f32 start[2] = {static_cast<f32>(from.x), static_cast<f32>(from.y)};
    const f32 end[2] = {static_cast<f32>(to.x), static_cast<f32>(to.y)};
    StartTaskFlyer(start, end);
  };
}

}  // namespace FxManager
