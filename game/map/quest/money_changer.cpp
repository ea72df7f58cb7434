/*
 * Plays the shop's idle pictures and runs its exchange. A single timer drives the animation,
 * alternating between the idle slot and a random short one. RequestOperation checks the cost and
 * sends the worker, who gets the goods as cargo in OnWorkerArrived.
 */
#include "game/map/quest/money_changer.h"

#include "game/core/events/event_dispatcher.h"
#include "game/core/util/random_lcg.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/creatures/simple_creature.h"
#include "game/map/workers/person.h"

namespace Map {

void cMoneyChanger::RestartIdle() {
  SetCurrentAnimation(kSlotIdle);
  // The factor is 0 to 5, so an idle period of 2000 ms gives a wait of 0 to 10000 ms.
  RestartTimer(idleTimer, RandomLcg().RandInt(kIdleLengths) * GetAnimation(kSlotIdle).Period());
}

void cMoneyChanger::PostLoadInit() {
  RestartTimer(idleTimer, RandomLcg().RandInt(kIdleLengths) * GetAnimation(kSlotIdle).Period());
}

void cMoneyChanger::UpdateAnimation(i32 dt) {
  if (idleTimer.Update(dt)) {
    // The current slot tells which phase has ended. After the idle one, a draw of 0 to 49 picks
    // the first short animation and 50 to 99 the second, timed for one period.
    if (currentAnimation == u32(kSlotIdle)) {
      const i32 slot = RandomLcg().RandInt(100) < 50 ? kSlotShort1 : kSlotShort2;
      SetCurrentAnimation(slot);
      RestartTimer(idleTimer, GetAnimation(slot).Period());
    } else {
      RestartIdle();
    }
  }
  cSubjectObject::UpdateAnimation(dt);
}

bool cMoneyChanger::CanPayOperation(cResourceVector& gain, cResourceVector& cost) {
  // A shop without goods leaves gain untouched; the result depends on the cost alone.
  if (resource != ResourceNone) gain.At(resource) = amount;
  return GetOperationCost(*this, OperationCollect, cost, true);
}

bool cMoneyChanger::OnWorkerArrived(i32 workerId) {
  record.SetWorkerCargo(resource, amount);
  SendGameEvent(EventAt(EventShopBuilt, RoundedPosition()));
  return cSubjectObject::OnWorkerArrived(workerId);
}

i32 cMoneyChanger::RequestOperation(bool commit) {
  if (record.state != OperationIdle) return RequestRefused;
  if (!commit) return RequestNothingToDo;
  if (!CanAffordOperation(*this, OperationCollect)) return RequestRefused;
  record.returnHome = 1;
  record.returnAction = cBonus::ReturnActionOf(resource);
  record.walkAction = params.costs.At(OperationCollect, ResourceWater) > 0 ? ActionMoveWithWater : ActionMoveWithBag;
  record.workAction = ActionTalk;
  StartOperation(OperationCollect);
  return RequestAccepted;
}

}  // namespace Map
