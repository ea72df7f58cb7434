#include "game/core/controllers/controller_hooks.h"

#include "game/core/controllers/operations_queue.h"
#include "game/core/controllers/workers_controller.h"
#include "game/core/events/level_hooks.h"

namespace Game {

namespace {

void StartCrew(i32 level, i32 workers) {
  if (gWorkersController == nullptr) return;
  gWorkersController->SetLevelNumber(level);
  for (i32 i = 0; i < workers; ++i) gWorkersController->SpawnWorkerAtBarn();
}

}  // namespace

void InstallControllerHooks() {
  cLevelHooks& hooks = LevelHooks();
  hooks.workers.create = CreateWorkersController;
  hooks.workers.destroy = DeleteWorkersController;
  hooks.workers.observer = []() -> cObserver* { return gWorkersController; };
  hooks.workers.update = [](i32 dt) {
    if (gWorkersController != nullptr) gWorkersController->Update(dt);
  };
  hooks.workers.startLevel = StartCrew;
  hooks.queue.create = CreateOperationsQueue;
  hooks.queue.destroy = DeleteOperationsQueue;
  hooks.queue.observer = []() -> cObserver* { return gOperationsQueue; };
  hooks.queue.update = [](i32 dt) {
    if (gOperationsQueue != nullptr) gOperationsQueue->Update(dt);
  };
  hooks.queue.add = [](i32 id) {
    if (gOperationsQueue != nullptr) gOperationsQueue->Enqueue(id);
  };
  hooks.queue.remove = [](i32 id) {
    if (gOperationsQueue != nullptr) gOperationsQueue->Remove(id);
  };
}

}  // namespace Game
