/*
 * Runs one worker operation as a state machine over the shared resource store and workers
 * controller. Request pays, AssignWorker sends somebody, StartWork begins the timing on arrival,
 * and Update moves the state on until the work is done. Cancel returns to idle from any state. The
 * paid flag follows the cost through all of this, so that it is either used up or given back once.
 */
#include "game/core/economy/operation_record.h"

#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_store.h"

cOperationWorkers* gOperationWorkers = nullptr;

cResourceAmount GetCarriedResource(i32 workerId) {
  if (gOperationWorkers == nullptr || !gOperationWorkers->IsPerson(workerId)) return {};
  return gOperationWorkers->GetCargo(workerId);
}

namespace {
bool HasPerson(i32 workerId) { return gOperationWorkers != nullptr && gOperationWorkers->IsPerson(workerId); }

void Refund(cOperationRecord& record) {
  // The flag is cleared even without a store, so a later call cannot refund the same cost again.
  if (record.paid != 0 && gResourceStore != nullptr) gResourceStore->AddVector(record.costs, Point{});
  record.paid = 0;
}
}  // namespace

bool cOperationRecord::Request(i32 operationType, i32 durationMs, const cResourceVector& cost) {
  // A used-up record is refused here as well, since its state is not idle.
  if (state != OperationIdle) return false;
  // A cost still held from an unassigned request goes back before the new one is paid.
  Refund(*this);
  type = operationType;
  costs.Assign(cost);
  duration = durationMs < 1 ? kDefaultOperationDuration : durationMs;
  state = OperationRequested;
  // A cost without a positive amount takes nothing and leaves paid at 0, so no refund can follow
  // from it.
  if (gResourceStore != nullptr && cResourceVector::CountPositive(costs) > 0) {
    gResourceStore->SpendVector(costs);
    paid = 1;
  }
  return true;
}

bool cOperationRecord::AssignWorker(i32 objectId, bool onlyAtBarn) {
  if (objectId < 0 || gOperationWorkers == nullptr) return false;
  const i32 worker = byBoat != 0 ? gOperationWorkers->DispatchBoatWorker(objectId, walkAction)
                                 : gOperationWorkers->DispatchNearestWorker(objectId, walkAction, onlyAtBarn);
  if (worker == -1) {
    state = OperationIdle;
    return false;
  }
  workers.Append(worker);
  state = OperationWalking;
  targetId = objectId;
  return true;
}

void cOperationRecord::StartWork(i32 workerId, i32 durationMs) {
  timer.period = durationMs;
  timer.value = 0;
  // A new record's timer is marked finished; clearing the mark and the value starts the count from
  // zero.
  timer.Set(kTimerFinished, false);
  state = OperationWorkStarting;
  if (HasPerson(workerId)) gOperationWorkers->StartWork(workerId, workAction, durationMs);
}

void cOperationRecord::Update(i32 dt) {
  // The change to Working comes before the timer check, so work whose time runs out in this same
  // step still ends.
  if (state == OperationWorkStarting) {
    state = OperationWorking;
  } else if (state == OperationDone) {
    if (singleUse != 0) {
      state = OperationUsedUp;
      // Finish was skipped for a single-use record, so the worker is still listed and can be given
      // its action here.
      if (HasPerson(FirstWorker())) gOperationWorkers->SetAction(FirstWorker(), 1);
    } else {
      state = OperationIdle;
    }
  }
  if (timer.Update(dt) && state == OperationWorking) {
    // Finish must run before byBoat is reset because it reads it. Clearing paid without a refund
    // is what uses up the cost.
    if (workers.Count() > 0 && singleUse == 0) Finish();
    state = OperationDone;
    byBoat = 0;
    paid = 0;
  }
}

void cOperationRecord::Finish() {
  const i32 w = FirstWorker();
  if (HasPerson(w)) {
    const cResourceAmount cargo = gOperationWorkers->GetCargo(w);
    // The order matters: a boat worker goes back to the target and nothing is added to the store
    // here, even if it carries cargo. Otherwise cargo is delivered first, and only a worker
    // without any depends on returnHome.
    if (byBoat != 0) {
      gOperationWorkers->SendWorker(w, targetId, returnAction, 0.0f);
    } else if (cargo.resource != ResourceNone && cargo.amount > 0) {
      if (gResourceStore != nullptr) {
        const FloatPoint at = gOperationWorkers->GetPosition(w);
        gResourceStore->Add(cargo.resource, cargo.amount, true, RoundToPoint(at.x, at.y));
      }
      gOperationWorkers->SendWorkerHome(w, returnAction, false);
    } else if (returnHome != 0) {
      gOperationWorkers->SendWorkerHome(w, returnAction, false);
    } else {
      gOperationWorkers->StayFor(w, kWorkerStayAfterWork);
    }
  }
  workers.Clear();
}

void cOperationRecord::SetWorkerCargo(i32 resource, i32 amount) {
  const i32 w = FirstWorker();
  if (HasPerson(w)) gOperationWorkers->SetCargo(w, cResourceAmount{resource, amount});
}

void cOperationRecord::Cancel() {
  Refund(*this);
  if (workers.Count() > 0) {
    timer.Set(kTimerFinished, true);
    workers.Clear();
  }
  state = OperationIdle;
}
