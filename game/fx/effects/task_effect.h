#pragma once
// The five flyers of a completed task: each flies on a Bezier curve from the task's place to a
// point, then swings out to the right of the screen and back to it.
#include "engine/sys/types.h"
#include "game/fx/effects/effect_random.h"

namespace FxManager {

class cBezierEffect;

constexpr i32 kTaskFlyers = 5;

class cTaskEffect {
public:
  cTaskEffect() = default;
  cTaskEffect(const cTaskEffect&) = delete;
  cTaskEffect& operator=(const cTaskEffect&) = delete;
  virtual ~cTaskEffect();

  // Five Bezier flyers with control point (0, 0), each loaded from the section.
  void CreateFlyers(const char* file, const char* section);
  // The first flyer without live particles flies from `from` to `to`; nothing when all are busy.
  void StartFlyer(const f32 (&from)[2], const f32 (&to)[2]);
  // Each flyer updates; one that arrived on its way out swings to the right and back. False.
  bool UpdateFlyers(f32 dt);
  void DrawFlyers();
  void SetRandom(FxRandom random);

  cBezierEffect* Flyer(i32 i) const { return i >= 0 && i < kTaskFlyers ? flyers_[i] : nullptr; }
  i32 Stage(i32 i) const { return i >= 0 && i < kTaskFlyers ? stages_[i] : -1; }

private:
  cBezierEffect* flyers_[kTaskFlyers] = {};
  i32 stages_[kTaskFlyers] = {-1, -1, -1, -1, -1};
  f32 routes_[kTaskFlyers][4] = {};  // from x, from y, to x, to y
};

}  // namespace FxManager
