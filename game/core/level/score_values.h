#pragma once
// The points per kind of deed and per part of the level result ("data/scores.ini", section
// "Main"), read once at start-up; each level's model takes a copy.
#include "engine/sys/types.h"

enum ScoreValueIndex : i32 {
  kScoreForNormalTime = 0,
  kScoreBuildingUpgraded = 1,
  kScoreForBonusTime = 2,
  kScoreResourceHarvested = 3,
  kScoreBuildingWarmed = 4,
  kScoreBuildingBuilt = 5,
  kScoreForOneTask = 6,
  kScoreFireRemoved = 7,
  kScoreWorkerWarmed = 8,
  kScoreBuildingFireRemoved = 9,
  kScoreForOnePersonPixel = 10,
  kScoreResourceSpent = 11,
  kScoreForOneResource = 12,
  kScoreResourceBroughtToBuilding = 13,
  kScoreWorkerCured = 14,
  kScoreObjectRepaired = 15,
  kScoreBuildingRepaired = 16,
  kScoreTaskCompleted = 17,
};

constexpr i32 kScoreValueCount = 18;
constexpr const char* kScoreValuesFile = "data/scores.ini";

struct cScoreValues {
  i32 values[kScoreValueCount] = {};

  // Every value from section "Main" of file; a missing key reads 0.
  void Read(const char* file = kScoreValuesFile);
  // 0 for a bad index.
  i32 At(i32 i) const { return u32(i) < u32(kScoreValueCount) ? values[i] : 0; }
};

// The ini key of value i; null for a bad index.
const char* ScoreValueKey(i32 i);

// The program's score values; null until the start-up reads them.
extern cScoreValues* gScoreValues;
