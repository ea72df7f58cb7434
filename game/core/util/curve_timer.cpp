/*
 * Evaluates a three-knot curve and drives a run timer and a pause timer that take turns: the end
 * of a run rewinds the pause, and the end of the pause rewinds the run.
 */
#include "game/core/util/curve_timer.h"

f32 EvalCurve3(const f32 knots[3], const f32 values[3], f32 t) {
  if (t < 0.0f) return 0.0f;
  if (t > 1.0f) return values[2];
  for (int i = 0; i < 2; ++i) {
    if (knots[i] <= t && t <= knots[i + 1]) {
      const f32 span = knots[i + 1] - knots[i];
      // With knots 0, 0.5, 1 and values 0, 10, 4, a t of 0.75 gives ratio 0.5 and the result 7.
      // Coinciding knots give ratio 0 instead of a division by zero.
      const f32 ratio = span > 0.0f ? (t - knots[i]) / span : 0.0f;
      return values[i] + ratio * (values[i + 1] - values[i]);
    }
  }
  return 0.0f;
}

f32 cCurveTimer::GetValue() const {
  return EvalCurve3(knots, values, run.GetProgress());
}

bool cCurveTimer::Update(i32 dt) {
  if (run.Update(dt)) {
    if (restartImmediately != 0) run.Rewind();
    cycles += 1;
    if (repeatCount != -1 && cycles >= repeatCount) {
      cycles = 0;
      // Returns before the pause is rewound, so the reported pass starts no pause of its own.
      return true;
    }
    pause.Rewind();
    return false;
  }
  if (pause.Update(dt)) run.Rewind();
  return false;
}

void StartCurvePulse(cCurveTimer& timer, i32 runMs, f32 y0, f32 y1, f32 y2, i32 pauseMs, i32 repeats) {
  timer = cCurveTimer{};
  timer.run = cTimerCounter{0, runMs, 0};
  timer.knots[1] = 0.5f;
  timer.knots[2] = 1.0f;
  timer.values[0] = y0;
  timer.values[1] = y1;
  timer.values[2] = y2;
  // The pause begins as finished, so that it does not rewind the run during the first pass.
  timer.pause = cTimerCounter{0, pauseMs, kTimerFinished};
  timer.repeatCount = repeats;
  timer.run.Rewind();
}
