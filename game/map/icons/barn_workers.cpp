/*
 * Draws a row of heads that share one bobbing height: PostLoadInit sets up the sine's phase and
 * amplitude, UpdateAnimation moves the phase, Update recounts the free workers, and Draw combines
 * the two.
 */
#include "game/map/icons/barn_workers.h"

#include <cmath>
#include <new>

#include "game/core/economy/operation_workers.h"

namespace Icon {

namespace {

constexpr f32 kFullWave = 6.28f;

}  // namespace

cBarnWorkers::cBarnWorkers() {
  SetFlag(Map::ObjectFlags::Hidden, false);
  SetFlag(Map::ObjectFlags::Operable, false);
  SetFlag(Map::ObjectFlags::Pickable, false);
}

Map::cObject* cBarnWorkers::Clone() const { return new (std::nothrow) cBarnWorkers(*this); }

i32 cBarnWorkers::CountBarnWorkers() {
  return gOperationWorkers != nullptr ? gOperationWorkers->CountFreeWorkers(true) : 0;
}

void cBarnWorkers::UpdateAnimation(i32 dt) {
  Map::cObject::UpdateAnimation(dt);
  bob.Update(dt);
}

bool cBarnWorkers::Update(i32 dt) {
  objectTimer.Update(dt);
  count = CountBarnWorkers();
  return false;
}

void cBarnWorkers::PostLoadInit() {
  Map::cObject::PostLoadInit();
  bob.Set(kBobMs, 0.0f, kFullWave);
  bobAmplitude = kBobAmplitude;
  bob.Restart();
  // Counted here too, so a draw before the first Update already has the right number.
  count = CountBarnWorkers();
}

void cBarnWorkers::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr || count <= 0) return;
  const Point p = OffsetRoundedPoint(position, *context);
  cAnimation& head = anims[0];
  const f32 w = head.sprite != nullptr ? f32(head.sprite->width) : 0.0f;
  head.SetFlag(kAnimCentred, false);
  const f32 y = f32(p.y) + std::sin(bob.current) * bobAmplitude;
  // With three 20 px heads and p.x at 100 they start at 40, 60 and 80, so the row ends at 100 and
  // grows to the left.
  for (i32 i = 0; i < count; ++i) head.DrawF({f32(p.x) - f32(count) * w + f32(i) * w, y});
}

}  // namespace Icon
