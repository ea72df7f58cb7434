#pragma once
// The one worker operation an operable object has under way: paid when requested, tracked from
// dispatch to the end of the work, delivered or refunded.
#include "engine/sys/types.h"
#include "game/core/economy/resource_vector.h"
#include "game/core/util/small_vector.h"
#include "game/core/util/timer_counter.h"

enum OperationState : i32 {
  OperationIdle = 0,
  OperationUsedUp = 1,
  OperationRequested = 2,
  OperationWalking = 3,
  OperationWorkStarting = 4,
  OperationWorking = 5,
  OperationDone = 6,
};

constexpr i32 kDefaultOperationDuration = 2000;
constexpr i32 kWorkerStayAfterWork = 3000;

struct cOperationRecord {
  i32 targetId = -1;
  OperationState state = OperationIdle;
  cTimerCounter timer{0, 0, kTimerFinished};
  cSmallVector<i32, 3> workers;
  u8 byBoat = 0;
  u8 returnHome = 0;
  u8 singleUse = 0;
  i32 type = 0;
  i32 duration = 0;
  i32 walkAction = 0;
  i32 workAction = 0;
  i32 returnAction = 0;
  cResourceVector costs;
  // The costs were taken from the store and are neither used up nor refunded yet.
  u8 paid = 0;

  // Only when idle: stores the operation and pays its cost at once. A duration below 1 is 2000.
  bool Request(i32 operationType, i32 durationMs, const cResourceVector& cost);
  // Sends a worker to the object; false (back to idle, the cost still held for Cancel) when none.
  bool AssignWorker(i32 objectId, bool onlyAtBarn);
  // The worker has arrived: the work timer runs for durationMs.
  void StartWork(i32 workerId, i32 durationMs);
  // Once per step of the owner; Done lasts exactly one step.
  void Update(i32 dt);
  // The work time ran out: deliver the cargo and send the worker on.
  void Finish();
  void SetWorkerCargo(i32 resource, i32 amount);
  // Refunds a cost still held (not counted), releases the worker, back to idle.
  void Cancel();

  i32 FirstWorker() const { return workers.Count() > 0 ? workers.At(0) : -1; }
};
