/*
 * Shows a timer as a growing fill: Start rewinds the timer and unhides the bar, Update hides it
 * when the timer ends, and the operation bar calls Start once its parent begins work.
 */
#include "game/map/icons/bar.h"

#include <cmath>
#include <new>

#include "engine/gr/blit.h"

namespace Icon {

cBar::cBar() {
  SetFlag(Map::ObjectFlags::Operable, false);
  SetFlag(Map::ObjectFlags::Pickable, false);
}

bool cBar::Update(i32 dt) {
  if (timer.Update(dt)) SetHidden(true);
  return false;
}

void cBar::Start(i32 duration) {
  timer.period = duration;
  timer.Rewind();
  SetHidden(false);
}

// A 50 px fill at progress 0.25 gives 12.5, which the default rounding mode takes to the even 12.
i32 cBar::FillWidth(i32 w) const { return i32(std::nearbyint(f32(w) * timer.GetProgress())); }

void cBar::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr || timer.Has(kTimerFinished)) return;
  const Point p = OffsetRoundedPoint(position, *context);
  anims[0].Draw(p);
  const cAnimation& fill = anims[1];
  if (fill.sprite == nullptr) return;
  const i32 w = fill.sprite->width;
  const i32 h = fill.sprite->frameHeight;
  const i32 drawn = FillWidth(w);
  if (drawn <= 0) return;
  // The left edge stays at p.x - w / 2, so the fill grows to the right only.
  grDrawSpriteRect(p.x - w / 2, p.y - h / 2, drawn, h, fill.sprite, 0, 0, fill.GetTime());
}

void cOperationBar::OnEvent(const cGameEvent& event) {
  Map::cObject::OnEvent(event);
  if (event.id == EventWorkStarted && event.secondId == parentId) Start(event.value);
}

Map::cObject* cOperationBar::Clone() const {
  return new (std::nothrow) cOperationBar(*this);
}

}  // namespace Icon
