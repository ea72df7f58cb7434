/*
 * Holds a count to lo..hi and logs any change: for 0..12, 15 becomes 12 and -1 becomes 0.
 */
#include "game/map/totems/count_keys.h"

#include "game/core/debug/file_notes.h"

namespace Map {

i32 ClampCountKey(i32 value, i32 lo, i32 hi, const char* file, const char* section, const char* key) {
  if (value >= lo && value <= hi) return value;
  const i32 held = value < lo ? lo : hi;
  LogFileNoteOnce(file, section, key, "%d is outside %d..%d, %d used", value, lo, hi, held);
  return held;
}

}  // namespace Map
