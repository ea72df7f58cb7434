#pragma once
// The level's waiting line of ordered objects: each step it hands the waiting objects back, in
// queue order, as soon as a worker is free and the object can be reached from the barn; an
// object that only a worker standing in the barn may serve first calls a worker home.
#include "engine/sys/types.h"
#include "game/core/events/observer.h"
#include "game/core/util/small_vector.h"

namespace Game {

struct cQueuedOperation {
  i32 objectId = -1;
  bool workerCalled = false;
  bool operator==(const cQueuedOperation&) const = default;
};

class cOperationsQueue final : public cObserver {
public:
  static constexpr i32 kInlineEntries = 30;

  // EventObjectRemoved: the removed object's entry goes, the object is not called.
  void OnEvent(const cGameEvent& event) override;

  // Appends the id unless it is -1 or queued already.
  void Enqueue(i32 objectId);
  // Cancels the operation of the first entry of the id whose object still exists and removes it.
  void Remove(i32 objectId);
  void Clear() { entries_.Clear(); }
  bool Contains(i32 objectId) const;
  void Update(i32 dt);

  i32 Count() const { return entries_.Count(); }
  // Entry i; {-1, false} for a bad index.
  const cQueuedOperation& At(i32 i) const { return entries_.At(i); }
  bool OnHeap() const { return entries_.OnHeap(); }
  i32 HeapCapacity() const { return entries_.HeapCapacity(); }

private:
  // Hands entry i to its object and removes the entry: its index, or -1 for a bad one.
  i32 DispatchAt(i32 i);
  // Dispatches entry i when an idle worker stands in the barn: the index, else -1.
  i32 TakeBarnWorker(i32 i);
  // Sends the first free worker home for entry i.
  void CallWorkerToBarn(i32 i);

  cSmallVector<cQueuedOperation, kInlineEntries> entries_;
};

// The level's queue: null outside a level.
extern cOperationsQueue* gOperationsQueue;
void CreateOperationsQueue();
void DeleteOperationsQueue();

}  // namespace Game
