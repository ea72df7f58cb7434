#pragma once
// The crash facility: handlers for the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT)
// on an alternate stack, and the async-signal-safe writer of our own dump format.
#include <cstdint>

namespace plat {

// What the fault handler knows; context is the signal's ucontext_t.
struct CrashInfo {
  int signal;
  int code;
  const void* address;
  const void* context;
};

// Called on the alternate stack; returns true when a dump was written (the process then ends
// with exit code 128 + signal), false to let the signal take its default course.
using CrashHandler = bool (*)(const CrashInfo& info);

// Installs handler for the fatal signals. True when installed.
bool crashInstall(CrashHandler handler);

// Dump depths: kDumpNormal writes the header, the signal, the registers and a backtrace;
// kDumpWithData adds the memory map; kDumpFull adds the faulting stack's bytes.
enum DumpDepth : int { kDumpNormal = 0, kDumpWithData = 1, kDumpFull = 2 };

// Opens path for writing only when it does not exist yet; -1 when that fails.
int crashCreateNew(const char* path);
void crashClose(int fd);
// Writes one dump to fd (info null: the calling thread, no signal). Async-signal-safe.
void crashWriteReport(int fd, const CrashInfo* info, int depth, const char* version);

}  // namespace plat
