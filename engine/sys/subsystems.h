#pragma once
// Hooks by which the shell reaches the subsystems it does not own. Sound is reached through
// them by default; graphics and widgets set theirs when they exist. An unset hook does nothing.
#include "engine/sys/types.h"

struct SysSubsystemHooks {
  void (*sndUpdate)(int) = nullptr;           // the main thread's streaming work
  void (*sndPauseAll)(int active) = nullptr;  // 0 pauses playing sounds, 1 resumes them
  bool (*sndIsInit)() = nullptr;
  void (*sndDBGOut)() = nullptr;              // the sound list to the error log
  bool (*grIsInit)() = nullptr;
  void (*grDBGOut)() = nullptr;               // graphics statistics and texture pages
  void (*toggleWidgetBounds)() = nullptr;
  void (*toggleWidgetEditMode)() = nullptr;
};

SysSubsystemHooks& sysSubsystems();
// The hooks the program starts with.
SysSubsystemHooks sysDefaultSubsystems();

void sysCallSndUpdate(int value);
void sysCallSndPauseAll(int active);
bool sysCallSndIsInit();
bool sysCallGrIsInit();
void sysCallSndDBGOut();
void sysCallGrDBGOut();
void sysCallToggleWidgetBounds();
void sysCallToggleWidgetEditMode();
