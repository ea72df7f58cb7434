// The workers controller: the crew, free workers, reach from the barn, sending workers out and
// home, and what the operation records ask of a worker.
#include "game/core/controllers/workers_controller.h"

#include <climits>
#include <cstring>

#include "engine/sys/log.h"
#include "game/core/events/event_dispatcher.h"
#include "game/map/core/map.h"
#include "game/map/core/object_factory.h"
#include "game/map/workers/person.h"

namespace Game {

cWorkersController* gWorkersController = nullptr;

namespace {

// Support point 0 of the barn is where workers appear and where their way home ends.
Point BarnEntrance(const Map::cObject& barn) { return GetSupportPointPosition(barn.position, barn.supports, 0); }

Map::cObject* FindMapObject(i32 id) { return gLevelMap != nullptr ? gLevelMap->FindObject(id) : nullptr; }

}  // namespace

// Skins count from 0 but sections from 1: skin 0 gives the prefix followed by 1.
cFixedString<100> WorkerSkinSection(i32 skin) {
  cFixedString<100> section;
  section.AppendFormat("%s%d", cWorkersController::kSkinPrefix, skin + 1);
  return section;
}

void CreateWorkersController(const char* skinSection) {
  DeleteWorkersController();
  gWorkersController = new cWorkersController();
  gWorkersController->SetSkin(skinSection);
  // The operation records reach the crew through this second pointer, which must be set and
  // cleared together with the controller.
  gOperationWorkers = gWorkersController;
}

void DeleteWorkersController() {
  // Compared before the delete, and cleared only if it still points to this controller.
  if (gOperationWorkers == gWorkersController) gOperationWorkers = nullptr;
  delete gWorkersController;
  gWorkersController = nullptr;
}

void cWorkersController::SetSkin(const char* section) {
  skinSection_.Clear();
  if (section == nullptr) return;
  // The capacity includes the terminating zero, so a name of Capacity() - 1 characters is the
  // longest that fits. A refused name leaves the section empty, not the former one.
  if (std::strlen(section) >= size_t(skinSection_.Capacity())) {
    logPrintf("[cWorkersController] skin section longer than %d bytes, refused: %.40s...\n",
              skinSection_.Capacity() - 1, section);
    return;
  }
  skinSection_.Append(section);
}

// The crew is kept as ids and looked up at each use, so a worker removed from the map shows up as
// null and not as a dangling pointer.
Map::cPerson* cWorkersController::FindPerson(i32 id) {
  return dynamic_cast<Map::cPerson*>(FindMapObject(id));
}

// Null for a bad index and also for a listed worker whose object is gone, so loops over the crew
// must skip null.
Map::cPerson* cWorkersController::GetWorker(i32 i) const {
  if (i < 0 || i >= workers_.Count()) return nullptr;
  return FindPerson(workers_.At(i));
}

Map::cObject* cWorkersController::FindBarn() {
  return gLevelMap != nullptr ? gLevelMap->FindObjectOfType("building", "barn") : nullptr;
}

// A worker walking home can be called off only if he is merely strolling, as an idle one sent back
// by Update is, and not while he sits in a boat. One returning from a job is not free.
bool cWorkersController::IsWorkerFree(const Map::cPerson& worker) {
  switch (worker.state) {
    case Map::WorkerIdle:
    case Map::WorkerStaying:
      return true;
    case Map::WorkerWalkingHome:
      return worker.strolling != 0 && worker.inBoat == 0;
    default:
      return false;
  }
}

// Only registered workers join workers_ and start in the barn. An unregistered one, as made for
// boats, is left out of the free count, the dispatch, the fog clearing and the celebrations.
Map::cPerson* cWorkersController::CreateWorker(Point position, bool registered) {
  if (gLevelMap == nullptr || gObjectFactory == nullptr) return nullptr;
  cObjectList made;
  gObjectFactory->CreateFromIni(kPersonsFile, skinSection_.Text(), made, -1, position);
  Map::cPerson* worker = made.Count() > 0 ? dynamic_cast<Map::cPerson*>(made.At(0)) : nullptr;
  if (worker == nullptr) {
    logPrintf("[cWorkersController] skin section \"%s\" of %s makes no worker\n", skinSection_.Text(), kPersonsFile);
    // The section must give a person as its first object; otherwise nothing it made reaches the
    // map.
    DestroyObjects(made);
    return nullptr;
  }
  worker->SetPosition(position);
  // Workers start hidden; SendWorker shows them when they set out.
  worker->SetHidden(true);
  gLevelMap->AddObject(worker);
  for (i32 i = 1; i < made.Count(); ++i) {
    Map::cObject* child = made.At(i);
    gLevelMap->AddObject(child);
    child->PostLoadInit();
  }
  if (registered) {
    workers_.Append(worker->id);
    worker->atBarn = 1;
    worker->StartStayTimer();
    worker->LoadOperationAnims(levelNumber_, skinSection_.Text());
  }
  return worker;
}

i32 cWorkersController::CreateWorkerAt(Point position, bool registered) {
  const Map::cPerson* worker = CreateWorker(position, registered);
  return worker != nullptr ? worker->id : -1;
}

void cWorkersController::SpawnWorkerAtBarn() {
  const Map::cObject* barn = FindBarn();
  if (barn == nullptr) return;
  CreateWorker(BarnEntrance(*barn), true);
}

i32 cWorkersController::CountFreeWorkers(bool onlyAtBarn) const {
  // After the celebration has begun nobody is free, whatever his state.
  if (locked_) return 0;
  i32 count = 0;
  for (i32 i = 0; i < workers_.Count(); ++i) {
    const Map::cPerson* worker = GetWorker(i);
    if (worker == nullptr) continue;
    const bool counts =
        onlyAtBarn ? (worker->state == Map::WorkerIdle && worker->atBarn != 0) : IsWorkerFree(*worker);
    if (counts) count += 1;
  }
  return count;
}

bool cWorkersController::IsReachableFromBarn(i32 objectId, bool requireFreeBoats) const {
  const Map::cObject* barn = FindBarn();
  if (barn == nullptr || !LevelPathFinderExists()) return false;
  // The barn counts as reachable without planning a path to it.
  if (objectId == barn->id) return true;
  const Map::cObject* object = FindMapObject(objectId);
  if (object == nullptr) return false;
  Path path;
  PlanWorkerPathToObject(path, *barn, *object);
  if (path.Count() == 0) return false;
  // A path alone is not enough when free boats are asked for: a boat away from its left dock makes
  // the object unreachable for now.
  return !requireFreeBoats || BoatsOnPathAreFree(path);
}

// The checks that can refuse come before the first change, so on false neither the worker nor a
// boat has been touched.
bool cWorkersController::SendWorker(i32 workerId, i32 targetId, i32 walkAction, f32 speed) {
  Map::cPerson* worker = FindPerson(workerId);
  const Map::cObject* target = FindMapObject(targetId);
  if (worker == nullptr || target == nullptr) return false;
  Path path;
  PlanWorkerPathToObject(path, *worker, *target);
  if (path.Count() == 0) return false;
  ReserveBoatsOnPath(path);

  // Both facts must be read before the worker is moved out, because the event below reports the
  // state he left the barn in.
  const bool wasAtBarn = worker->atBarn != 0;
  const bool rested = worker->barnStayTimer.Has(kTimerFinished);
  worker->atBarn = 0;
  worker->SetHidden(false);
  worker->strolling = 0;
  worker->SelectAction(walkAction);
  worker->MoveTo(path, false, speed, targetId);

  const Map::cObject* barn = FindBarn();
  if (wasAtBarn && barn != nullptr) {
    cGameEvent event;
    InitGameEvent(event, EventWorkerLeftBarn);
    // The event carries the barn's position, not the worker's. Its value 1 for a rested worker is
    // what lets the sounds controller play the leaving sound.
    const Point at = barn->RoundedPosition();
    event.x = at.x;
    event.y = at.y;
    event.value = rested ? 1 : 0;
    SendGameEvent(event);
  }
  return true;
}

// Picks the free worker with the shortest path and sends him out. For lengths 300, -1 and 120 the
// third goes, as -1 means no path; on equal lengths the one earlier in the crew is kept.
i32 cWorkersController::DispatchNearestWorker(i32 objectId, i32 walkAction, bool onlyAtBarn) {
  cSmallVector<i32, 10> candidates;
  for (i32 i = 0; i < workers_.Count(); ++i) {
    const Map::cPerson* worker = GetWorker(i);
    if (worker == nullptr || !IsWorkerFree(*worker)) continue;
    if (onlyAtBarn && worker->atBarn == 0) continue;
    candidates.Append(worker->id);
  }
  if (candidates.Count() == 0) return -1;
  i32 chosen = candidates.At(0);
  // A lone candidate needs no comparison; whether he can get there is left to SendWorker. The same
  // holds for the first candidate when no length was found.
  if (candidates.Count() > 1) {
    if (!LevelPathFinderExists()) return -1;
    const Map::cObject* target = FindMapObject(objectId);
    i32 best = INT_MAX;
    for (i32 i = 0; i < candidates.Count() && target != nullptr; ++i) {
      const i32 length = WorkerPathLength(*FindPerson(candidates.At(i)), *target);
      if (length != -1 && length < best) {
        best = length;
        chosen = candidates.At(i);
      }
    }
  }
  return SendWorker(chosen, objectId, walkAction, 0.0f) ? chosen : -1;
}

// Takes an idle worker from a separate pool and adds one only if none is idle, so the pool grows
// to the number needed at the same time.
i32 cWorkersController::DispatchBoatWorker(i32 objectId, i32 walkAction) {
  const Map::cObject* target = FindMapObject(objectId);
  if (target == nullptr) return -1;
  Map::cPerson* worker = nullptr;
  while (worker == nullptr) {
    for (i32 i = 0; i < boatWorkers_.Count() && worker == nullptr; ++i) {
      Map::cPerson* candidate = FindPerson(boatWorkers_.At(i));
      // The loop ends only with an idle worker or a failed creation, so it relies on a new worker
      // starting in WorkerIdle.
      if (candidate != nullptr && candidate->state == Map::WorkerIdle) worker = candidate;
    }
    if (worker != nullptr) break;
    Map::cPerson* made = CreateWorker(Point{}, false);
    if (made == nullptr) return -1;
    boatWorkers_.Append(made->id);
  }
  // He does not come from the barn but is put at the target first, and his path is planned from
  // there.
  worker->SetPosition(target->RoundedPosition());
  SendWorker(worker->id, objectId, walkAction, 0.0f);
  return worker->id;
}

bool cWorkersController::SendWorkerHome(i32 workerId, i32 walkAction, bool idleReturn) {
  Map::cPerson* worker = FindPerson(workerId);
  // Once the celebration has begun, a worker due home celebrates on the spot, and that counts as
  // success.
  if (locked_) {
    if (worker == nullptr) return false;
    worker->Celebrate(0);
    return true;
  }
  const Map::cObject* barn = FindBarn();
  if (worker == nullptr || barn == nullptr || !LevelPathFinderExists()) return false;
  Path path;
  PlanWorkerPath(path, worker->RoundedPosition(), BarnEntrance(*barn));
  // No walk, no event: an idle worker with no way home would otherwise post it every step.
  if (path.Count() == 0) return false;
  worker->SelectAction(walkAction);
  // This flag keeps an idle worker available on his way home, as IsWorkerFree tests it; after a
  // job it must be 0.
  worker->strolling = idleReturn ? 1 : 0;
  worker->MoveTo(path, true, 0.0f, barn->id);
  cGameEvent event;
  InitGameEvent(event, EventWorkerSentHome);
  event.objectId = worker->id;
  const Point at = worker->RoundedPosition();
  event.x = at.x;
  event.y = at.y;
  // The cargo travels with the event, so a receiver learns what the worker is bringing without
  // looking him up.
  event.resource = worker->carriedResource;
  event.amount = worker->carriedAmount;
  SendGameEvent(event);
  return true;
}

// The action is selected before the work starts. As in the other calls by worker id, a worker who
// no longer exists is passed over.
void cWorkersController::StartWork(i32 workerId, i32 workAction, i32 duration) {
  if (Map::cPerson* worker = FindPerson(workerId)) {
    worker->SelectAction(workAction);
    worker->StartWork(duration);
  }
}

void cWorkersController::SetAction(i32 workerId, i32 action) {
  if (Map::cPerson* worker = FindPerson(workerId)) worker->SelectAction(action);
}

// An unknown worker gives an empty cargo, just as GetPosition gives a default point.
cResourceAmount cWorkersController::GetCargo(i32 workerId) {
  const Map::cPerson* worker = FindPerson(workerId);
  return worker != nullptr ? worker->Cargo() : cResourceAmount{};
}

void cWorkersController::SetCargo(i32 workerId, const cResourceAmount& cargo) {
  if (Map::cPerson* worker = FindPerson(workerId)) {
    worker->carriedResource = cargo.resource;
    worker->carriedAmount = cargo.amount;
  }
}

FloatPoint cWorkersController::GetPosition(i32 workerId) {
  const Map::cPerson* worker = FindPerson(workerId);
  return worker != nullptr ? worker->position : FloatPoint{};
}

void cWorkersController::StayFor(i32 workerId, i32 ms) {
  if (Map::cPerson* worker = FindPerson(workerId)) worker->StayFor(ms);
}

void cWorkersController::Update(i32) {
  for (i32 i = 0; i < workers_.Count(); ++i) {
    // The fog is cleared around the whole crew, those in the barn included, and before the test
    // below, so it does not depend on returnIdleWorkers_.
    if (const Map::cPerson* worker = GetWorker(i)) ClearFogAroundWorker(worker->RoundedPosition(), kFogRadius);
  }
  if (!returnIdleWorkers_) return;
  for (i32 i = 0; i < workers_.Count(); ++i) {
    const Map::cPerson* worker = GetWorker(i);
    if (worker != nullptr && worker->state == Map::WorkerIdle && worker->atBarn == 0) {
      // Sent as an idle return, so the worker can still be dispatched while he walks. If no path
      // exists he stays idle and is tried again at the next step.
      SendWorkerHome(worker->id, Map::ActionMove, true);
    }
  }
}

}  // namespace Game
