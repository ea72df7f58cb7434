/*
 * Holds the single table of screen calls, which SetScreenCalls replaces as a whole.
 */
#include "game/core/util/screen_calls.h"

namespace {
cScreenCalls gCalls;
}  // namespace

void SetScreenCalls(const cScreenCalls& calls) { gCalls = calls; }
const cScreenCalls& GetScreenCalls() { return gCalls; }
