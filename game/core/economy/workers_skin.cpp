/*
 * Holds the current workers skin in one file-local variable, 0 until set.
 */
#include "game/core/economy/workers_skin.h"

namespace {

i32 gWorkersSkin = 0;

}  // namespace

i32 CurrentWorkersSkin() { return gWorkersSkin; }
void SetCurrentWorkersSkin(i32 skin) { gWorkersSkin = skin; }
