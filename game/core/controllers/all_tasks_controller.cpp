/*
 * Directs the closing scene of a level from the events it receives. OnEvent only records what
 * happened and starts the one-time actions, while Update repeats the scene's per-step work once
 * allDone is set, and CanFinish tells the model when it may end the level. The clothes flag has to
 * be set by a task event before EventAllTasksCompleted arrives, since that event picks the scene.
 * The level's map, workers controller, queue and model are reached through globals, most of which
 * are tested for null before use.
 */
#include "game/core/controllers/all_tasks_controller.h"

#include "game/core/controllers/operations_queue.h"
#include "game/core/controllers/workers_controller.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/tasks/collect_resource.h"
#include "game/core/tasks/level_task_list.h"
#include "game/map/buildings/barn.h"
#include "game/map/buildings/building.h"
#include "game/map/core/map.h"
#include "game/map/core/map_queries.h"
#include "game/map/workers/person.h"

namespace Game {

cAllTaskCompletedController* gAllTaskCompletedController = nullptr;

void CreateAllTaskCompletedController() {
  DeleteAllTaskCompletedController();
  gAllTaskCompletedController = new cAllTaskCompletedController();
}

void DeleteAllTaskCompletedController() {
  // The dispatcher must drop its pointer before the delete, or a later event would reach a freed
  // observer.
  if (gAllTaskCompletedController != nullptr && gEventDispatcher != nullptr)
    gEventDispatcher->Unsubscribe(gAllTaskCompletedController);
  delete gAllTaskCompletedController;
  gAllTaskCompletedController = nullptr;
}

namespace {

void ClearQueue() {
  if (gOperationsQueue != nullptr) gOperationsQueue->Clear();
}

Map::cObject* FindBuilding(const char* subType) {
  return gLevelMap != nullptr ? gLevelMap->FindObjectOfType("building", subType) : nullptr;
}

// Calls f for every object of type "building" that is a Map::cBuilding, in map order.
template <class F>
void ForEachBuilding(F f) {
  if (gLevelMap == nullptr) return;
  cMapObjectQuery query = MakeTypeQuery("building", "");
  while (Map::cObject* object = FindNextObjectOfType(query)) {
    if (auto* building = dynamic_cast<Map::cBuilding*>(object)) f(*building);
  }
}

}  // namespace

void cAllTaskCompletedController::OnEvent(const cGameEvent& event) {
  switch (event.id) {
    case EventTaskCompleted: OnTaskCompleted(event); break;
    case EventAllTasksCompleted:
      // A clothes task takes precedence over a vehicle. With a vehicle and no clothes task neither
      // branch runs, because BoardVehicle has already given the workers their orders.
      if (clothesTask) {
        OnAllTasksDone();
      } else if (!VehicleBuilt() && gWorkersController != nullptr) {
        gWorkersController->CelebrateAll();
      }
      ClearQueue();
      allDone = true;
      break;
    case EventGameOver: ClearQueue(); break;
    case EventBaloonBuilt:
      BoardVehicle();
      baloonBuilt = true;
      break;
    case EventSledgeBuilt:
      BoardVehicle();
      sledgeBuilt = true;
      break;
    case EventShipBuilt:
      BoardVehicle();
      shipBuilt = true;
      break;
    default: break;
  }
}

void cAllTaskCompletedController::OnTaskCompleted(const cGameEvent& event) {
  // The task itself tells its kind: a type word in another case gives another w14.
  const auto* collect = dynamic_cast<const Task::cCollectResource*>(Task::FindLevelTask(Task::gLevelTaskList, u32(event.value)));
  if (collect != nullptr && collect->resource == ResourceClothes) clothesTask = true;
}

void cAllTaskCompletedController::OnAllTasksDone() {
  SetCurrentWorkersSkin(kClothesSkin);
  // Sets a limit of 20000 ms, or 20 seconds, on the change of clothes. Update advances the timer
  // only while the clothes scene runs.
  clothesTimer.period = kClothesTimeMs;
  clothesTimer.Rewind();
}

// Pending operations are dropped before the workers are sent off, so the queue has none left to
// hand out. Without a factory nobody is sent, but the buildings still stop and the input flag is
// still cleared.
void cAllTaskCompletedController::BoardVehicle() {
  ClearQueue();
  const Map::cObject* factory = FindBuilding("factory");
  if (factory != nullptr && gWorkersController != nullptr) {
    gWorkersController->SendAllWorkersTo(factory->id);
    gWorkersController->SetReturnIdleWorkers(false);
  }
  if (const Map::cObject* barn = FindBuilding("barn")) {
    if (Map::cObject* counter = barn->FindChildBySubType(Map::cBarn::kWorkersChild)) counter->SetHidden(true);
  }
  ForEachBuilding([](Map::cBuilding& building) { building.StopWork(); });
  if (gGameModel != nullptr) gGameModel->inputEnabled = 0;
}

// Called on every step of the scene, so a building that is not ready yet is passed over now and
// gets its turn on a later step. The animations are reloaded before the joy starts.
void cAllTaskCompletedController::CelebrateBuildings(bool reloadAnims) {
  ForEachBuilding([reloadAnims](Map::cBuilding& building) {
    if (!building.IsReadyToCelebrate()) return;
    if (reloadAnims) building.LoadAnims(true);
    building.PlayWorkerJoy(kJoyMs, true);
  });
}

// Works over several steps: a free worker outside is sent home, and a later step that finds him
// idle at the barn changes his skin and sends him out. A busy worker is left until he is free.
void cAllTaskCompletedController::ChangeCrewClothes() {
  cWorkersController* workers = gWorkersController;
  if (workers == nullptr) return;
  for (i32 i = 0; i < workers->GetWorkerCount(); ++i) {
    const Map::cPerson* worker = workers->GetWorker(i);
    if (worker == nullptr) continue;
    const i32 id = worker->id;
    if (worker->state == Map::WorkerIdle && worker->atBarn != 0) {
      workers->ChangeWorkerSkin(id);
      workers->SendWorkerOutToCelebrate(id);
    } else if (cWorkersController::IsWorkerFree(*worker)) {
      workers->SendWorkerHome(id, Map::ActionMove, false);
    }
  }
}

void cAllTaskCompletedController::Update(i32 dt) {
  if (!allDone) return;
  // A vehicle without a clothes task matches neither branch, so the buildings stopped by
  // BoardVehicle stay quiet.
  if (!clothesTask && !VehicleBuilt()) {
    CelebrateBuildings(false);
  } else if (clothesTask) {
    CelebrateBuildings(true);
    ChangeCrewClothes();
    clothesTimer.Update(dt);
  }
}

// The timer is checked before the crew, so one worker who never gets to celebrate cannot hold the
// level open beyond the limit. A missing controller or an empty crew also lets the level end. With
// five workers, four celebrating and one still walking, the answer is false until the fifth joins
// or the time is up.
bool cAllTaskCompletedController::CanFinish() const {
  if (!clothesTask) return true;
  if (clothesTimer.Has(kTimerFinished)) return true;
  const cWorkersController* workers = gWorkersController;
  if (workers == nullptr) return true;
  for (i32 i = 0; i < workers->GetWorkerCount(); ++i) {
    const Map::cPerson* worker = workers->GetWorker(i);
    if (worker != nullptr && worker->state != Map::WorkerCelebrating) return false;
  }
  return true;
}

}  // namespace Game
