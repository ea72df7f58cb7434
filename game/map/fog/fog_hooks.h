#pragma once
// The level hooks the fog and the darkness fill: whether the fog covers a point, and the level's
// darkness as an observer, its nightfall and its pointer light.

namespace Map {

void InstallFogHooks();

}  // namespace Map
