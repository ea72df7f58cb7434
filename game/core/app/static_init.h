#pragma once
// The process-wide objects of the game, set up before the entry function runs in one fixed
// order and torn down at exit in the reverse order, and the name keys computed with them
// (the object type keys: game/core/util/object_type_keys.h).
#include "engine/sys/types.h"

inline constexpr i32 kTipCount = 11;
// The key of the object that tip number tip (1 to 11) points at; 0 for a tip without one and
// for a bad number.
u32 TipObjectKey(i32 tip);

// From now on the exit tear-down writes the name of each object it releases, one per line, to
// the file descriptor (-1: nothing).
void SetStaticTearDownTrace(int fd);
