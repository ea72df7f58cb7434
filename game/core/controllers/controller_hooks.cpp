/*
 * Connects the level's hook table to the four controllers without the level having to know their
 * classes. The hooks are filled once, while the controllers come and go with each level, so the
 * small functions look up the global pointer at every call instead of keeping it. Between levels
 * that pointer is null and the update and command hooks do nothing.
 */
#include "game/core/controllers/controller_hooks.h"

#include "game/core/controllers/operations_queue.h"
#include "game/core/controllers/sounds_controller.h"
#include "game/core/controllers/thunder_controller.h"
#include "game/core/controllers/workers_controller.h"
#include "game/core/events/level_hooks.h"

namespace Game {

namespace {

// The level number is set before the first worker is spawned, so the controller already knows it
// while the crew is made. A count of zero or less spawns nobody.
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
  // The stated return type converts the pointer to its observer base; without a controller the
  // result is null.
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
  hooks.thunder.create = CreateThunderController;
  hooks.thunder.destroy = DeleteThunderController;
  hooks.thunder.observer = []() -> cObserver* { return gThunderController; };
  hooks.thunder.update = [](i32 dt) {
    if (gThunderController != nullptr) gThunderController->Update(dt);
  };
  hooks.sounds.create = CreateSoundsController;
  hooks.sounds.destroy = DeleteSoundsController;
  hooks.sounds.observer = []() -> cObserver* { return gSoundsController; };
  hooks.sounds.update = [](i32 dt) {
    if (gSoundsController != nullptr) gSoundsController->Update(dt);
  };
  // Changes only the controller that exists now; the setting is not remembered for one created
  // later.
  hooks.sounds.setEnabled = [](bool on) {
    if (gSoundsController != nullptr) gSoundsController->enabled = on;
  };
}

}  // namespace Game
