#pragma once
// A level's balance (balance.ini of its folder): clock, fog, worker skin, thunder chances, score
// bonus period, starting stock, harvest permissions and a number per building kind.
// Every key defaults to 0, so a missing file or key gives 0 for that level. What the level
// cannot use is noted in gerr.log once per file, section and key, and read as follows:
// - a missing file, or one with none of the four sections: every value 0;
// - a value that is no number: 0;
// - a time ("t..." of "Main") outside 0 .. kMaxBalanceTime: the nearer end;
// - a starting stock outside 0 .. cResourceStore::kMaxAmount, or a Worker amount (the crew
//   made in the barn) outside 0 .. kMaxStartingWorkers: the nearer end;
// - a workers skin outside 0 .. kMaxWorkersSkin: the nearer end.
#include "engine/sys/types.h"
#include "game/core/economy/name_trie.h"
#include "game/core/economy/resource_vector.h"

// 24 hours in ms: the level's clock sums two times and adds a third, which stays far within i32.
constexpr i32 kMaxBalanceTime = 24 * 60 * 60 * 1000;
// The largest starting crew. Every worker is stepped, drawn and walked each model step, and the
// shipped levels start with one to three: fifty is a level's whole village.
constexpr i32 kMaxStartingWorkers = 50;
// Skin n selects the section "Worker" n + 1 of the persons file.
constexpr i32 kMaxWorkersSkin = 99;

constexpr i32 kBuildingKindCount = 14;
// The building kinds read from section "Buildings", in order.
extern const char* const kBuildingKinds[kBuildingKindCount];

class cLevelBalance {
public:
  // Every field from the file, clamped and noted as the header says.
  void Read(const char* file);
  // The number of a building kind from section "Buildings"; 0 when it has none.
  i32 BuildingNumber(const char* kind) const;

  u8 fog = 0;                         // "bIsFog"
  i32 thunderChance4 = 0;             // "iBuildingBrokenOnThunder4"
  i32 thunderChance5 = 0;             // "iBuildingBrokenOnThunder5"
  i32 episode = 0;                    // "iEpisode"
  i32 thunderChance3 = 0;             // "iBuildingBrokenOnThunder3"
  i32 thunderChance1 = 0;             // "iBuildingBrokenOnThunder1"
  i32 tDarkTime = 0;
  i32 tLevelTime = 0;
  i32 workersSkin = 0;                // "iWorkersSkin"
  i32 thunderChance2 = 0;             // "iBuildingBrokenOnThunder2"
  i32 tScoreBonusPeriodMin = 0;
  i32 tBonusTime = 0;
  i32 tScoreBonusPeriodMax = 0;
  cResourceVector startingStock;      // section "Resources"
  cResourceVector harvest;            // section "ResourceHarvest"
  cNameTrie buildings;                // section "Buildings"
};

// The program's balance record; null before the start-up creates it.
extern cLevelBalance* gLevelBalance;
