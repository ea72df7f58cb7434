#pragma once
// An animal that wanders: it idles, plays an action, or walks in a straight line to a random
// point of a box around its home point, each for a random time. Scenery no worker operates.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace Map {

class cMovingCreature : public cObject {
public:
  // Animation slots: idle, action, walking up, up and sideways, sideways, down and sideways,
  // down (the sideways ones face right).
  static constexpr i32 kSlotIdle = 0;
  static constexpr i32 kSlotAction = 1;
  static constexpr i32 kSlotUp = 2;
  static constexpr i32 kSlotUpSide = 3;
  static constexpr i32 kSlotSide = 4;
  static constexpr i32 kSlotDownSide = 5;
  static constexpr i32 kSlotDown = 6;
  static constexpr f32 kSpeed = 30.0f;
  // A target closer than this on an axis counts as straight along the other.
  static constexpr i32 kStraight = 10;

  // Not operable; the activity timer finished.
  cMovingCreature();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // Position and home both.
  void SetPosition(Point point) override;
  void UpdateAnimation(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // Both write the home point as the position.
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void DrawDebug(const cMapDrawContext* context) override;

  // The walking slot towards the target; sets flipX.
  virtual i32 SelectMoveAnimation(FloatPoint target);
  // A random point of the wander box.
  virtual void PickTarget(FloatPoint& out);

  // Walks to the target in that slot: the walk lasts whole periods of the slot's animation.
  void StartWalk(FloatPoint target, i32 slot);

  i32 arealXS = 0;
  i32 arealYS = 0;
  i32 idlePeriodMin = 0;
  i32 idlePeriodMax = 0;
  i32 actionPeriodMin = 0;
  i32 actionPeriodMax = 0;
  bool flipX = false;
  f32 scale = 1.0f;
  i32 activityFactor = 0;
  cTimerCounter activityTimer{0, 0, kTimerFinished};
  i32 activity = 0;
  FloatPoint velocity;
  FloatPoint home;
  f32 speed = kSpeed;
  bool keepInBox = true;

private:
  void ReadFields(const char* file, const char* section);
  void MoveInBox(i32 dt);
  void ChooseActivity();
};

// The duration of a walk of distance px at speed px/s in ms, in whole periods of the walking
// animation (none for a period of 0).
i32 WalkDuration(f32 distance, f32 speed, i32 period);

}  // namespace Map
