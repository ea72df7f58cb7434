#pragma once
// The counts of the totems' family that map.bin keeps in one signed byte: held to their range,
// a value outside it logged with the file, section and key that gave it.
#include "engine/sys/types.h"

namespace Map {

// value within lo..hi; outside it, the note and the nearer end.
i32 ClampCountKey(i32 value, i32 lo, i32 hi, const char* file, const char* section, const char* key);

}  // namespace Map
