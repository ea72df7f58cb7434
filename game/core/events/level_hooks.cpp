#include "game/core/events/level_hooks.h"

namespace Game {

cLevelHooks& LevelHooks() {
  static cLevelHooks hooks;
  return hooks;
}

}  // namespace Game
