/*
 * Keeps two values per grid vertex, the alpha drawn now and the target it may reach, and draws the
 * result as strips of triangles. Resize has to build the grid first; StartNightfall then raises
 * the targets and cuts the remembered lights into them. Update advances the clock, and
 * UpdateAnimation turns time and targets into alphas, cuts the pointer light again and joins the
 * rows. Lights pass through Reveal and SetVertex, where a permanent one lowers the target and the
 * pointer's touches only the present alpha, so that it can be restored.
 */
#include "game/map/fog/dark.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/gr/grprim.h"
#include "game/core/events/game_event.h"

namespace Map {

namespace {

constexpr f32 kLitCore = 0.2f;       // q below this is fully lit
// At q = 0.6 the share kept is 0.4 * 1.125 = 0.45; at q = 0.2 it is 0, so the slope joins the lit
// core without a step.
constexpr f32 kRimFactor = 1.125f;   // the rim at q = 1 keeps 0.9 of the darkness

// The division truncates towards zero, so values from -9 to 9 all fall in cell 0.
i64 CellOf(i64 v) { return v / cDark::kCellSize; }
i32 ClampToRange(i64 v, i32 lo, i32 hi) { return v < lo ? lo : v > hi ? hi : i32(v); }

u8 AlphaOf(u32 colour) { return u8(colour >> 24); }
u32 WithAlpha(u32 colour, u32 alpha) { return (colour & 0x00FFFFFF) | (alpha & 0xFF) << 24; }

}  // namespace

cDark::cDark() {
  SetFlag(ObjectFlags::Operable | ObjectFlags::Pickable | ObjectFlags::DeleteOnRemove, false);
  SetFlag(ObjectFlags::Hidden | ObjectFlags::DestructOnRemove, true);
  id = kObjectId;
  layer = kLayer;
}

// A row holds two vertices per column, so with 4 columns row 2, index 3 is element 2 * 8 + 3 = 19.
size_t cDark::IndexOf(i32 row, i32 index) const { return size_t(row) * size_t(2 * columns) + size_t(index); }

u32& cDark::Colour(i32 row, i32 index) {
  // Indexes outside the grid get this spare, reset to 0 at each such call, so they read as 0 and
  // writes to them are lost.
  static u32 spare;
  if (row < 0 || row >= rows || index < 0 || index >= 2 * columns) return spare = 0;
  return colours_[IndexOf(row, index)];
}

u32& cDark::Target(i32 row, i32 index) {
  static u32 spare;
  if (row < 0 || row >= rows || index < 0 || index >= 2 * columns) return spare = 0;
  return targets_[IndexOf(row, index)];
}

u8 cDark::VertexAlpha(i32 row, i32 index) const { return AlphaOf(const_cast<cDark*>(this)->Colour(row, index)); }

u32 cDark::VertexTarget(i32 row, i32 index) const { return const_cast<cDark*>(this)->Target(row, index); }

const f32* cDark::RowPositions(i32 row) const {
  if (row < 0 || row >= rows) return nullptr;
  return &positions_[IndexOf(row, 0) * 2];
}

const u32* cDark::RowColours(i32 row) const {
  if (row < 0 || row >= rows) return nullptr;
  return &colours_[IndexOf(row, 0)];
}

void cDark::Resize(i32 w, i32 h) {
  const i32 c = std::max(w, 0) / kCellSize + 2;
  // This adds the remainder instead of rounding up to a multiple of 4: a width of 800 gives 82 and
  // then 84, while 83 would become 86.
  columns = c + c % 4;
  rows = std::max(h, 0) / kCellSize + 2;
  const size_t count = size_t(2 * columns) * size_t(rows);
  colours_.assign(count, 0u);
  stitchPending_ = true;
  targets_.assign(count, u32(targetAlpha));
  positions_.resize(2 * count);
  // Row after row, column after column, the top vertex and then the bottom one.
  f32* at = positions_.data();
  for (i32 r = 0; r < rows; ++r) {
    for (i32 i = 0; i < columns; ++i) {
      for (i32 k = 0; k < 2; ++k, at += 2) {
        at[0] = f32(kCellSize * i);
        at[1] = f32(kCellSize * (r + k));
      }
    }
  }
}

void cDark::StartNightfall(i32 periodMs) {
  if (periodMs <= 0) return;
  period = periodMs;
  running = 1;
  targetAlpha = kNightAlpha;
  // The targets have to be full before the lights are cut, because Reveal scales the target it
  // finds; filling afterwards would wipe the lights out.
  std::fill(targets_.begin(), targets_.end(), u32(kNightAlpha));
  for (i32 i = 0; i < lights.Count(); ++i) {
    const cLightPoint& light = lights[i];
    Reveal(RoundToPoint(light.x, light.y), i32(std::nearbyint(light.radius)), Mode::Light, true);
  }
  SetHidden(false);
}

void cDark::SetCursorLight(Point at) {
  if (running == 0 && at == pointer) return;
  // During the nightfall the old circle needs no restoring, since RunNightfall rewrites every
  // alpha at each step. Afterwards nothing else would darken it again.
  if (running == 0) Reveal(pointer, kPointerRadius, Mode::Restore, false);
  Reveal(at, kPointerRadius, Mode::Light, false);
  pointer = at;
}

void cDark::AddLight(Point at, i32 radius) {
  // Until the nightfall the targets are 0, so a cut would leave no trace; the light is kept for
  // StartNightfall instead.
  if (targetAlpha == 0) {
    lights.Append(cLightPoint{f32(at.x), f32(at.y), f32(radius)});
    return;
  }
  Reveal(at, radius, Mode::Light, true);
}

void cDark::Reveal(Point at, i32 radius, Mode mode, bool permanent) {
  // Also keeps the division by r2 below from dividing by zero.
  if (radius == 0) return;
  // The centre snaps to the middle of its cell, so x = 37 becomes 35.
  const i64 cx = kCellSize * CellOf(at.x) + kCellSize / 2;
  const i64 cy = kCellSize * CellOf(at.y) + kCellSize / 2;
  // The ranges are cut to the grid, which skips the vertices outside it.
  const i32 i0 = ClampToRange(CellOf(cy - radius) - 1, 0, rows);
  const i32 i1 = ClampToRange(CellOf(cy + radius) + 1, -1, rows - 1);
  // A circle wholly left of the grid gives 0 and -1, one wholly right gives columns and columns -
  // 1; either way the loop does not run.
  const i32 j0 = ClampToRange(CellOf(cx - radius) - 1, 0, columns);
  const i32 j1 = ClampToRange(CellOf(cx + radius) + 1, -1, columns - 1);
  const f64 r2 = f64(radius) * f64(radius);
  for (i32 i = i0; i <= i1; ++i) {
    for (i32 j = j0; j <= j1; ++j) {
      for (i32 k = 0; k < 2; ++k) {
        const i64 dx = i64(kCellSize) * j - cx;
        const i64 dy = i64(kCellSize) * (i + k) - cy;
        // This is a ratio of squared distances, so the fully lit core reaches to about 0.45 of the
        // radius. With radius 80, a vertex 45 across and 5 down has q = 2050 / 6400 = 0.32 and f =
        // 0.135, which turns a target of 120 into 16.
        const f64 q = f64(dx * dx + dy * dy) / r2;
        if (q > 1.0) continue;
        f32 f = 1.0f;
        if (mode == Mode::Light) f = q < kLitCore ? 0.0f : (f32(q) - kLitCore) * kRimFactor;
        SetVertex(i, 2 * j + k, f, mode, permanent);
      }
    }
  }
}

void cDark::SetVertex(i32 row, i32 index, f32 f, Mode mode, bool permanent) {
  // The negated test also turns NaN into 0.
  if (!(f > 0.0f)) f = 0.0f;
  if (f > 1.0f) f = 1.0f;
  u32& target = Target(row, index);
  u32& colour = Colour(row, index);
  const f32 t = f32(target) * f;
  // A light starts from the vertex's own alpha and so can only lower it. Restoring starts from the
  // night's present alpha and so can raise it, but not above the target, which keeps permanent
  // lights in place.
  const f32 from = mode == Mode::Light ? f32(AlphaOf(colour)) : f32(alpha);
  colour = WithAlpha(colour, u32(std::nearbyint(std::min(from, t))));
  // Overlapping permanent lights multiply: two cuts of 0.5 take a target of 120 to 60 and then to
  // 30.
  if (permanent) target = u32(std::nearbyint(t));
  stitchPending_ = true;
}

void cDark::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  if (event.id == EventDarknessLight) AddLight(Point{event.x, event.y}, event.value);
}

bool cDark::Update(i32 dt) {
  if (running != 0) {
    elapsed = i32(std::clamp<i64>(i64(elapsed) + dt, INT32_MIN, INT32_MAX));
    // With a period of 60000 ms, 15000 ms elapsed give 120 * 15000 / 60000 = 30. The product is
    // taken in 64 bits so that long times do not overflow.
    alpha = i32(std::min<i64>(i64(kNightAlpha) * elapsed / period, kNightAlpha));
    if (elapsed > period) running = 0;
  }
  return false;
}

void cDark::RunNightfall() {
  // Each pair of vertices, top and bottom, takes the share of its top vertex's target.
  const u64 time = u64(std::max(elapsed, 0));
  u32* colours = colours_.data();
  const u32* targets = targets_.data();
  for (size_t v = 0; v < colours_.size(); v += 2) {
    const u64 target = targets[v];
    // The alpha grows in proportion to time and stops at the target: a target of 120 halfway
    // through the period gives 60, and a vertex lit to 0 stays at 0.
    const u32 a = u32(std::min<u64>(target * time / u64(period), target));
    colours[v] = WithAlpha(colours[v], a);
    colours[v + 1] = WithAlpha(colours[v + 1], a);
  }
  // The loop above has overwritten the pointer's circle, so it is cut in again at every step.
  Reveal(pointer, kPointerRadius, Mode::Light, false);
  stitchPending_ = true;
}

void cDark::StitchRows() {
  // Stitching again what no change has touched since would copy the same values.
  if (!stitchPending_) return;
  stitchPending_ = false;
  u32* colours = colours_.data();
  // The bottom vertices of a row lie on the same points as the top vertices of the next, so equal
  // alphas avoid a visible seam. Row 0 and the last row keep their own values.
  for (i32 r = 1; r + 1 < rows; ++r) {
    u32* row = colours + IndexOf(r, 0);
    const u32* below = colours + IndexOf(r + 1, 0);
    for (i32 i = 0; i < columns; ++i) row[2 * i + 1] = below[2 * i];
  }
}

void cDark::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  if (running != 0) RunNightfall();
  // Comes last because the nightfall step and the lights change vertices of both kinds.
  StitchRows();
}

void cDark::DrawRow(i32 row) {
  // The same picture as the row's whole strip in fewer triangles: cells whose four vertices are
  // clear are left out, and a run of cells of one colour is drawn as one quad.
  const f32* positions = RowPositions(row);
  const u32* colours = RowColours(row);
  // Cell k spans columns k and k + 1, so callers have to make sure that k + 1 is below columns.
  auto cell = [colours](i32 k, u32& colour) {
    colour = colours[2 * k];
    return colours[2 * k + 1] == colour && colours[2 * k + 2] == colour && colours[2 * k + 3] == colour;
  };
  auto clear = [&](i32 k) {
    u32 colour = 0;
    return cell(k, colour) && AlphaOf(colour) == 0;
  };
  // The buffers outlive the call, so their memory is reused from row to row.
  static thread_local std::vector<f32> stripPositions;
  static thread_local std::vector<u32> stripColours;
  auto keep = [&](i32 k) {
    stripPositions.insert(stripPositions.end(), positions + 4 * k, positions + 4 * k + 4);
    stripColours.insert(stripColours.end(), colours + 2 * k, colours + 2 * k + 2);
  };
  i32 k = 0;
  while (k + 1 < columns) {
    if (clear(k)) {
      ++k;
      continue;
    }
    stripPositions.clear();
    stripColours.clear();
    keep(k);
    while (k + 1 < columns && !clear(k)) {
      u32 colour = 0;
      // Column k + 1 can go when the cells on both its sides have one colour.
      const bool inner = cell(k, colour) && k + 2 < columns && !clear(k + 1);
      u32 next = 0;
      // Six columns of one dark colour keep only columns 0 and 5, four vertices in all. A column
      // next to a clear cell, or the last one, is always kept because it closes the strip.
      if (!(inner && cell(k + 1, next) && next == colour)) keep(k + 1);
      ++k;
    }
    grDrawPolygon(grModeTinted, i32(stripColours.size()), stripPositions.data(), stripColours.data(), 0, nullptr);
  }
}

void cDark::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr || Has(ObjectFlags::Hidden)) return;
  for (i32 r = 0; r < rows; ++r) DrawRow(r);
}

}  // namespace Map
