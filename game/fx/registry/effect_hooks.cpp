#include "game/fx/registry/effect_hooks.h"

#include "game/core/level/level_hooks.h"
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
}

}  // namespace FxManager
