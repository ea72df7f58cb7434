#include "game/fx/registry/effect_hooks.h"

#include "game/core/events/level_hooks.h"
#include "game/fx/effects/fireworks.h"
#include "game/fx/registry/effect_registry.h"

namespace FxManager {

void InstallEffectHooks() {
  Game::cLevelHooks::Effects& hooks = Game::LevelHooks().effects;
  hooks.update = UpdateEffects;
  hooks.startFireworks = [] {
    if (cFireWorks* show = FireWorks()) show->Start();
  };
  hooks.fireworksRunning = [] { return FireWorks() != nullptr && FireWorks()->IsRunning(); };
  hooks.walkingFireTotemsLit = AreWalkingFireTotemsLit;
  hooks.draw = DrawEffects;
  hooks.drawTaskFlyers = DrawTaskFlyers;
  hooks.startTaskFlyer = [](Point from, Point to) {
    const f32 start[2] = {static_cast<f32>(from.x), static_cast<f32>(from.y)};
    const f32 end[2] = {static_cast<f32>(to.x), static_cast<f32>(to.y)};
    StartTaskFlyer(start, end);
  };
}

}  // namespace FxManager
