/*
 * Holds the process's single loading state, created on first use, and ends the loading thread at
 * shutdown.
 */
#include "game/core/app/app_loading.h"

cLoadingThreadSync& LoadingThreadSync() {
  static cLoadingThreadSync sync;
  return sync;
}

void StopLoadingThread() {
  cLoadingThreadSync& s = LoadingThreadSync();
  if (s.running) {
    std::lock_guard<std::mutex> step(s.stepMutex);
    s.abort = true;
  }
  // The step lock is already released here; joining while holding it would deadlock with a thread
  // waiting for it. A thread that finished by itself is still joinable and needs this too.
  if (s.thread.joinable()) s.thread.join();
}
