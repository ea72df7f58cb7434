#pragma once
// The level-loading thread: runs the level-load steps one by one under the step mutex and counts
// its progress for the loading screen.
#include <atomic>

#include "engine/sys/types.h"

// The thread's body over *stepCount steps; stops between two steps once the abort flag is set.
// Returns 0.
i32 LevelLoadingThread(const std::atomic<i32>* stepCount);
// Sets the running flag and starts the thread over the step count of LoadingThreadSync(). When
// no thread can be made, logs it and runs every step on the calling thread; false then.
bool StartLevelLoadingThread();
// Waits for a thread that has run its steps (the loading screen closes, or the next load).
void JoinLevelLoadingThread();

// Tests: makes the next starts fail as if no thread could be created.
void SetLevelLoadingThreadCreationFails(bool fails);
