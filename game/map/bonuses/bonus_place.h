#pragma once
// An invisible spawner on the level map: after its period it drops one bonus at its position,
// a resource bonus of its resource and amount or a named bonus of "data/bonus/bonuses.ini",
// and keeps at most one alive; its period starts again when that bonus has left the map. A
// place with isOnce drops once and leaves. A drop that makes nothing is logged once and tried
// again after the next period.
#include "engine/sys/types.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace Map {

class cBonusPlace : public cObject {
public:
  // Half the side of the debug square.
  static constexpr i32 kDebugHalfSide = 10;
  static constexpr u32 kDebugColour = 0xFF00FF00;

  // Hidden: only its debug square is drawn.
  cBonusPlace();

  // EventObjectRemoved of its bonus: the place is empty again and says so (not an isOnce one).
  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // The drop when the period ends; true once an isOnce place's period has ended.
  bool Update(i32 dt) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  // The base's overlays, and a green square while Game_Map_Show_Bonus_Place is on.
  void DrawDebug(const cMapDrawContext* context) override;

  // The bonus of the resource's section with the amount, at the place, with its support points
  // and fog area; the new id, -1 when nothing could be made.
  i32 SpawnResourceBonus(i32 kind, i32 amount);
  // The named bonus at the place, never expiring; the new id, -1 when nothing was made.
  i32 SpawnScoreBonus(const char* section);

  i32 Period() const { return spawnTimer.period; }
  void SetPeriod(i32 ms);

  cTimerCounter spawnTimer{0, 0, kTimerFinished};
  i32 resource = ResourceNone;
  i32 resourceValue = 0;
  Text scoreBonus;
  i32 bonusId = -1;
  u8 isOnce = 0;

private:
  // The drop of the period's end; a failed one is logged once and the period runs again.
  void Drop();
  u8 failureLogged_ = 0;
};

}  // namespace Map
