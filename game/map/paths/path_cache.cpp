/*
 * Keeps paths in a fixed table that is searched linearly by start, end and mask. Storing takes its
 * slot from ChooseVictim, and the free flag alone decides whether an entry counts, which is why
 * clearing touches nothing else.
 */
#include "game/map/paths/path_cache.h"

i32 cPathCache::FindEntry(Point start, Point end, u8 mask) const {
  for (i32 i = 0; i < kEntries; ++i) {
    const cPathCacheEntry& k = keys_[i];
    if (k.free == 0 && k.mask == mask && k.start == start && k.end == end) return i;
  }
  return -1;
}

bool cPathCache::Find(Point start, Point end, u8 mask, Path& out) const {
  const i32 i = FindEntry(start, end, mask);
  if (i < 0) return false;
  CopyFrom(out, paths_[i]);
  // A hit may be an empty path: the finder also stores that there is no way.
  return true;
}

i32 cPathCache::ChooseVictim() const {
  i32 victim = 0;
  for (i32 i = 0; i < kEntries; ++i) {
    if (keys_[i].free != 0) return i;
    if (keys_[i].storeTime < keys_[victim].storeTime) victim = i;
  }
  return victim;
}

void cPathCache::Store(Point start, Point end, const Path& path, u8 mask, bool storeReversed) {
  stores_ += 1;
  const i32 slot = ChooseVictim();
  keys_[slot] = {start, end, stores_, mask, 0};
  CopyFrom(paths_[slot], path);
  if (!storeReversed || FindEntry(end, start, mask) >= 0) return;
  // The forward entry now carries the highest stamp, so even in a full cache this choice cannot
  // fall on the slot just written.
  const i32 back = ChooseVictim();
  keys_[back] = {end, start, stores_, mask, 0};
  Path& reversed = paths_[back];
  reversed.Clear();
  for (i32 i = path.Count() - 1; i >= 0; --i) reversed.Append(path.At(i));
}

void cPathCache::Clear() {
  for (cPathCacheEntry& k : keys_) k.free = 1;
}

cPathCacheStats cPathCache::GetStats() const {
  cPathCacheStats stats;
  stats.entries = kEntries;
  for (const cPathCacheEntry& k : keys_) stats.freeEntries += k.free != 0 ? 1 : 0;
  return stats;
}
