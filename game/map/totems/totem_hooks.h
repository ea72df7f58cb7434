#pragma once
// What the effects ask of the level's totems: their fire stages by map object id.

namespace Map {

// The walking fire made as its own class, and the fire stages of the level map's totems.
void InstallTotemHooks();

}  // namespace Map
