/*
 * Runs the shaman as a state machine on shamanState. A talk leads to a payment, to a wait for
 * fields or straight to leaving, as isPayment says. OnCollected enters the Leaving state, starting
 * the fade and trying to mend the bridge; when the fade ends, Update calls Vanish, which shows the
 * linked bonus and kills the shaman. The bridge and the bonus are held as tags and looked up when
 * needed.
 */
#include "game/map/quest/shaman.h"

#include <cmath>

#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/name_hash.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/registry/effect_registry.h"
#include "game/map/core/map.h"
#include "game/map/creatures/simple_creature.h"
#include "game/map/workers/person.h"

namespace Map {

namespace {

cGameEvent ShamanEvent(i32 eventId) {
  cGameEvent event;
  InitGameEvent(event, eventId);
  return event;
}

// Tag 0 stands for no link. Null also comes back when no map is loaded, so callers test the
// result.
cObject* Linked(u32 tagOf) {
  if (tagOf == 0 || gLevelMap == nullptr) return nullptr;
  return gLevelMap->FindObjectByTag(tagOf);
}

}  // namespace

void cShaman::OnEvent(const cGameEvent& event) {
  cObstacleCreature::OnEvent(event);
  if (event.id != EventFieldStageDone || shamanState != AwaitingFields || event.value == 0) return;
  fieldsDone += 1;
  // OnCollected changes the state, so further field events stop at the test above and cannot start
  // the leaving twice.
  if (fieldsDone == kFieldsWanted) OnCollected();
}

i32 cShaman::GetOperationStatus() {
  // During the talk the shaman acts as a plain subject object; the bonus behaviour applies from
  // the next state on. Update splits the same way.
  if (shamanState == AwaitingTalk) return cSubjectObject::GetOperationStatus();
  return cBonus::GetOperationStatus();
}

void cShaman::RequestQuest() {
  cGameEvent requested = ShamanEvent(EventQuestRequested);
  requested.value = quest;
  SendGameEvent(requested);
}

bool cShaman::Update(i32 dt) {
  if (shamanState == AwaitingTalk) {
    // RequestTalk gives this timer half the talk's time, so the quest is requested in the middle
    // of the talk.
    if (questTimer.Update(dt)) RequestQuest();
    return cSubjectObject::Update(dt);
  }
  // OnCollected starts this ramp. The bonus update below still runs on the object after Vanish has
  // called Kill.
  if (fade.Advance(dt)) Vanish();
  return cBonus::Update(dt);
}

i32 cShaman::DrawAlpha() const {
  if (shamanState != Leaving) return 255;
  const i32 alpha = i32(std::lround(fade.current));
  return alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
}

void cShaman::Draw(const cMapDrawContext* context) {
  if (context == nullptr) return;
  cMapDrawContext faded = *context;
  faded.alpha = DrawAlpha();
  cObstacleCreature::Draw(&faded);
}

void cShaman::PostLoadInit() {
  cBonus::PostLoadInit();
  // A shaman who wants payment first skips the talk. The linked bonus stays hidden until Vanish
  // shows it.
  if (isPayment == kPaymentFirst) shamanState = AwaitingPayment;
  if (cObject* hidden = Linked(bonus)) hidden->SetHidden(true);
}

void cShaman::SetEditorPoint(Point point, i32 code) {
  if (code == kEditorLink && gLevelMap != nullptr) {
    if (cObject* picked = gLevelMap->Pick(point, PickFilter::Operable)) {
      // A broken path sets the bridge and a bonus sets the bonus, each leaving the other link
      // alone. Another object clears both links, while a click that picks nothing keeps them.
      if (picked->subTypeKey == HashString("brokenPath")) {
        bridge = picked->tag;
      } else if (picked->typeKey == HashString("bonus")) {
        bonus = picked->tag;
      } else {
        bridge = 0;
        bonus = 0;
      }
    }
  }
  cObject::SetEditorPoint(point, code);
}

bool cShaman::CanPayOperation(cResourceVector&, cResourceVector& cost) {
  // The talk is free, and a leaving shaman takes no payment.
  if (shamanState == AwaitingTalk) return true;
  if (shamanState == Leaving) return false;
  return GetOperationCost(*this, OperationCollect, cost, true);
}

const char* cShaman::GetOperationHint() {
  return shamanState == AwaitingPayment && record.state == OperationWorking ? kPayHint : "";
}

bool cShaman::OnWorkerArrived(i32 workerId) {
  // The timer is rewound on arrival, so the worker's walk does not count towards the half of the
  // talk.
  if (shamanState == AwaitingTalk) questTimer.Rewind();
  return cBonus::OnWorkerArrived(workerId);
}

bool cShaman::OnOperationDone() {
  // Only the end of the talk picks the next state here. An isPayment value outside the three cases
  // leaves the shaman awaiting a talk.
  if (shamanState != AwaitingTalk) return true;
  switch (isPayment) {
    case kAskPayment:
      shamanState = AwaitingPayment;
      break;
    case kWaitFields:
      shamanState = AwaitingFields;
      break;
    case kLeaveAtOnce:
      OnCollected();
      break;
    default:
      break;
  }
  return true;
}

i32 cShaman::RequestTalk() {
  record.walkAction = ActionMove;
  record.workAction = ActionTalk;
  record.returnAction = ActionMove;
  const i32 time = OperationTime(OperationCollect);
  // A talk of 3000 ms gives a period of 1500 ms. The request below carries an empty cost.
  questTimer.period = time / 2;
  record.Request(OperationCollect, time, cResourceVector{});
  return RequestAccepted;
}

i32 cShaman::RequestOperation(bool commit) {
  if (record.state != OperationIdle) return RequestRefused;
  if (!commit) return RequestNothingToDo;
  switch (shamanState) {
    case AwaitingTalk:
      return RequestTalk();
    case AwaitingPayment:
      return cBonus::RequestOperation(commit);
    case AwaitingFields:
      // While the fields are awaited, an order sends this event and no worker.
      SendGameEvent(ShamanEvent(EventShamanOrdered));
      return RequestNothingToDo;
    default:
      return RequestNothingToDo;
  }
}

void cShaman::MendBridge() {
  cObject* linked = Linked(bridge);
  // The path is shown and the glow started only if RepairBrokenPath accepts the linked object.
  if (linked == nullptr || !RepairBrokenPath(*linked)) return;
  linked->SetHidden(false);
  FxManager::cShamanEffect* glow = FxManager::ShamanBridge();
  if (glow == nullptr) return;
  const Point to = linked->RoundedPosition();
  const f32 sx = position.x;
  const f32 sy = position.y;
  const f32 start[2] = {sx, sy};
  // The curve bends towards x 0, or towards 1024 when the shaman stands left of 0. Its control
  // point lies a sixth of the way down: from y 100 to y 400 it is at 150.
  const f32 control[2] = {sx < 0.0f ? 1024.0f : 0.0f, sy + (f32(to.y) - sy) / 6.0f};
  const f32 target[2] = {f32(to.x), f32(to.y)};
  glow->SetPath(start, control, target);
  glow->Start(sx, sy);
}

bool cShaman::OnCollected() {
  // DrawAlpha reads the fade only in this state; in the others it returns 255.
  shamanState = Leaving;
  fade.Set(kFadeMs, 255.0f, 0.0f);
  fade.Restart();
  body.StartAction();
  MendBridge();
  cGameEvent left = ShamanEvent(EventShamanLeft);
  left.tag = tag;
  SendGameEvent(left);
  return true;
}

void cShaman::Vanish() {
  if (cObject* shown = Linked(bonus)) {
    shown->SetHidden(false);
    // An object that is no subject object has no effect position to update and is just shown.
    if (auto* subject = dynamic_cast<cSubjectObject*>(shown)) subject->UpdateEffectPosition();
  }
  ClearObstacle();
  Kill();
}

}  // namespace Map
