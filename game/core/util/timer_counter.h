#pragma once
// The millisecond timer counter that drives every delay, period and animation clock.
#include "engine/sys/types.h"

enum TimerFlags : u8 {
  kTimerFinished = 1,
  kTimerCyclic = 2,
  kTimerCountDown = 4,
  kTimerHoldAtEnd = 8,
  kTimerPaused = 16,
};

struct cTimerCounter {
  i32 value = 0;   // elapsed (counting up) or remaining (counting down) ms
  i32 period = 0;  // one run in ms
  u8 flags = 0;    // TimerFlags

  // True on the step on which the period ends.
  bool Update(i32 dt);
  // value = t (period - t when counting down); clears Finished.
  void SetTime(i32 t);
  // value / period; 0 when the period is 0.
  f32 GetProgress() const;
  // Back to the start: period when counting down, else 0; clears Finished.
  void Rewind();

  bool Has(u8 flag) const { return (flags & flag) != 0; }
  void Set(u8 flag, bool on) { flags = on ? u8(flags | flag) : u8(flags & ~flag); }
};
