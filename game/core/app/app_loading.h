#pragma once
// The flags and locks shared by the main thread and the level-loading thread.
#include <atomic>
#include <mutex>
#include <thread>

struct cLoadingThreadSync {
  std::atomic<bool> running{false};  // set while the thread loads
  std::atomic<bool> abort{false};    // asks the thread to stop before its next step
  std::mutex stepMutex;              // held around each load step
  // Held by a frame's drawing and by resource loads while the thread runs; recursive, so a
  // load made during the main thread's drawing does not lock itself out.
  std::recursive_mutex renderMutex;
  std::thread thread;
};

cLoadingThreadSync& LoadingThreadSync();
// At program end: asks a running thread to stop between two steps, then waits for it.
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
