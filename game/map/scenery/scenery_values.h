#pragma once
// The numbers a scenery object reads from a map, held where its draws and timers stay sane.
#include <cmath>

#include "engine/sys/types.h"
#include "game/map/core/map_object.h"

namespace Map {

// A length or angle: finite and within the map's coordinate limit; anything else is 0.
inline f32 SceneryFloat(f32 v) {
  if (!std::isfinite(v)) return 0.0f;
  const f32 limit = f32(cObject::kCoordinateLimit);
  return v < -limit ? -limit : (v > limit ? limit : v);
}

// A size factor: finite and within +-kSceneryScaleLimit; anything else is 0.
constexpr f32 kSceneryScaleLimit = 1000.0f;
inline f32 SceneryScale(f32 v) {
  if (!std::isfinite(v)) return 0.0f;
  return v < -kSceneryScaleLimit ? -kSceneryScaleLimit : (v > kSceneryScaleLimit ? kSceneryScaleLimit : v);
}

}  // namespace Map
