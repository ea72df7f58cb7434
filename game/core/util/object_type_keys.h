#pragma once
// The name keys of the map objects' type words, computed by the start-up list before the
// entry function runs.
#include "engine/sys/types.h"

// One key per word, HashName of its bytes; 0 until the start-up list has computed it.
namespace ObjectTypeKey {
// The keys the building queries use ("null", then a second key of four building words).
inline u32 null, barnQuery, schoolQuery, factoryQuery, hospitalQuery;
// The type and subType words of map objects.
inline u32 person, menuPerson, frozenPerson, simple, patrol, tree, water, wave, buildingPlace, creature, boar,
    goat, bear, snowLeopard, moving, slidingPenguin, flock, wasps, brokenPath, bonusPlace, bonus, bonusChest,
    building, menuBuilding, barn, sawMill, weavery, waterTower, beeGarden, cottonFarm, grainFarm, cowFarm,
    goatFarm, sheepFarm, quarry, buildingTable, buildingFire, icon, operation, bar, upgradeLevel, barnWorkers,
    hint, focusMarker, upgradeHint, fx, flyingMessage, flies, birds, rain, rainDrop, snow, caustic,
    vegetableField, snake, school, shaman, cave, treasure, chest, factory, fire, boat, harvestOption,
    objectHintMarker, totem, altar, baloon, sledge, ship, hospital, lava, rockBridge, rockTotem, gate,
    thunder, meteor, moneyChanger, globalTotem, volcanoSmoke;
}  // namespace ObjectTypeKey
