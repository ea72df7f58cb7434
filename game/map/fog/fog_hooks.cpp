/*
 * Fills the level hooks with functions that look up gFog and gLevelDark afresh on each call, so
 * the hooks hold no pointer to either; without them the cover query answers false and the darkness
 * calls do nothing.
 */
#include "game/map/fog/fog_hooks.h"

#include "game/core/events/level_hooks.h"
#include "game/map/core/map_globals.h"
#include "game/map/fog/dark.h"
#include "game/map/fog/fog.h"

namespace Map {

namespace {

// Null when gLevelDark is null or holds some other type.
cDark* LevelDark() { return dynamic_cast<cDark*>(gLevelDark); }

bool FogCovers(Point at) { return gFog != nullptr && gFog->IsCovered(at); }

Game::cObserver* DarkObserver() { return LevelDark(); }

void StartNightfall(i32 ms) {
  if (cDark* dark = LevelDark()) dark->StartNightfall(ms);
}

void SetCursorLight(Point at) {
  if (cDark* dark = LevelDark()) dark->SetCursorLight(at);
}

}  // namespace

void InstallFogHooks() {
  Game::cLevelHooks& hooks = Game::LevelHooks();
  hooks.fogCovers = FogCovers;
  hooks.dark.observer = DarkObserver;
  hooks.dark.startNightfall = StartNightfall;
  hooks.dark.setCursorLight = SetCursorLight;
}

}  // namespace Map
