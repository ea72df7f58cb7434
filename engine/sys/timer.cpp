/*
 * Derives times from a platform millisecond clock. timerGetDelta moves its mark on every call, so
 * two callers would split the elapsed time between them.
 */
#include "engine/sys/timer.h"

#include "platform/clock.h"

namespace {

u64 g_start = 0;
u64 g_previous = 0;

}  // namespace

void timerInit() {
  g_start = plat::clockMillis();
  g_previous = g_start;
}

void timerDone() {}

float timerGetTime() {
  auto elapsed = static_cast<i64>(plat::clockMillis() - g_start);
  return static_cast<float>(elapsed) * 1.0f;
}

float timerGetDelta() {
  u64 now = plat::clockMillis();
  // Signed, so a clock that stepped back shows as negative and yields 0.
  auto delta = static_cast<i64>(now - g_previous);
  g_previous = now;
  return delta < 0 ? 0.0f : static_cast<float>(delta);
}
