// The frozen worker's warm order, its warming fire and the worker it frees.
#include "game/map/fire/frozen_person.h"

#include "engine/sys/log.h"
#include "game/core/economy/operation_params.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/map/core/map.h"
#include "game/map/core/object_factory.h"
#include "game/map/fire/fire.h"
#include "game/map/workers/person.h"

namespace Map {

namespace {

cGameEvent AtObject(i32 eventId, const cObject& object) { return EventAt(eventId, object.RoundedPosition()); }

}  // namespace

// Both ids use -1 for none, and events from other fires and workers are ignored. Clearing fireId
// after the release keeps a repeated burnt-out event from making a second worker.
void cFrozenPerson::OnEvent(const cGameEvent& event) {
  cSubjectObject::OnEvent(event);
  if (event.id == EventFireBurnedOut && fireId != -1 && event.objectId == fireId) {
    ReleaseWorker();
    fireId = -1;
  } else if (event.id == EventCelebrationEnded && workerId != -1 && event.objectId == workerId) {
    SendWorkerToBarn();
  }
}

// Without a barn or the worker service the worker stays where it is, but the frozen person still
// frees its cells and leaves.
void cFrozenPerson::SendWorkerToBarn() {
  ClearObstacle();
  const cObject* barn = gLevelMap != nullptr ? gLevelMap->FindObjectOfType("building", "barn") : nullptr;
  if (gOperationWorkers != nullptr && barn != nullptr) gOperationWorkers->SendWorker(workerId, barn->id, ActionMove, 0.0f);
  workerId = -1;
  Kill();
}

bool cFrozenPerson::CanPayOperation(cResourceVector&, cResourceVector& cost) {
  return GetOperationCost(*this, OperationWarm, cost, true);
}

i32 cFrozenPerson::RequestOperation(bool commit) {
  // A busy record is refused even for a query, since this test comes before the one on commit.
  if (record.state != OperationIdle) return RequestRefused;
  if (!commit) return RequestNothingToDo;
  if (!CanAffordOperation(*this, OperationWarm)) return RequestRefused;
  record.walkAction = ActionMove;
  record.workAction = personVisibleState;
  record.returnAction = ActionMove;
  StartOperation(OperationWarm);
  return RequestAccepted;
}

bool cFrozenPerson::OnWorkerArrived(i32 worker) {
  // Sent before the base call, so listeners hear of the warming before the base handles the
  // arrival.
  SendGameEvent(AtObject(EventWarmingStarted, *this));
  return cSubjectObject::OnWorkerArrived(worker);
}

bool cFrozenPerson::OnOperationDone() {
  cObjectList made;
  if (gObjectFactory != nullptr && gLevelMap != nullptr) {
    const Point at = RoundedPosition();
    const Point support = GetSupportPoint(0);
    gObjectFactory->CreateFromIni(kFireFile, kFireSection, made, -1, {at.x + support.x, at.y + support.y});
  }
  // Only the first object made is considered as the fire; an empty list or another type leads to
  // the fallback below.
  cFire* fire = made.Count() > 0 ? dynamic_cast<cFire*>(made.At(0)) : nullptr;
  if (fire != nullptr) {
    fire->LightForWarming();
    // This replaces the period read from the fire's own section. It is the time per burning stage,
    // so a firePeriod of 2000 keeps the worker waiting about 6000 ms, plus the dying animation.
    fire->SetPeriod(firePeriod);
    // The map needs no null test here, because the list is filled only when the map and the
    // factory both exist.
    fireId = gLevelMap->AddObject(fire);
    // The loop starts at 1 because PostLoadInit of a cFire sets it to the out stage, which would
    // undo the lighting.
    for (i32 i = 1; i < made.Count(); ++i) {
      gLevelMap->AddObject(made.At(i));
      made.At(i)->PostLoadInit();
    }
  } else {
    logPrintf("[cFrozenPerson] %s: section \"%s\" of %s makes no fire; the worker is freed at once\n", name.Text(),
              kFireSection, kFireFile);
    // None of these objects has been added to the map, so they have to be destroyed here.
    DestroyObjects(made);
    ReleaseWorker();
  }
  inactive = 1;
  HideHint();
  return cSubjectObject::OnOperationDone();
}

// The value -1 stands both for a missing worker service and for a worker that could not be made,
// and both end in removal.
void cFrozenPerson::ReleaseWorker() {
  const i32 freed =
      gOperationWorkers != nullptr ? gOperationWorkers->CreateWorkerAt(RoundedPosition(), isAddWorkerToBarn) : -1;
  if (freed == -1) {
    logPrintf("[cFrozenPerson] %s: no worker could be made; the frozen worker leaves the map\n", name.Text());
    ClearObstacle();
    Kill();
    return;
  }
  if (auto* person = dynamic_cast<cPerson*>(gLevelMap != nullptr ? gLevelMap->FindObject(freed) : nullptr)) {
    person->Celebrate(kCelebrationMs);
  }
  workerId = freed;
  cGameEvent warmed = AtObject(EventWorkerWarmed, *this);
  warmed.objectId = freed;
  SendGameEvent(warmed);
  // It is hidden rather than killed because it still has to receive the end of the celebration,
  // which sends the worker on and then removes this object.
  SetHidden(true);
}

}  // namespace Map
