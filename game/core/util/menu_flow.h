#pragma once
// What the menu screens call in the screen flow and the level loader above them. The program's
// wiring fills the table once; an unset hook does nothing and an unset query gives its default.
#include <vector>

#include "engine/sys/types.h"

namespace Task {
class cLevelTask;
}

// A task of the level as the loading screen lists it.
struct cLoadingTask {
  const Task::cLevelTask* task = nullptr;  // not owned
  bool hidden = false;
};

struct cMenuFlow {
  void (*appInitStage)(i32 stage) = nullptr;  // start-up stage 0 to 10
  void (*onAppLoaded)() = nullptr;
  i32 (*prepareLevelLoad)() = nullptr;   // reads the level's map; the step total (0 unset)
  void (*startLevelLoading)() = nullptr;  // the thread over LoadingThreadSync().stepCount
  void (*onLevelLoaded)() = nullptr;
  void (*onStartPressed)() = nullptr;
  void (*onExitConfirmed)() = nullptr;
  void (*onGlobalMapPlay)() = nullptr;
  void (*onGlobalMapMenu)() = nullptr;
  void (*onGlobalMapBook)() = nullptr;
};

void SetMenuFlow(const cMenuFlow& flow);
const cMenuFlow& GetMenuFlow();
// Calls the hook when it is set.
inline void CallMenuFlow(void (*hook)()) {
  if (hook != nullptr) hook();
}
