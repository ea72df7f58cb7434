#pragma once
// The process-wide objects of the game, set up before the entry function runs in one fixed
// order and torn down at exit in the reverse order, and the name keys computed with them.
#include "engine/sys/types.h"

inline constexpr i32 kTipCount = 11;
// The key of the object that tip number tip (1 to 11) points at; 0 for a tip without one and
// for a bad number.
u32 TipObjectKey(i32 tip);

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

// From now on the exit tear-down writes the name of each object it releases, one per line, to
// the file descriptor (-1: nothing).
void SetStaticTearDownTrace(int fd);
