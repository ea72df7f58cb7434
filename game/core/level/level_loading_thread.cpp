/*
 * Runs the steps of a level load on a worker thread, or on the caller's thread when no worker can
 * be made. The starter joins the previous thread, sets the shared flags and launches the body,
 * which takes the step mutex afresh for each step and publishes how many are done. An abort
 * therefore takes effect between steps, not inside one.
 */
#include "game/core/level/level_loading_thread.h"

#include <system_error>

#include "engine/sys/log.h"
#include "game/core/util/app_loading.h"
#include "game/core/level/level_lifecycle.h"

namespace {

bool gCreationFails = false;

// One step under the step mutex; false (nothing run) once the abort flag is set.
bool RunStep(cLoadingThreadSync& sync, i32 i) {
  std::lock_guard<std::mutex> step(sync.stepMutex);
  // Read under the mutex: whoever sets the flag while holding stepMutex knows that no further step
  // begins.
  if (sync.abort) return false;
  LevelLoadStep(i);
  return true;
}

bool CreateThread(cLoadingThreadSync& sync) {
  if (gCreationFails) return false;
  try {
    sync.thread = std::thread(LevelLoadingThread, &sync.stepCount);
  } catch (const std::system_error& error) {
    logPrintf("The level-loading thread cannot be created (%s)\n", error.what());
    return false;
  }
  return true;
}

}  // namespace

i32 LevelLoadingThread(const std::atomic<i32>* stepCount) {
  cLoadingThreadSync& sync = LoadingThreadSync();
  const i32 n = stepCount != nullptr ? stepCount->load() : 0;
  for (i32 i = 0; i < n; ++i) {
    if (!RunStep(sync, i)) {
      sync.running = false;
      return 0;
    }
    sync.progress = i + 1;
  }
  // A thread holding renderMutex does not see a completed load drop the running flag halfway
  // through its work.
  std::lock_guard<std::recursive_mutex> render(sync.renderMutex);
  sync.running = false;
  return 0;
}

bool StartLevelLoadingThread() {
  cLoadingThreadSync& sync = LoadingThreadSync();
  // Assigning to a std::thread that is still joinable terminates the program, so the old one is
  // joined first.
  JoinLevelLoadingThread();
  sync.abort = false;
  // Set before the thread exists; set later, it could overwrite the false of a load that had
  // already ended.
  sync.running = true;
  if (CreateThread(sync)) return true;
  sync.running = false;
  logPrintf("The level loads on the main thread\n");
  const i32 n = sync.stepCount;
  for (i32 i = 0; i < n; ++i) {
    LevelLoadStep(i);
    sync.progress = i + 1;
  }
  return false;
}

void JoinLevelLoadingThread() {
  cLoadingThreadSync& sync = LoadingThreadSync();
  if (sync.thread.joinable()) sync.thread.join();
}

void SetLevelLoadingThreadCreationFails(bool fails) { gCreationFails = fails; }
