/*
 * Reads the score values from the Main section of an ini file into an array. One key table serves
 * both the reading and the lookup by index, so values[i] belongs to key i.
 */
#include "game/core/level/score_values.h"

#include "engine/sys/ini.h"

cScoreValues* gScoreValues = nullptr;

namespace {
// A key's position is its index: moving one here moves its value in the array too.
constexpr const char* kKeys[kScoreValueCount] = {
    "Statistics_For_Normal_Time",
    "Building_Upgraded",
    "Statistics_For_Bonus_Time",
    "Resource_Harvested",
    "Building_Warmed",
    "Building_Buit",
    "Statistics_For_One_Task",
    "Fire_Removed",
    "Worker_Warmed",
    "Building_Fire_Removed",
    "Statistics_For_One_Person_Pixel",
    "Resource_Spent",
    "Statistics_For_One_Resource",
    "Resource_Brought_To_Building",
    "Worker_Cured",
    "Object_Repaired",
    "Building_Repaired",
    "Task_Completed",
};
}  // namespace

// As u32, -1 becomes 4294967295, so one comparison rejects indexes below and above the table.
const char* ScoreValueKey(i32 i) { return u32(i) < u32(kScoreValueCount) ? kKeys[i] : nullptr; }

void cScoreValues::Read(const char* file) {
  for (i32 i = 0; i < kScoreValueCount; ++i) values[i] = iniGetInt(file, "Main", kKeys[i], 0);
}
