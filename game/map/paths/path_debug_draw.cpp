// The grid and cache drawings of the level view's debug switches.
#include <cstdio>

#include "engine/gr/grprim.h"
#include "game/map/paths/path_finder.h"

void cPathFinder::DrawGrid(i32 pointerX, i32 pointerY) const {
  const u32 outline = MakeColor(255, 255, 255, 100);
  const u32 terrain = MakeColor(255, 0, 0, 100);
  const u32 obstacle = MakeColor(0, 0, 255, 100);
  for (i32 y = 0; y < rows_; ++y) {
    for (i32 x = 0; x < cols_; ++x) {
      const i32 left = x * kCellSize;
      const i32 top = y * kCellSize;
      grDrawRect(left, top, left + kCellSize, top + kCellSize, outline);
      const u8 flags = CellFlags(x, y);
      // The fills start 1 px inside the cell, clear of the outline's top left corner. A cell with
      // both flags gets both, the obstacle colour over the terrain colour.
      if ((flags & CellFlagTerrain) != 0) grFillRect(left + 1, top + 1, left + 9, top + 9, terrain);
      if ((flags & CellFlagObstacle) != 0) grFillRect(left + 1, top + 1, left + 9, top + 9, obstacle);
    }
  }
  // The grid is complete here; only the pointer's text is left out.
  if (pointerX == 10000) return;
  char text[32];
  // Pixels become a cell by integer division: 57 gives 5. Two numbers, the space and the
  // terminator fit the 32 bytes even at their longest.
  std::snprintf(text, sizeof text, "%d %d", pointerX / kCellSize, pointerY / kCellSize);
  grDrawDebugText(100, 100, text, MakeColor(0, 0, 0, 255));
}

void cPathFinder::DrawCacheStats() const {
  // The box goes first so that the text is drawn over it.
  grFillRect(0, 0, 300, 50, MakeColor(0, 0, 0, 255));
  const cPathCacheStats stats = cache_.GetStats();
  char text[64];
  std::snprintf(text, sizeof text, "%d free of %d : memory: %d ", stats.freeEntries, stats.entries, 122200);
  grDrawDebugText(10, 10, text, MakeColor(255, 255, 255, 255));
}
