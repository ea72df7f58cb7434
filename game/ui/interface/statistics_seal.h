#pragma once
// The seal that drops onto a won level's statistics: gold or silver, from its start point to
// its end point while shrinking from three times its size, then a thump and a short shake.
#include "game/core/util/float_ramp.h"
#include "game/core/util/geometry.h"
#include "game/core/util/timer_counter.h"

struct CSprite;

namespace Interface {

struct cStatisticsSeal {
  enum State : i32 { kNone = 0, kDropping = 1, kShaking = 2, kDone = 3 };
  static constexpr i32 kShakeMs = 200;
  static constexpr i32 kShake = 5;

  cStatisticsSeal();

  void Start(i32 duration, bool useSilver);
  // True on the step on which the shake ends; the thump ("StatisticsSeal") with sound only.
  bool Advance(i32 dt, bool withSound);
  // Centred on its point; shaking draws the presentation generator.
  void Draw() const;

  i32 state = kNone;
  CSprite* gold = nullptr;  // owned by the statistics window
  CSprite* silver = nullptr;
  bool silverUsed = false;
  Point start{}, end{};
  cFloatRamp x, y, scale;
  cTimerCounter shake;
};

}  // namespace Interface
