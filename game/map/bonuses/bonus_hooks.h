#pragma once
// What the hints for refused orders ask of the bonuses: the resource a harvest option unlocks.

namespace Map {

// Fills the bonuses' hint queries; called once at start-up.
void InstallBonusHooks();

}  // namespace Map
