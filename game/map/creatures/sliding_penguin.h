#pragma once
// A simple creature that, once per level, after a random wait and one action, slides along a
// chain of quadratic Bezier curves turned along its direction of travel, then hides for good.
#include <string>

#include "engine/sys/types.h"
#include "game/core/anim/animation.h"
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"
#include "game/map/core/point_path_files.h"
#include "game/core/util/timer_counter.h"
#include "game/map/creatures/simple_creature.h"

namespace Map {

class cSlidingPenguin : public cSimpleCreature {
public:
  static constexpr i32 kSlotSlide = 3;
  static constexpr f32 kStep = 0.06f;
  static constexpr i32 kSlideWaitMin = 5000;
  static constexpr i32 kSlideWaitMax = 6500;

  cSlidingPenguin() = default;

  // Both append the path's points to those held.
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // An idle phase, and the wait before the slide.
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  void StartSlide();
  // Control points i, i + 1 and i + 2 of the current curve (a missing one reads (0, 0)).
  void CurrentCurve(FloatPoint (&curve)[3]) const;

  bool sliding = false;
  bool slideDue = false;
  bool isAnim = false;
  cTimerCounter slideTimer{0, 0, kTimerFinished};
  SmallPointVector path;
  u32 segment = 0;
  f32 t = 0.0f;

private:
  void AdvanceSlide();
  void AppendPoint(Point p);
  // The log's name for the penguin.
  std::string Owner() const;
};

// The turn of a picture sliding in the direction (a unit vector): 0 down or up, about +1.57
// right, about -1.57 left.
f32 SlideAngle(FloatPoint direction);
// Draws the animation at the point, unscaled, in its current frame, turned along the curve at t.
void DrawSlidingOnCurve(const cAnimation& animation, FloatPoint at, const FloatPoint (&curve)[3], f32 t);

}  // namespace Map
