/*
 * Holds the operations that wait for a worker, as object ids in the order they were ordered.
 * Enqueue adds an id, and Update goes through the list each step, handing out work where a worker
 * is free and the object can be reached from the barn. An entry leaves the list when it is
 * dispatched, cancelled or its object is removed. Some objects need a worker who starts from the
 * barn, which can take several steps.
 */
#include "game/core/controllers/operations_queue.h"

#include "game/core/controllers/workers_controller.h"
#include "game/map/core/map.h"
#include "game/map/core/subject_object.h"
#include "game/map/workers/person.h"

namespace Game {

cOperationsQueue* gOperationsQueue = nullptr;

void CreateOperationsQueue() {
  DeleteOperationsQueue();
  gOperationsQueue = new cOperationsQueue();
}

void DeleteOperationsQueue() {
  delete gOperationsQueue;
  gOperationsQueue = nullptr;
}

namespace {

Map::cObject* FindMapObject(i32 id) { return gLevelMap != nullptr ? gLevelMap->FindObject(id) : nullptr; }

}  // namespace

void cOperationsQueue::OnEvent(const cGameEvent& event) {
  cObserver::OnEvent(event);
  if (event.id != EventObjectRemoved) return;
  for (i32 i = 0; i < entries_.Count(); ++i) {
    if (entries_.At(i).objectId == event.objectId) {
      // Enqueue keeps ids unique, so the first match is the only one. The object is going away, so
      // its operation is not cancelled here.
      entries_.RemoveAt(i);
      return;
    }
  }
}

bool cOperationsQueue::Contains(i32 objectId) const {
  for (i32 i = 0; i < entries_.Count(); ++i) {
    if (entries_.At(i).objectId == objectId) return true;
  }
  return false;
}

void cOperationsQueue::Enqueue(i32 objectId) {
  if (objectId == -1 || Contains(objectId)) return;
  entries_.Append(cQueuedOperation{objectId, false});
}

void cOperationsQueue::Remove(i32 objectId) {
  for (i32 i = 0; i < entries_.Count(); ++i) {
    if (entries_.At(i).objectId != objectId) continue;
    Map::cObject* object = FindMapObject(objectId);
    // Without its object there is nothing to cancel, and the entry stays queued.
    if (object == nullptr) continue;
    object->CancelOperation();
    entries_.RemoveAt(i);
    return;
  }
}

// Removes the entry even if its object is gone. The result of RemoveAt is the position from which
// Update goes on.
i32 cOperationsQueue::DispatchAt(i32 i) {
  if (i < 0 || i >= entries_.Count()) return -1;
  if (Map::cObject* object = FindMapObject(entries_.At(i).objectId)) object->DispatchWorker();
  return entries_.RemoveAt(i);
}

i32 cOperationsQueue::TakeBarnWorker(i32 i) {
  const cWorkersController* workers = gWorkersController;
  for (i32 k = 0; k < workers->GetWorkerCount(); ++k) {
    const Map::cPerson* worker = workers->GetWorker(k);
    if (worker != nullptr && worker->state == Map::WorkerIdle && worker->atBarn != 0) return DispatchAt(i);
  }
  return -1;
}

// Sends only the first free worker home. If none is free the mark stays unset, and the next update
// can try again.
void cOperationsQueue::CallWorkerToBarn(i32 i) {
  cWorkersController* workers = gWorkersController;
  for (i32 k = 0; k < workers->GetWorkerCount(); ++k) {
    const Map::cPerson* worker = workers->GetWorker(k);
    if (worker == nullptr || !cWorkersController::IsWorkerFree(*worker)) continue;
    workers->SendWorkerHome(worker->id, Map::ActionMove, false);
    entries_.At(i).workerCalled = true;
    return;
  }
}

void cOperationsQueue::Update(i32) {
  cWorkersController* workers = gWorkersController;
  if (workers == nullptr || gLevelMap == nullptr) return;
  i32 i = 0;
  while (i >= 0 && i < entries_.Count()) {
    const cQueuedOperation entry = entries_.At(i);
    // Tested anew for each entry, since an earlier dispatch may have used up the last free worker.
    // A blocked entry keeps its place while later ones may go ahead of it.
    if (workers->CountFreeWorkers(false) == 0 || !workers->IsReachableFromBarn(entry.objectId, true)) {
      i += 1;
      continue;
    }
    // A worker was already called for this entry, so it only waits for one to stand idle at the
    // barn. Without the mark, every step could call another worker home.
    if (entry.workerCalled) {
      const i32 next = TakeBarnWorker(i);
      i = next >= 0 ? next : i + 1;
      continue;
    }
    auto* object = dynamic_cast<Map::cSubjectObject*>(FindMapObject(entry.objectId));
    if (object == nullptr) {
      i += 1;
    } else if (!object->NeedsBarnWorker()) {
      i = DispatchAt(i);
    } else {
      const i32 next = TakeBarnWorker(i);
      if (next >= 0) {
        i = next;
      } else {
        CallWorkerToBarn(i);
        i += 1;
      }
    }
  }
}

}  // namespace Game
