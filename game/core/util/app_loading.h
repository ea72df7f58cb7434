#pragma once
// The flags and locks shared by the main thread and the level-loading thread. The mutexes live
// as long as the program.
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/sys/types.h"

struct cLoadingThreadSync {
  std::atomic<bool> running{false};  // set while the thread loads
  std::atomic<bool> abort{false};    // asks the thread to stop before its next step
  std::atomic<i32> progress{0};      // steps the thread has finished
  std::atomic<i32> stepCount{0};     // steps the thread is to run
  std::mutex stepMutex;              // held around each load step
  // Held by a frame's drawing and by resource loads while the thread runs; recursive, so a
  // load made during the main thread's drawing does not lock itself out.
  std::recursive_mutex renderMutex;
  std::thread thread;
};

cLoadingThreadSync& LoadingThreadSync();
// At program end (and when a level is left): asks a running thread to stop between two steps,
// then waits for it.
void StopLoadingThread();

// Runs f holding the render mutex while the level-loading thread runs, else directly.
template <class F>
void WithLoaderRenderLock(F&& f) {
  cLoadingThreadSync& sync = LoadingThreadSync();
  if (!sync.running) {
    f();
    return;
  }
  std::lock_guard<std::recursive_mutex> lock(sync.renderMutex);
  f();
}
