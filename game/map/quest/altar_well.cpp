/*
 * Draws the well in layers and runs its one order, the repair. RequestOperation starts the work,
 * OnOperationDone marks the well filled and starts the water's ramp, UpdateAnimation advances that
 * ramp, and Draw reads it through WaterAlpha.
 */
#include "game/map/quest/altar_well.h"

#include <cmath>

#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"
#include "game/map/workers/person.h"

namespace Map {

void cAltarWell::UpdateAnimation(i32 dt) {
  waterAlpha.Advance(dt);
  cSubjectObject::UpdateAnimation(dt);
}

i32 cAltarWell::WaterAlpha() const {
  // The ramp is created finished, so a filled well whose fade was never started shows solid water
  // rather than none.
  if (waterAlpha.timer.Has(kTimerFinished)) return 255;
  const i32 alpha = i32(std::lround(waterAlpha.current));
  return alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
}

// Draws from a copy of the context, so one slot's alpha does not carry over to the next. The slot
// stays current afterwards, which is why Draw sets the well's slot again at the end.
void cAltarWell::DrawSlot(i32 slot, const cMapDrawContext& context, i32 alpha) {
  SetCurrentAnimation(slot);
  cMapDrawContext faded = context;
  faded.alpha = alpha;
  if (slot == kSlotWell) {
    cSubjectObject::Draw(&faded);
  } else {
    cObject::Draw(&faded);
  }
}

void cAltarWell::Draw(const cMapDrawContext* context) {
  if (context == nullptr) return;
  DrawSlot(kSlotWell, *context, 255);
  if (isFilled != 0) DrawSlot(kSlotWater, *context, WaterAlpha());
  DrawSlot(kSlotOverlay, *context, 255);
  SetCurrentAnimation(kSlotWell);
}

void cAltarWell::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

bool cAltarWell::CanPayOperation(cResourceVector&, cResourceVector& cost) {
  return GetOperationCost(*this, OperationRepair, cost, true);
}

i32 cAltarWell::RequestOperation(bool commit) {
  if (record.state != OperationIdle) return RequestRefused;
  if (!commit) return RequestNothingToDo;
  if (!CanAffordOperation(*this, OperationRepair)) return RequestRefused;
  const bool withWater = params.costs.At(OperationRepair, ResourceWater) > 0;
  record.walkAction = withWater ? ActionMoveWithWater : ActionMoveWithBag;
  record.workAction = ActionGather;
  record.returnAction = ActionMove;
  StartOperation(OperationRepair);
  return RequestAccepted;
}

bool cAltarWell::OnOperationDone() {
  inactive = 1;
  HideHint();
  RevealFogArea(0, 0);
  ClearObstacle();
  cGameEvent filled = EventAt(EventAltarWellFilled, RoundedPosition());
  filled.objectId = id;
  filled.tag = parentTag;
  SendGameEvent(filled);
  // The ramp is set and restarted here, but the water appears through isFilled, without which Draw
  // skips its slot.
  waterAlpha.Set(kWaterFadeMs, 0.0f, 255.0f);
  waterAlpha.Restart();
  isFilled = 1;
  return true;
}

}  // namespace Map
