/*
 * Counts down a random period and at its end asks the level map to create a bonus. SetPeriod
 * starts the cycle; Update then drops and draws a new period whenever the timer reports its end. A
 * drop without a map or a place does nothing, but the next period starts all the same.
 */
#include "game/core/economy/score_bonus_spawner.h"

#include "game/core/util/random_lcg.h"

cScoreBonusMap* gScoreBonusMap = nullptr;
cScoreBonusSpawner* gScoreBonusSpawner = nullptr;

const char* const kScoreBonusKinds[kScoreBonusKindCount] = {
    "Diamond1", "Diamond2", "Diamond3", "Diamond4", "DiamondSmall2", "DiamondSmall3", "DiamondSmall4", "BonusChest",
};

void cScoreBonusSpawner::SetPeriod(i32 minMs, i32 maxMs) {
  periodMin = minMs;
  periodMax = maxMs;
  // Restart is skipped here, so the finished flag stays set and Armed answers false.
  if (periodMin == 0 && periodMax == 0) {
    timer.value = 0;
    timer.Set(kTimerFinished, true);
    return;
  }
  Restart();
}

void cScoreBonusSpawner::Update(i32 dt) {
  if (!timer.Update(dt)) return;
  Drop();
  Restart();
}

void cScoreBonusSpawner::Restart() {
  timer.period = RandRange(periodMin, periodMax);
  timer.Rewind();
}

void cScoreBonusSpawner::Drop() {
  if (gScoreBonusMap == nullptr) return;
  cSmallVector<i32, 10> places;
  gScoreBonusMap->ListBonusScorePlaces(places);
  if (places.Count() == 0) return;
  places.Shuffle(places.Count());
  const i32 place = places.At(0);
  const char* kind = kScoreBonusKinds[RandInt(kScoreBonusKindCount)];
  const FloatPoint at = gScoreBonusMap->GetObjectPosition(place);
  gScoreBonusMap->SpawnBonusByName(kind, RoundToPoint(at.x, at.y), place, kScoreBonusLife);
}
