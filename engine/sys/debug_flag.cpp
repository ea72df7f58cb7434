/*
 * Keeps one process-wide debug value, atomic so threads need no lock.
 */
#include <atomic>

#include "engine/sys/sys.h"

namespace {

std::atomic<int> g_debug{0};

}  // namespace

int sysIsDebug() { return g_debug.load(); }

void sysSetDebug(int debug) { g_debug.store(debug); }
