/*
 * Restarts a ramp so that its value is right even before the first Advance.
 */
#include "game/ui/quest/quest_ramp.h"

namespace QuestGui {

void StartRamp(cFloatRamp& ramp, i32 duration, f32 a, f32 b) {
  ramp.Set(duration, a, b);
  ramp.timer.Rewind();
  ramp.current = ramp.from;
}

}  // namespace QuestGui
