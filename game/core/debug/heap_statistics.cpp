/*
 * Takes a snapshot of the allocator's totals and logs it, either as it stands or as the difference
 * from the snapshot before.
 */
#include "game/core/debug/heap_statistics.h"

#include <malloc.h>

#include "game/core/debug/game_log.h"

namespace {
cHeapTotals g_previous;
}  // namespace

cHeapTotals ReadHeapTotals() {
  const struct mallinfo2 info = mallinfo2();
  cHeapTotals totals;
  totals.blocks = i64(info.hblks);
  totals.size = i64(info.uordblks + info.hblkhd);
  totals.overhead = i64(info.fordblks);
  return totals;
}

void ResetHeapStatistics() { g_previous = cHeapTotals{}; }

void DumpHeapTotals(const char* label, bool delta, const cHeapTotals& totals) {
  char text[256];
  text[0] = '\0';
  if (label != nullptr) {
    // Cuts the label to 255 characters, keeping room for the terminator.
    size_t n = 0;
    for (; n + 1 < sizeof text && label[n] != '\0'; ++n) text[n] = label[n];
    text[n] = '\0';
  }
  cHeapTotals shown = totals;
  if (delta) {
    shown.blocks -= g_previous.blocks;
    shown.size -= g_previous.size;
    shown.overhead -= g_previous.overhead;
  }
  // Stores the absolute totals even after an absolute dump, so each dump is the baseline for the
  // next. Sizes of 5000000 then 5250000 log a change of 250.
  g_previous = totals;
  GameLogPrintf("[Heap][ %s ][Total] blocks: %d, size:%d, overhead:%d", text, int(shown.blocks),
                int(shown.size / 1000), int(shown.overhead / 1000));
}

void DumpHeapStatistics(const char* label, bool delta) { DumpHeapTotals(label, delta, ReadHeapTotals()); }
