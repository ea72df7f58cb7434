#pragma once
// What an operation record and the map objects ask of the workers controller and the level's
// workers. The workers controller implements it and installs it while it and the level container
// exist; until then every worker step of a record does nothing and the map sees no crew.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/core/economy/resource_amount.h"

class cOperationWorkers {
public:
  virtual ~cOperationWorkers() = default;
  // The id of the worker sent to the object, or -1 when none could be sent.
  virtual i32 DispatchNearestWorker(i32 objectId, i32 walkAction, bool onlyAtBarn) = 0;
  virtual i32 DispatchBoatWorker(i32 objectId, i32 walkAction) = 0;
  // Whether the id names a worker (a person) of the level.
  virtual bool IsPerson(i32 workerId) = 0;
  // Sets the worker's current action and makes it work for duration ms.
  virtual void StartWork(i32 workerId, i32 workAction, i32 duration) = 0;
  virtual void SetAction(i32 workerId, i32 action) = 0;
  virtual cResourceAmount GetCargo(i32 workerId) = 0;
  virtual void SetCargo(i32 workerId, const cResourceAmount& cargo) = 0;
  virtual FloatPoint GetPosition(i32 workerId) = 0;
  // False when the worker or the target is missing or no path leads there.
  virtual bool SendWorker(i32 workerId, i32 targetId, i32 action, f32 speed) = 0;
  // Sends the worker to the barn and posts the cargo event; false when no walk started.
  virtual bool SendWorkerHome(i32 workerId, i32 action, bool idleReturn) = 0;
  virtual void StayFor(i32 workerId, i32 ms) = 0;

  // What the map objects ask of the crew.
  virtual i32 CountFreeWorkers(bool onlyAtBarn) const = 0;
  virtual bool IsReachableFromBarn(i32 objectId, bool requireFreeBoats) const = 0;
  // A registered worker at the barn's entrance.
  virtual void SpawnWorkerAtBarn() = 0;
  // A hidden worker at the point (registered ones join the crew in the barn); its id, or -1
  // when none could be made.
  virtual i32 CreateWorkerAt(Point position, bool registered) = 0;
  // The crew in its order: its size and the id of member i.
  virtual i32 GetWorkerCount() const { return 0; }
  virtual i32 GetWorkerId(i32) const { return -1; }
};

// Null while no workers controller runs.
extern cOperationWorkers* gOperationWorkers;

// The worker's cargo; (12, 0) without a workers controller or for an id that names no worker.
cResourceAmount GetCarriedResource(i32 workerId);
