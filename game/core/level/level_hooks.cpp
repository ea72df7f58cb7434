/*
 * Keeps the one shared hook table, built with null hooks on the first call, so subsystems can
 * register in whatever order they start.
 */
#include "game/core/level/level_hooks.h"

namespace Game {

cLevelHooks& LevelHooks() {
  static cLevelHooks hooks;
  return hooks;
}

}  // namespace Game
