/*
 * Replaces one path's points with those of another.
 */
#include "game/map/paths/path.h"

void CopyFrom(Path& target, const Path& source) {
  // Without this, Clear would empty the source too.
  if (&target == &source) return;
  target.Clear();
  const i32 n = source.Count();
  for (i32 i = 0; i < n; ++i) target.Append(source.At(i));
}
