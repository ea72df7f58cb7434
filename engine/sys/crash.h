#pragma once
// Crash dumps: dump<version>.0.dmp ... .9.dmp, created new, depth from game.ini [main] crash.
#include "engine/sys/types.h"

// Returns 1 when the handler is installed.
int crashInit(const char* libraryFolder, const char* dumpFolder, const char* version);
// Writes one dump file now (context: the fault's plat::CrashInfo, or null for the calling thread).
bool crashWriteDump(const void* context);
