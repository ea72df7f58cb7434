#pragma once
// One game-log line about the C library's heap, absolute or as the change since the last call.
#include "engine/sys/types.h"

struct cHeapTotals {
  i64 blocks = 0;
  i64 size = 0;
  i64 overhead = 0;
};

// The C library allocator's statistics (mallinfo2). It keeps no count of busy small chunks, so
// blocks is the count of separately mapped blocks; size = bytes in use (heap and mapped);
// overhead = bytes the heap holds but has not handed out.
cHeapTotals ReadHeapTotals();
// Logs "[Heap][ label ][Total] blocks: %d, size:%d, overhead:%d" (sizes in thousands of bytes).
void DumpHeapStatistics(const char* label, bool delta);
// Forgets the previous totals: the next change is counted from zero.
void ResetHeapStatistics();
// The same with given totals (the previous totals are kept for the next call).
void DumpHeapTotals(const char* label, bool delta, const cHeapTotals& totals);
