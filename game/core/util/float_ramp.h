#pragma once
// A value moving linearly from one end to the other over a timer's period, then again.
#include "game/core/util/timer_counter.h"

struct cFloatRamp {
  cTimerCounter timer;
  f32 current = 0.0f;
  f32 from = 0.0f;
  f32 to = 0.0f;
  f32 rate = 0.0f;  // units per ms

  // A negative duration runs from b to a. A duration of 0 gives rate 0.
  void Set(i32 duration, f32 a, f32 b);
  // True on the step on which the period ends; the ramp then starts over.
  bool Update(i32 dt);
  // One run that is not started over: current grows by rate × dt unless the timer is finished,
  // then the timer advances; true on the step on which the period ends.
  bool Advance(i32 dt);
  void Restart();
};
