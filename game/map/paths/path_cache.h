#pragma once
// The last 50 paths asked for, each also kept reversed where the way back is the same walk.
// Entries are stamped by a store counter; a full cache replaces the earliest stored entry.
#include "engine/sys/types.h"
#include "game/map/paths/path.h"

struct cPathCacheEntry {
  Point start;
  Point end;
  u64 storeTime = 0;  // store counter; a reversed copy takes the stamp of its path
  u8 mask = 0;
  u8 free = 1;
};

struct cPathCacheStats {
  i32 freeEntries = 0;
  i32 entries = 0;
};

class cPathCache {
public:
  static constexpr i32 kEntries = 50;

  // Copies the path of the first live entry with this key, in index order, into out.
  bool Find(Point start, Point end, u8 mask, Path& out) const;
  // Stores the path under the key in the first free entry or the victim. With storeReversed,
  // unless a live entry already holds the reversed key, a second entry gets the points reversed.
  void Store(Point start, Point end, const Path& path, u8 mask, bool storeReversed);
  // Every entry free; keys and points are kept but no longer found.
  void Clear();
  // The first free entry, else the one with the smallest stamp (the first on ties).
  i32 ChooseVictim() const;
  cPathCacheStats GetStats() const;

  const cPathCacheEntry& Entry(i32 i) const { return keys_[i]; }
  const Path& EntryPath(i32 i) const { return paths_[i]; }

private:
  i32 FindEntry(Point start, Point end, u8 mask) const;

  cPathCacheEntry keys_[kEntries];
  Path paths_[kEntries];
  u64 stores_ = 0;
};
