#pragma once
// What the level calls in the buildings: the build command on a building place, the place's
// offers for the build window, and what the hints for refused orders ask of subject objects and
// buildings (an order's shortfall, an upgrade's cost, the produced resource, whether ordered).

namespace Map {

// Installs the buildings' level hooks; called once at start-up.
void InstallBuildingHooks();

}  // namespace Map
