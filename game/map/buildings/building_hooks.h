#pragma once
// What the level calls in the buildings: the build command on a building place.

namespace Map {

// Installs the buildings' level hooks; called once at start-up.
void InstallBuildingHooks();

}  // namespace Map
