/*
 * Runs the blob's quenching as a chain of two timers. OnWorkerArrived starts quenchTimer; when it
 * ends, Update starts the quench animation and vanishTimer, whose end marks the blob for removal.
 * Draw and FadeAlpha read the quench slot's clock to tell whether and how far the fade has gone,
 * while OnOperationDone separately reports the fire out and opens the way.
 */
#include "game/map/quest/lava_blob.h"

#include <cmath>

#include "engine/sys/ini.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"
#include "game/map/creatures/simple_creature.h"
#include "game/map/workers/person.h"

namespace Map {

void cLavaBlob::PostLoadInit() {
  cSubjectObject::PostLoadInit();
  // Draw takes a finished quench clock as "not quenching", so without this flag a freshly loaded
  // blob could be drawn fading.
  GetAnimation(kSlotQuench).clock.Set(kTimerFinished, true);
}

void cLavaBlob::UpdateAnimation(i32 dt) {
  cAnimation& quench = GetAnimation(kSlotQuench);
  // The quench slot's clock is stepped here by hand; a looping animation goes back to time 0 when
  // its period runs out.
  if (quench.clock.Update(dt) && quench.Has(kAnimLoop)) quench.SetTime(0);
  cSubjectObject::UpdateAnimation(dt);
}

bool cLavaBlob::Update(i32 dt) {
  if (quenchTimer.Update(dt)) {
    cAnimation& quench = GetAnimation(kSlotQuench);
    quench.SetTime(0);
    // One period of the quench is the blob's remaining life, so its removal follows the
    // animation's length.
    RestartTimer(vanishTimer, quench.Period());
  }
  if (vanishTimer.Update(dt)) SetFlag(ObjectFlags::RemoveMe, true);
  return cSubjectObject::Update(dt);
}

i32 cLavaBlob::FadeAlpha() {
  const cTimerCounter& clock = GetAnimation(kSlotQuench).clock;
  // A period of 0 counts as no progress, which avoids the division and gives 255. At 250 of 1000
  // ms the progress is 0.25 and the alpha 191.
  const f32 progress = clock.period != 0 ? f32(clock.value) / f32(clock.period) : 0.0f;
  const i32 alpha = i32(std::lround((1.0f - progress) * 255.0f));
  return alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
}

void cLavaBlob::Draw(const cMapDrawContext* context) {
  if (context == nullptr) return;
  cAnimation& quench = GetAnimation(kSlotQuench);
  if (quench.clock.Has(kTimerFinished)) {
    cSubjectObject::Draw(context);
    return;
  }
  cMapDrawContext faded = *context;
  faded.alpha = FadeAlpha();
  cSubjectObject::Draw(&faded);
  // The quench is drawn straight to the target, so it needs one; it uses the caller's context, not
  // the faded copy.
  if (context->target == nullptr) return;
  quench.DrawScaledXYAlpha(OffsetRoundedPoint(position, *context), context->scaleX, context->scaleY, 255);
}

void cLavaBlob::SaveIni(const char* file) {
  cSubjectObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetString(file, name.Text(), "childScript", kChildScript);
}

void cLavaBlob::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

bool cLavaBlob::CanPayOperation(cResourceVector&, cResourceVector& cost) {
  // Once the fire is out there is nothing to pay, and cost is left as it was passed in.
  if (!burning) return true;
  return GetOperationCost(*this, kCostRow, cost, true);
}

const char* cLavaBlob::GetOperationHint() { return record.state == OperationWorking ? kWorkHint : nullptr; }

i32 cLavaBlob::RequestOperation(bool commit) {
  if (record.state != OperationIdle) return RequestRefused;
  if (!commit) return RequestNothingToDo;
  if (!CanAffordOperation(*this, kCostRow)) return RequestRefused;
  record.workAction = ActionPutOutFire;
  record.walkAction = ActionMove;
  // The repair row's time and cost; the job is a fire fight.
  if (StartOperation(kCostRow)) record.type = OperationPutOutFire;
  return RequestAccepted;
}

bool cLavaBlob::OnWorkerArrived(i32 workerId) {
  const bool started = cSubjectObject::OnWorkerArrived(workerId);
  // A duration of 5000 ms gives a quench timer of 4700 ms, counted from the worker's arrival and
  // not from the order.
  RestartTimer(quenchTimer, record.duration - kQuenchLeadMs);
  SendGameEvent(EventAt(EventFireFightStarted, RoundedPosition()));
  return started;
}

bool cLavaBlob::OnOperationDone() {
  burning = false;
  cGameEvent out = EventAt(EventFireSourceOut, RoundedPosition());
  out.objectId = id;
  out.tag = tag;
  out.type = typeKey;
  SendGameEvent(out);
  if (Has(ObjectFlags::Obstacle)) ClearObstacle();
  RevealFogArea(0, 0);
  inactive = 1;
  HideHint();
  return true;
}

}  // namespace Map
