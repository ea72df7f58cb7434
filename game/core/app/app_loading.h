#pragma once
// The flags and locks shared by the main thread and the level-loading thread.
#include <atomic>
#include <mutex>
#include <thread>

struct cLoadingThreadSync {
  std::atomic<bool> running{false};  // set while the thread loads
  std::atomic<bool> abort{false};    // asks the thread to stop before its next step
  std::mutex stepMutex;              // held around each load step
  std::mutex renderMutex;            // held by a frame's drawing while the thread runs
  std::thread thread;
};

cLoadingThreadSync& LoadingThreadSync();
// At program end: asks a running thread to stop between two steps, then waits for it.
void StopLoadingThread();
