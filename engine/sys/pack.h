#pragma once
// The pack file: one archive of content files, searched before the disk. Thread-safe.
#include "engine/sys/types.h"

// The longest entry name the format holds (its zero byte within 1024 bytes); a longer one is
// refused, never cut.
constexpr int kPackNameMax = 1023;

void packInit();
void packOpen(const char* name);
bool packExists(const char* name);
int packFind(const char* name);
int packReadEntry(const char* name, u8** out);
// True while the buffer is still shared (the caller must not free it).
bool packReleaseBuffer(const void* pointer);
void packFree();
