#pragma once
// A pulse: one pass along a three-knot curve, a pause, and again.
#include "game/core/util/timer_counter.h"

// The piecewise-linear curve through (t0, y0), (t1, y1), (t2, y2); 0 outside, y2 beyond 1.
f32 EvalCurve3(const f32 knots[3], const f32 values[3], f32 t);

struct cCurveTimer {
  cTimerCounter run;
  f32 knots[3] = {0.0f, 0.0f, 0.0f};
  f32 values[3] = {0.0f, 0.0f, 0.0f};
  u32 restartImmediately = 0;
  cTimerCounter pause;
  i32 cycles = 0;
  i32 repeatCount = -1;  // passes per report; -1 endless

  f32 GetValue() const;
  // True when repeatCount passes have been completed.
  bool Update(i32 dt);
};

// The timer set to pass along (0, y0), (0.5, y1), (1, y2) over runMs, with pauseMs between the
// passes and `repeats` passes per report (-1 endless), and its first pass started.
void StartCurvePulse(cCurveTimer& timer, i32 runMs, f32 y0, f32 y1, f32 y2, i32 pauseMs, i32 repeats);
