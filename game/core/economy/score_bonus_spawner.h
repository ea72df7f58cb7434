#pragma once
// The random score bonus: every period (drawn between the balance's minimum and maximum) a
// diamond or a bonus chest is dropped at a random score-bonus place of the level.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"
#include "game/core/util/timer_counter.h"

// What the spawner needs of the level map; the map installs it while a level is loaded.
class cScoreBonusMap {
public:
  virtual ~cScoreBonusMap() = default;
  // The ids of the objects of type "simple", subType "bonusScorePlace", in level order.
  virtual void ListBonusScorePlaces(cSmallVector<i32, 10>& ids) = 0;
  virtual FloatPoint GetObjectPosition(i32 id) = 0;
  // Creates the bonus of that name of "data/bonus/bonuses.ini" at point (SpawnBonusByName).
  virtual i32 SpawnBonusByName(const char* name, Point point, i32 sourceId, i32 lifeMs) = 0;
};

extern cScoreBonusMap* gScoreBonusMap;

constexpr i32 kScoreBonusLife = 20000;
constexpr i32 kScoreBonusKindCount = 8;
extern const char* const kScoreBonusKinds[kScoreBonusKindCount];

class cScoreBonusSpawner {
public:
  // Arms the spawner for a level with a freshly drawn period; both periods 0 disarm it.
  void SetPeriod(i32 minMs, i32 maxMs);
  void Update(i32 dt);
  bool Armed() const { return !timer.Has(kTimerFinished); }

  i32 periodMin = 0;
  i32 periodMax = 0;
  cTimerCounter timer{0, 0, kTimerFinished};

private:
  void Restart();
  void Drop();
};

// The program's spawner; null before the start-up creates it.
extern cScoreBonusSpawner* gScoreBonusSpawner;
