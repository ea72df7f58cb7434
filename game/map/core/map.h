#pragma once
// The objects of one map (the level's, or one drawn behind a menu): owned, kept in draw order,
// updated, drawn with the screen shake and the shock-wave ripple, picked, looked up, removed
// with their child icons, and linked to the map's path finder by their obstacle rectangles.
#include <unordered_map>

#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/geometry.h"
#include "game/core/util/grow_array.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_path_finder.h"

namespace PickFilter {
constexpr u32 SkipHidden = 1;
constexpr u32 Operable = 2;
constexpr u32 Pickable = 4;
}  // namespace PickFilter

class cMap {
public:
  static constexpr i32 kReserved = 300;
  static constexpr i32 kShakePeriod = 300;
  static constexpr i32 kShockWavePeriod = 1200;
  static constexpr f32 kShockWaveRadius = 1024.0f;
  static constexpr i32 kRippleBand = 40;
  static constexpr i32 kRippleTopLayer = 49;

  cMap();
  cMap(const cMap&) = delete;
  cMap& operator=(const cMap&) = delete;
  // Resets the level effects, then Clear.
  ~cMap();

  // The finder whose grid this map's obstacles block (not owned); null for none.
  void SetPathFinder(cMapPathFinder* finder) { pathFinder_ = finder; }
  cMapPathFinder* PathFinder() const { return pathFinder_; }

  // -1 for null; else appends it, sets its debug bits, sends EventObjectAdded and returns its id.
  i32 AddObject(Map::cObject* object);
  // Sends EventObjectRemoved, marks the object and frees its cells, then removes its children
  // (those not marked already). The object stays in the array until PurgeRemoved.
  void RemoveObject(i32 id);
  void PurgeRemoved();
  // Unsubscribes and destroys the object; its former index - 1, or -1 when it is not here.
  i32 DetachObject(i32 id);
  // Unsubscribes and destroys every object, then frees the array.
  void Clear();

  void Update(i32 dt);
  void UpdateAnimations(i32 dt);
  void UpdateIdle(i32 dt);
  void Draw();
  void SetActive(bool active);

  // The topmost object under the point that passes the filter (PickFilter bits).
  Map::cObject* Pick(Point point, u32 filter) const;
  // The object of the id (marked ones too, until purged); null for -1 or none. Constant time:
  // an id that more than one object holds is searched in draw order, the first one found.
  Map::cObject* FindObject(i32 id) const;
  // Null when either word is empty.
  Map::cObject* FindObjectOfType(const char* type, const char* subType) const;
  Map::cObject* FindObjectByTag(u32 tag) const;
  bool Contains(const Map::cObject* object) const;

  // Sorts, then every Obstacle object blocks its rectangle, in draw order.
  void BlockAllObstacles();
  // Blocks or frees the object's obstacle rectangle, clamped to the map, in the path grid.
  void SetObstacleCells(i32 id, bool block);
  // The obstacle rectangle of an object, clamped to 0..1024 x 0..768.
  static cMapRect ObstacleRect(const Map::cObject& object);
  // Blocks the obstacles, runs PostLoadInit, and hands the buildings to the path finder.
  void FinishLoad();
  void StartShockWave(Point centre);
  // Sorts the array into draw order: visible first, then layer, round y, round x, id.
  void SortDrawOrder();

  // Creates the next record's object and its children and adds them; false (nothing added,
  // logged with the record index) when no record starts before recordsEnd or the record ends
  // early or beyond it.
  bool LoadObjectFromBinary(cBinaryStream& stream, i32 index, u32 recordsEnd);
  // The same from a section of a text map; a section without type adds nothing.
  void LoadObjectFromIni(const char* file, const char* section);
  // One step of the level map's load (map_file.cpp): steps below N create an object each, N
  // reads the grid, N + 1 finishes the map and adds the darkness, N + 2 loads and adds the fog
  // and the hint marker. Needs the level map and the fog. Always false.
  static bool LoadMapStep(i32 step, bool binary, const char* iniFile);

  i32 Count() const { return objects_.Count(); }
  // Object i; null for a bad index.
  Map::cObject* At(i32 i) const;
  bool ShakeEnabled() const { return shakeEnabled_; }
  void SetShakeEnabled(bool on) { shakeEnabled_ = on; }
  const cFloatRamp& ShockWave() const { return shockRadius_; }
  const cTimerCounter& ShakeTimer() const { return shakeTimer_; }

private:
  Point ShakeOffset();
  Point RippleOffset(const Map::cObject& object) const;
  static void DestroyObject(Map::cObject* object);
  // The index's part of taking an object into the array or out of it.
  void IndexObject(Map::cObject* object);
  void UnindexObject(const Map::cObject* object);

  // The array's objects by id, in step with the array: how many hold the id, and the one that
  // does when it is one (null: search the array).
  struct cIdEntry {
    Map::cObject* object = nullptr;
    i32 holders = 0;
  };
  cGrowArray<Map::cObject*> objects_;
  std::unordered_map<i32, cIdEntry> ids_;
  u8 needsSort_ = 0;
  cTimerCounter shakeTimer_{0, 0, kTimerFinished};
  Point shockCentre_;
  cFloatRamp shockRadius_;
  u8 shakeEnabled_ = 1;
  cMapPathFinder* pathFinder_ = nullptr;
};

// The level map; null outside a level.
extern cMap* gLevelMap;

// The walking surface height of the first visible "brokenPath" object of the level map whose
// bound box holds the point; 0 when none.
f32 GetSurfaceHeightAt(Point point);
