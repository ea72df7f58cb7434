#include "game/core/util/app_loading.h"

cLoadingThreadSync& LoadingThreadSync() {
  static cLoadingThreadSync sync;
  return sync;
}

// The request is raised before the step mutex is taken: a thread that takes the mutex again
// right after its step (nothing makes the mutex fair) still sees it, so no further step starts.
// Holding the mutex once then means the step under way has ended.
void StopLoadingThread() {
  cLoadingThreadSync& s = LoadingThreadSync();
  if (s.running) {
    s.abort = true;
    std::lock_guard<std::mutex> step(s.stepMutex);
    s.abort = true;
  }
  if (s.thread.joinable()) s.thread.join();
}
