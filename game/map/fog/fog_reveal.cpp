// The fog thinned and thickened: ellipses, animated reveals, the events that ask for them and the
// question whether a point is covered.
#include <algorithm>
#include <cmath>

#include "game/core/debug/debug_switches.h"
#include "game/core/events/game_event.h"
#include "game/fx/effects/simple_effect.h"
#include "game/fx/registry/effect_registry.h"
#include "game/map/fog/fog.h"

namespace Map {

namespace {

constexpr i32 kEllipseMargin = 50;     // px beyond rx that the visited cells reach
constexpr f32 kSoftClearCore = 0.2f;   // d below this is cleared outright
constexpr f32 kSoftRimDensity = 0.9f;  // share of full fog the soft rim rises to
constexpr f32 kWalkingFireX = 0.0f;
constexpr f32 kWalkingFireY = -1000.0f;

// Truncating toward zero, as the cells are counted.
i64 CellOf(i64 v) { return v / cFog::kCellSize; }

i32 ClampToRange(i64 v, i32 lo, i32 hi) { return v < lo ? lo : v > hi ? hi : i32(v); }

// The cell at or below v, rounding toward minus infinity.
i64 FloorCellOf(i64 v) { return v >= 0 ? v / cFog::kCellSize : -((-v + cFog::kCellSize - 1) / cFog::kCellSize); }

// Narrows the columns first..last of a row to those whose top or bottom vertex holds fog (alpha
// above 0); false when none does.
bool NarrowToFog(const u32* row, i32& first, i32& last) {
  auto fogged = [row](i32 k) { return ((row[2 * k] | row[2 * k + 1]) >> 24) != 0; };
  while (first <= last && !fogged(first)) ++first;
  while (last > first && !fogged(last)) --last;
  return first <= last;
}

}  // namespace

void cFog::ClearEllipse(Point at, i32 rx, i32 ry, bool soft) {
  if (rx == 0) return;
  if (ry == 0) ry = rx;
  const i64 cx = kCellSize * CellOf(at.x) + kCellSize / 2;
  const i64 cy = kCellSize * CellOf(at.y) + kCellSize / 2;
  // The rows are sized by rx as well; the ranges are cut to the grid, which skips the rest.
  i32 k0 = ClampToRange(CellOf(cx - rx - kEllipseMargin) - 1, 0, columns);
  i32 k1 = ClampToRange(CellOf(cx + rx + kEllipseMargin) + 1, -1, columns - 1);
  i32 r0 = ClampToRange(CellOf(cy - rx - kEllipseMargin) - 1, 0, rows);
  i32 r1 = ClampToRange(CellOf(cy + rx + kEllipseMargin) + 1, -1, rows - 1);
  // Vertices outside the ellipse's box are never cleared: the loops leave them out.
  const i64 ax = rx < 0 ? -i64(rx) : i64(rx);
  const i64 ay = ry < 0 ? -i64(ry) : i64(ry);
  k0 = i32(std::max<i64>(k0, FloorCellOf(cx - ax)));
  k1 = i32(std::min<i64>(k1, FloorCellOf(cx + ax) + 1));
  r0 = i32(std::max<i64>(r0, FloorCellOf(cy - ay) - 1));
  r1 = i32(std::min<i64>(r1, FloorCellOf(cy + ay) + 1));
  const f32 rx2 = f32(i64(rx) * rx);
  const f32 ry2 = f32(i64(ry) * ry);
  for (i32 r = r0; r <= r1; ++r) {
    // A soft clear only lowers: the clear columns at either end of the row's box stay as they are.
    i32 first = k0, last = k1;
    if (soft && !NarrowToFog(colourGrid[r], first, last)) continue;
    for (i32 k = first; k <= last; ++k) {
      const i64 dx = i64(kCellSize) * k - cx;
      const f32 across = f32(dx * dx) / rx2;
      for (i32 bottom = 0; bottom < 2; ++bottom) {
        // Within the grid: the ranges above are cut to it.
        u32& vertex = colourGrid[r][2 * k + bottom];
        // A soft clear only lowers: a clear vertex stays as it is.
        if (soft && (vertex >> 24) == 0) continue;
        const i64 dy = i64(kCellSize) * (r + bottom) - cy;
        const f32 d = across + f32(dy * dy) / ry2;
        if (!(d < 1.0f)) continue;
        if (!soft) {
          SetAlpha(vertex, 1.0f, false);
        } else if (d < kSoftClearCore) {
          SetAlpha(vertex, 0.0f, true);
        } else {
          SetAlpha(vertex, (d - kSoftClearCore) * 1.25f * kSoftRimDensity, true);
        }
      }
    }
  }
}

bool cFog::IsCovered(Point at) const {
  if (DebugSwitchOn(DebugSwitch::Game_Map_Hide_Fog)) return false;
  const i32 k = at.x / kCellSize;
  const i32 r = at.y / kCellSize;
  if (k < 0 || k >= columns || r < 0 || r >= rows) return true;
  return alphaScale - f32(VertexAlpha(r, 2 * k)) < 10.0f;
}

void cFog::StartReveal(Point at, i32 rx, i32 ry, i32 duration, i32 delay) {
  cFogReveal reveal;
  reveal.delay.period = delay;
  reveal.radiusX.Set(duration, 0.0f, f32(rx));
  reveal.radiusY.Set(duration, 0.0f, f32(ry));
  // The ramps wait for the delay.
  reveal.radiusX.timer.Set(kTimerFinished, true);
  reveal.radiusY.timer.Set(kTimerFinished, true);
  reveal.x = at.x;
  reveal.y = at.y;
  reveals.Append(reveal);
}

void cFog::RunReveals(i32 dt) {
  i32 i = 0;
  while (i < reveals.Count()) {
    cFogReveal& reveal = reveals[i];
    if (!reveal.delay.Has(kTimerFinished)) {
      if (reveal.delay.Update(dt)) {
        reveal.radiusX.Restart();
        reveal.radiusY.Restart();
      }
      ++i;
      continue;
    }
    ClearEllipse(Point{reveal.x, reveal.y}, i32(std::nearbyint(reveal.radiusX.current)),
                 i32(std::nearbyint(reveal.radiusY.current)), true);
    const bool done = reveal.radiusX.Advance(dt);
    reveal.radiusY.Advance(dt);
    if (done) {
      reveals.RemoveAt(i);  // the next one moves into place and runs in this pass
    } else {
      ++i;
    }
  }
}

bool cFog::Update(i32 dt) {
  RunReveals(dt);
  return false;
}

void cFog::OnEvent(const cGameEvent& event) {
  const Point at{event.x, event.y};
  switch (event.id) {
    case EventFogReveal:
      if (event.extra[1] == 0) {
        ClearEllipse(at, event.value, event.extra[0], true);
      } else {
        StartReveal(at, event.value, event.extra[0], event.extra[1], event.extra[2]);
      }
      break;
    case EventFogCover:
      ClearEllipse(at, event.value, event.extra[0], false);
      break;
    case EventTotemLit:
      litTotems += 1;
      if (litTotems == expectedTotems) {
        areTotemsDone = 1;
        if (FxManager::cSimpleEffect* fire = FxManager::TotemWalkingFire()) fire->Start(kWalkingFireX, kWalkingFireY);
      }
      break;
    default:
      break;
  }
}

}  // namespace Map
