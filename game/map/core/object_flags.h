#pragma once
// The flag word of every map object, its debug bits, and what a map object's draw receives.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

namespace Map {

namespace ObjectFlags {
constexpr u32 RemoveMe = 1;      // the container removes the object at the end of its update pass
constexpr u32 Hidden = 2;        // not drawn, sorted last, skipped by picking with filter bit 0
constexpr u32 Obstacle = 4;      // the obstacle rectangle blocks the path grid
constexpr u32 FogArea = 8;       // the fog ellipse is uncovered when the object goes away
constexpr u32 Operable = 16;     // workers can operate the object
constexpr u32 Focused = 32;      // the object holds the mouse focus
constexpr u32 Highlighted = 64;  // the highlight pulse runs
constexpr u32 Pickable = 128;
constexpr u32 DeleteOnRemove = 512;     // heap object: destroyed and freed
constexpr u32 DestructOnRemove = 1024;  // arena object: destroyed in place
}  // namespace ObjectFlags

namespace ObjectDebugBits {
constexpr u32 ShowBound = 1;
constexpr u32 ShowSupportPoints = 2;
constexpr u32 ShowId = 4;
}  // namespace ObjectDebugBits

}  // namespace Map

// What the container hands each object's draw: a target (null draws nothing), the integer offset
// of the screen shake and the shock-wave ripple, the scale and the alpha.
struct cMapDrawContext {
  const void* target = nullptr;
  i32 offsetX = 0;
  i32 offsetY = 0;
  f32 scaleX = 1.0f;
  f32 scaleY = 1.0f;
  i32 alpha = 255;
};

// The rounded point moved by the context's offset.
inline Point OffsetRoundedPoint(const FloatPoint& point, const cMapDrawContext& context) {
  const Point at = GetRoundedPosition(point);
  return {at.x + context.offsetX, at.y + context.offsetY};
}
