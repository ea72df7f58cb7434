#pragma once
// The current workers skin (read by buildings): the loaded level's balance value, until the end
// of a level with a clothes task sets another.
#include "engine/sys/types.h"

i32 CurrentWorkersSkin();
// A new current skin: the level load, the end-of-level change of clothes, and tests.
void SetCurrentWorkersSkin(i32 skin);
