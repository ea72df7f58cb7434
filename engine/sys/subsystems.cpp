/*
 * Routes shell calls through one process-wide table of function pointers. Each wrapper reads the
 * table anew, so a hook replaced through sysSubsystems takes effect on the next call.
 */
#include "engine/sys/subsystems.h"

#include "engine/snd/snd.h"

SysSubsystemHooks sysDefaultSubsystems() {
  // Graphics and widget hooks stay null here until something sets them.
  SysSubsystemHooks hooks;
  hooks.sndUpdate = sndUpdate;
  hooks.sndPauseAll = sndPauseAll;
  hooks.sndIsInit = sndIsInit;
  hooks.sndDBGOut = sndDBGOut;
  return hooks;
}

SysSubsystemHooks& sysSubsystems() {
  // Built on the first call, so it is ready even during static initialisation.
  static SysSubsystemHooks hooks = sysDefaultSubsystems();
  return hooks;
}

void sysCallSndUpdate(int value) {
  if (sysSubsystems().sndUpdate) sysSubsystems().sndUpdate(value);
}

void sysCallSndPauseAll(int active) {
  if (sysSubsystems().sndPauseAll) sysSubsystems().sndPauseAll(active);
}

// An unset hook reads as "not initialised", which lets sysDone skip its warning.
bool sysCallSndIsInit() { return sysSubsystems().sndIsInit && sysSubsystems().sndIsInit(); }

bool sysCallGrIsInit() { return sysSubsystems().grIsInit && sysSubsystems().grIsInit(); }

void sysCallSndDBGOut() {
  if (sysSubsystems().sndDBGOut) sysSubsystems().sndDBGOut();
}

void sysCallGrDBGOut() {
  if (sysSubsystems().grDBGOut) sysSubsystems().grDBGOut();
}

void sysCallToggleWidgetBounds() {
  if (sysSubsystems().toggleWidgetBounds) sysSubsystems().toggleWidgetBounds();
}

void sysCallToggleWidgetEditMode() {
  if (sysSubsystems().toggleWidgetEditMode) sysSubsystems().toggleWidgetEditMode();
}
