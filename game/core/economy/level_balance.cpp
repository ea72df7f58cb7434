#include "game/core/economy/level_balance.h"

#include "engine/sys/ini.h"

cLevelBalance* gLevelBalance = nullptr;

const char* const kBuildingKinds[kBuildingKindCount] = {
    "sawMill", "waterTower", "quarry", "barn", "beeGarden", "cottonFarm", "grainFarm",
    "cowFarm", "school", "factory", "hospital", "weavery", "goatFarm", "sheepFarm",
};

namespace {
constexpr const char* kMain = "Main";

i32 MainInt(const char* file, const char* key) { return iniGetInt(file, kMain, key, 0); }
}  // namespace

void cLevelBalance::Read(const char* file) {
  fog = MainInt(file, "bIsFog") != 0 ? 1 : 0;
  thunderChance4 = MainInt(file, "iBuildingBrokenOnThunder4");
  thunderChance5 = MainInt(file, "iBuildingBrokenOnThunder5");
  episode = MainInt(file, "iEpisode");
  thunderChance3 = MainInt(file, "iBuildingBrokenOnThunder3");
  thunderChance1 = MainInt(file, "iBuildingBrokenOnThunder1");
  tDarkTime = MainInt(file, "tDarkTime");
  tLevelTime = MainInt(file, "tLevelTime");
  workersSkin = MainInt(file, "iWorkersSkin");
  thunderChance2 = MainInt(file, "iBuildingBrokenOnThunder2");
  tScoreBonusPeriodMin = MainInt(file, "tScoreBonusPeriodMin");
  tBonusTime = MainInt(file, "tBonusTime");
  tScoreBonusPeriodMax = MainInt(file, "tScoreBonusPeriodMax");
  startingStock.ReadIni(file, "Resources", "");
  harvest.ReadIni(file, "ResourceHarvest", "");
  for (const char* kind : kBuildingKinds) buildings.Set(kind, u32(iniGetInt(file, "Buildings", kind, 0)));
}

i32 cLevelBalance::BuildingNumber(const char* kind) const {
  const cNameTrieNode* node = buildings.Find(kind);
  return (node != nullptr && node->terminal != 0) ? i32(node->value) : 0;
}
