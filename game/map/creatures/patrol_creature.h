#pragma once
// A moving creature that walks back and forth along its waypoints instead of wandering in a
// box, and bites the first worker of the crew that comes within its bite radius: the worker
// falls ill. Workers who carry a load, are ill already or are hidden are not bitten.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"
#include "game/map/creatures/moving_creature.h"

namespace Map {

class cPerson;

class cPatrolCreature : public cMovingCreature {
public:
  // The bite pose of a walking slot: slot + 5 (7 up ... 11 down).
  static constexpr i32 kBiteSlotShift = 5;
  // More waypoints in a record fail it.
  static constexpr u32 kMaxWayPoints = 1000;
  static constexpr i32 kEditorAppend = 'A';
  static constexpr i32 kEditorDelete = 'D';
  static constexpr f32 kEditorReach = 10.0f;

  // May leave its wander box; not operable.
  cPatrolCreature();

  // Both fail without waypoints or with more than kMaxWayPoints.
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // Turns to the victim and plays the bite pose after a bite.
  void UpdateAnimation(i32 dt) override;
  // Bites the first worker in reach; then the object timer.
  bool Update(i32 dt) override;
  void SetEditorPoint(Point point, i32 code) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void DrawDebug(const cMapDrawContext* context) override;
  // The next waypoint up or down the list, turning at its ends.
  void PickTarget(FloatPoint& out) override;

  virtual bool CanBite(const cObject* object);
  virtual void Bite(cPerson* worker);
  virtual void SetBiteRadius(f32 radius) { biteRadius = radius; }
  virtual f32 GetBiteRadius() { return biteRadius; }

  u32 wayPointsCount = 0;
  cSmallVector<FloatPoint, 10> waypoints;
  i32 waypointIndex = 0;
  f32 biteRadius = 0.0f;
  bool biting = false;
  FloatPoint bitePoint;

private:
  // False (logged) for a count of 0 or above kMaxWayPoints.
  bool AcceptCount(u32 count) const;
  void BiteFirstInReach();
};

}  // namespace Map
