#pragma once
// The one-run ramps the quest contents fade and slide with.
#include "game/core/util/float_ramp.h"

namespace QuestGui {

// A ramp that stands: its timer finished, its values zero.
inline cFloatRamp FinishedRamp() {
  cFloatRamp ramp;
  ramp.timer.Set(kTimerFinished, true);
  return ramp;
}

// Runs from a to b over the duration, started from a.
void StartRamp(cFloatRamp& ramp, i32 duration, f32 a, f32 b);

}  // namespace QuestGui
