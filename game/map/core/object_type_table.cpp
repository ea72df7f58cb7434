/*
 * Holds the table that maps type and subType words to a class, its memory, its events and its
 * creator. A row stands for one type word and points to a list of kinds, one for each known
 * subType, closed by a catch-all entry with a null subType. FindObjectKind picks the row and then
 * the kind; the factory passes that kind to ConstructObjectKind and later subscribes the object to
 * the kind's event list. The lists are constant, so returned pointers stay valid. Adding a class
 * means adding a kind, and for a new type word also a row.
 */
#include "game/map/core/object_type_table.h"

#include "game/core/events/game_event.h"
#include "game/core/util/allocator.h"
#include "game/core/util/object_type_keys.h"
#include "game/fx/ambient/birds.h"
#include "game/fx/ambient/caustic.h"
#include "game/fx/ambient/flies.h"
#include "game/fx/ambient/flying_message.h"
#include "game/fx/weather/rain.h"
#include "game/fx/weather/snow.h"
#include "game/fx/weather/thunder.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/bonuses/bonus_chest.h"
#include "game/map/bonuses/bonus_place.h"
#include "game/map/bonuses/chest.h"
#include "game/map/bonuses/harvest_option.h"
#include "game/map/bonuses/treasure.h"
#include "game/map/bonuses/wasp_flock.h"
#include "game/map/buildings/barn.h"
#include "game/map/buildings/building.h"
#include "game/map/buildings/building_fire.h"
#include "game/map/buildings/building_place.h"
#include "game/map/buildings/building_table.h"
#include "game/map/buildings/hospital.h"
#include "game/map/buildings/menu_building.h"
#include "game/map/buildings/plant.h"
#include "game/map/buildings/resource_building.h"
#include "game/map/buildings/school.h"
#include "game/map/core/map_object.h"
#include "game/map/creatures/creatures_flock.h"
#include "game/map/creatures/obstacle_creature.h"
#include "game/map/creatures/patrol_creature.h"
#include "game/map/creatures/simple_snake.h"
#include "game/map/creatures/sliding_penguin.h"
#include "game/map/fire/fire.h"
#include "game/map/fire/frozen_person.h"
#include "game/map/icons/bar.h"
#include "game/map/icons/barn_workers.h"
#include "game/map/icons/focus_marker.h"
#include "game/map/icons/icon.h"
#include "game/map/icons/object_hint_marker.h"
#include "game/map/icons/object_info.h"
#include "game/map/icons/upgrade_level.h"
#include "game/map/passages/boat.h"
#include "game/map/passages/broken_path_patch.h"
#include "game/map/passages/cave.h"
#include "game/map/quest/altar_well.h"
#include "game/map/quest/lava_blob.h"
#include "game/map/quest/money_changer.h"
#include "game/map/quest/shaman.h"
#include "game/map/quest/vegetable_field.h"
#include "game/map/scenery/tree.h"
#include "game/map/scenery/volcano_smoke.h"
#include "game/map/scenery/water.h"
#include "game/map/scenery/wave.h"
#include "game/map/totems/gate.h"
#include "game/map/totems/rock_bridge.h"
#include "game/map/totems/totem.h"
#include "game/map/totems/world_totem.h"
#include "game/map/vehicles/baloon.h"
#include "game/map/vehicles/ship.h"
#include "game/map/vehicles/sledge.h"
#include "game/map/workers/menu_person.h"
#include "game/map/workers/person.h"

namespace {

using Alloc = ObjectAllocation;
namespace K = ObjectTypeKey;

// The number after the ids is how many of them Subscribe walks, so it has to be changed together
// with the list: too small a count silently drops the last events.
constexpr cObjectEventList None{};
constexpr cObjectEventList WorkerEvents{{EventWorkerArrived, EventWorkerBitten, EventWorkerRecalled,
                                         EventAllTasksCompleted, EventGameOver},
                                        5};
// For kinds that only need to know that the level is over, won or lost.
constexpr cObjectEventList LevelEnd{{EventAllTasksCompleted, EventGameOver}, 2};

// Stands in the catch-all entries of simple, creature, building and fx, and in kUnknown. Being
// filled, it makes a plain object there without the log line that Create writes for an unknown
// type.
constexpr cObjectCreator PlainObject = MakeObjectCreator<Map::cObject>();

// "any" and "any other" entries: a null subType.
constexpr const u32* Any = nullptr;

// The fields are the address of the subType key, the subType word, the class name for the log, the
// memory, the events and the creator. A list with a single catch-all entry accepts whatever
// subType the map gives, including none.
const cObjectKind kPerson[] = {{Any, nullptr, "Map::cPerson", Alloc::Arena, None, MakeObjectCreator<Map::cPerson>()}};
// The menu kinds of person, totem and building take the heap and no events.
const cObjectKind kMenuPerson[] = {{Any, nullptr, "Map::cPersonForMenuMap", Alloc::Heap, None,
                                  MakeObjectCreator<Map::cPersonForMenuMap>()}};
// The five ids of WorkerEvents plus the end of a celebration and a fire that has burned out, hence
// 7.
const cObjectKind kFrozenPerson[] = {
    {Any, nullptr, "Map::cFrozenPerson", Alloc::Heap,
     {{EventWorkerArrived, EventWorkerBitten, EventWorkerRecalled, EventCelebrationEnded, EventFireBurnedOut,
       EventAllTasksCompleted, EventGameOver},
      7},
     MakeObjectCreator<Map::cFrozenPerson>()}};
// The catch-all has to stay last, here and in the lists below: the search takes the first entry
// that fits, and a null subType fits everything, so entries after it would never be reached.
const cObjectKind kSimple[] = {
    {&K::tree, "tree", "Map::cTree", Alloc::Arena, None, MakeObjectCreator<Map::cTree>()},
    {&K::water, "water", "Map::cWater", Alloc::Arena, None, MakeObjectCreator<Map::cWater>()},
    {&K::wave, "wave", "Map::cWave", Alloc::Arena, None, MakeObjectCreator<Map::cWave>()},
    {Any, nullptr, "Map::cObject", Alloc::Heap, None, PlainObject},
};
const cObjectKind kCave[] = {{Any, nullptr, "Map::cCave", Alloc::Arena, None, MakeObjectCreator<Map::cCave>()}};
const cObjectKind kFire[] = {{Any, nullptr, "Map::cFire", Alloc::Heap, WorkerEvents, MakeObjectCreator<Map::cFire>()}};
// WorkerEvents plus EventAltarWellFilled, which the rock totem also listens to; written out
// because a list cannot extend another.
const cObjectKind kTotem[] = {
    {Any, nullptr, "Map::cTotem", Alloc::Arena,
     {{EventWorkerArrived, EventWorkerBitten, EventWorkerRecalled, EventAllTasksCompleted, EventGameOver,
       EventAltarWellFilled},
      6},
     MakeObjectCreator<Map::cTotem>()}};
const cObjectKind kGlobalTotem[] = {
    {Any, nullptr, "Map::cTotemForWorldMap", Alloc::Heap, None, MakeObjectCreator<Map::cTotemForWorldMap>()}};
const cObjectKind kVolcanoSmoke[] = {
    {Any, nullptr, "Map::cVolcanoSmoke", Alloc::Heap, None, MakeObjectCreator<Map::cVolcanoSmoke>()}};
// Takes the shared worker list like the fire, but its memory comes from the arena.
const cObjectKind kAltar[] = {
    {Any, nullptr, "Map::cAltarWell", Alloc::Arena, WorkerEvents, MakeObjectCreator<Map::cAltarWell>()}};
// Listens to building and plant progress and to the boarding of workers, but not to single worker
// arrivals.
const cObjectKind kBaloon[] = {
    {Any, nullptr, "Map::cBaloon", Alloc::Arena,
     {{EventBuildingBuilt, EventPlantStageStarted, EventPlantStageDone, EventAllWorkersBoarded}, 4},
     MakeObjectCreator<Map::cBaloon>()}};
// The same two events as the ship in the other order; ids are subscribed in the order they are
// listed.
const cObjectKind kSledge[] = {
    {Any, nullptr, "Map::cSledge", Alloc::Arena, {{EventAllWorkersBoarded, EventPlantStageDone}, 2},
     MakeObjectCreator<Map::cSledge>()}};
const cObjectKind kShip[] = {
    {Any, nullptr, "Map::cShip", Alloc::Arena, {{EventPlantStageDone, EventAllWorkersBoarded}, 2},
     MakeObjectCreator<Map::cShip>()}};
// EventShamanLeft also reaches the school, so a change to that event touches both classes.
const cObjectKind kBoat[] = {{Any, nullptr, "Map::cBoat", Alloc::Arena, {{EventShamanLeft}, 1}, MakeObjectCreator<Map::cBoat>()}};
// WorkerEvents plus EventQuestRequested, 6 in all.
const cObjectKind kVegetableField[] = {
    {Any, nullptr, "Map::cVegetableField", Alloc::Heap,
     {{EventWorkerArrived, EventWorkerBitten, EventWorkerRecalled, EventQuestRequested, EventAllTasksCompleted,
       EventGameOver},
      6},
     MakeObjectCreator<Map::cVegetableField>()}};
// Hears of buildings and sites that come and go and of the level's end, but of no worker events.
const cObjectKind kBuildingPlace[] = {
    {Any, nullptr, "Map::cBuildingPlace", Alloc::Heap,
     {{EventBuildingBuilt, EventBuildingSiteRemoved, EventAllTasksCompleted, EventGameOver}, 4},
     MakeObjectCreator<Map::cBuildingPlace>()}};
// The four single creatures come from the arena and need the level's end alone. The flock, the
// wasps and the snake live on the heap and add events of their own. An unlisted subType still
// gives a plain object subscribed to the level's end.
const cObjectKind kCreature[] = {
    {&K::simple, "simple", "Map::cSimpleCreature", Alloc::Arena, LevelEnd,
     MakeObjectCreator<Map::cSimpleCreature>()},
    {&K::moving, "moving", "Map::cMovingCreature", Alloc::Arena, LevelEnd,
     MakeObjectCreator<Map::cMovingCreature>()},
    {&K::patrol, "patrol", "Map::cPatrolCreature", Alloc::Arena, LevelEnd,
     MakeObjectCreator<Map::cPatrolCreature>()},
    {&K::slidingPenguin, "slidingPenguin", "Map::cSlidingPenguin", Alloc::Arena, LevelEnd,
     MakeObjectCreator<Map::cSlidingPenguin>()},
    {&K::flock, "flock", "Map::cCreaturesFlock", Alloc::Heap,
     {{EventFieldStageDone, EventSnakeMoved, EventAllTasksCompleted, EventGameOver}, 4},
     MakeObjectCreator<Map::cCreaturesFlock>()},
    {&K::wasps, "wasps", "Map::cWaspFlock", Alloc::Heap, WorkerEvents, MakeObjectCreator<Map::cWaspFlock>()},
    {&K::snake, "snake", "Map::cSimpleSnake", Alloc::Heap,
     {{EventBonusResourcePicked, EventBonusPicked, EventAllTasksCompleted, EventGameOver}, 4},
     MakeObjectCreator<Map::cSimpleSnake>()},
    {Any, nullptr, "Map::cObject", Alloc::Heap, LevelEnd, PlainObject},
};
const cObjectKind kBrokenPath[] = {{Any, nullptr, "Map::cBrokenPathPatch", Alloc::Heap, WorkerEvents,
                                     MakeObjectCreator<Map::cBrokenPathPatch>()}};
// A worker bitten or recalled on the way releases the blob and the shop.
constexpr cObjectEventList WorkerTrips{{EventWorkerArrived, EventWorkerBitten, EventWorkerRecalled}, 3};
// WorkerTrips leaves out the two end-of-level events that WorkerEvents has, so the blob is not
// told when the level is over.
const cObjectKind kLava[] = {
    {Any, nullptr, "Map::cLavaBlob", Alloc::Heap, WorkerTrips, MakeObjectCreator<Map::cLavaBlob>()}};
// One creator serves five subTypes, so creature, boar, goat, bear and snowLeopard are the same
// class and differ only by the keys and words on the object.
constexpr cObjectCreator ObstacleCreature = MakeObjectCreator<Map::cObstacleCreature>();
// Its one event reports the removal of objects; it hears neither of workers nor of the level's
// end.
const cObjectKind kBonusPlace[] = {{Any, nullptr, "Map::cBonusPlace", Alloc::Heap, {{EventObjectRemoved}, 1},
                                     MakeObjectCreator<Map::cBonusPlace>()}};
// Chest and harvestOption use the arena, the other kinds the heap. Apart from the shaman, which
// adds EventFieldStageDone, they all share WorkerEvents. A bonus with an unlisted or empty subType
// becomes a Map::cBonus, the class that the spawned-bonus helpers in map_seams.cpp look for.
const cObjectKind kBonus[] = {
    {&K::creature, "creature", "Map::cObstacleCreature", Alloc::Heap, WorkerEvents, ObstacleCreature},
    {&K::boar, "boar", "Map::cObstacleCreature", Alloc::Heap, WorkerEvents, ObstacleCreature},
    {&K::goat, "goat", "Map::cObstacleCreature", Alloc::Heap, WorkerEvents, ObstacleCreature},
    {&K::bear, "bear", "Map::cObstacleCreature", Alloc::Heap, WorkerEvents, ObstacleCreature},
    {&K::snowLeopard, "snowLeopard", "Map::cObstacleCreature", Alloc::Heap, WorkerEvents, ObstacleCreature},
    {&K::shaman, "shaman", "Map::cShaman", Alloc::Heap,
     {{EventFieldStageDone, EventWorkerArrived, EventWorkerBitten, EventWorkerRecalled, EventAllTasksCompleted,
       EventGameOver},
      6},
     MakeObjectCreator<Map::cShaman>()},
    {&K::treasure, "treasure", "Map::cTreasure", Alloc::Heap, WorkerEvents, MakeObjectCreator<Map::cTreasure>()},
    {&K::chest, "chest", "Map::cChest", Alloc::Arena, WorkerEvents, MakeObjectCreator<Map::cChest>()},
    {&K::harvestOption, "harvestOption", "Map::cHarvestOptionBonus", Alloc::Arena, WorkerEvents,
     MakeObjectCreator<Map::cHarvestOptionBonus>()},
    {&K::bonusChest, "bonusChest", "Map::cBonusChest", Alloc::Heap, WorkerEvents,
     MakeObjectCreator<Map::cBonusChest>()},
    {Any, nullptr, "Map::cBonus", Alloc::Heap, WorkerEvents, MakeObjectCreator<Map::cBonus>()},
};

// Ten production subTypes, from sawMill to weavery, share this creator and the same events; a new
// one needs only its key and an entry.
constexpr cObjectCreator Producer = MakeObjectCreator<Map::cResourceBuilding>();

// WorkerEvents plus EventBonusResourcePicked and EventFireSourceOut, which makes 7.
constexpr cObjectEventList BuildingEvents{{EventBonusResourcePicked, EventWorkerArrived, EventWorkerBitten,
                                           EventWorkerRecalled, EventFireSourceOut, EventAllTasksCompleted,
                                           EventGameOver},
                                          7};
// School and hospital repeat the 7 ids of BuildingEvents and put two of their own in front, so a
// change to the shared list has to be made in both by hand. An unlisted subType becomes a plain
// heap object that is still subscribed to the building events.
const cObjectKind kBuilding[] = {
    {&K::barn, "barn", "Map::cBarn", Alloc::Arena, BuildingEvents, MakeObjectCreator<Map::cBarn>()},
    {&K::school, "school", "Map::cSchool", Alloc::Arena,
     {{EventPlantStageDone, EventShamanLeft, EventBonusResourcePicked, EventWorkerArrived, EventWorkerBitten,
       EventWorkerRecalled, EventFireSourceOut, EventAllTasksCompleted, EventGameOver},
      9},
     MakeObjectCreator<Map::cSchool>()},
    {&K::hospital, "hospital", "Map::cHospital", Alloc::Arena,
     {{EventCelebrationEnded, EventIllWorkerClicked, EventBonusResourcePicked, EventWorkerArrived,
       EventWorkerBitten, EventWorkerRecalled, EventFireSourceOut, EventAllTasksCompleted, EventGameOver},
      9},
     MakeObjectCreator<Map::cHospital>()},
    {&K::factory, "factory", "Map::cPlant", Alloc::Arena, BuildingEvents, MakeObjectCreator<Map::cPlant>()},
    {&K::sawMill, "sawMill", "Map::cResourceBuilding", Alloc::Arena, BuildingEvents, Producer},
    {&K::waterTower, "waterTower", "Map::cResourceBuilding", Alloc::Arena, BuildingEvents, Producer},
    {&K::quarry, "quarry", "Map::cResourceBuilding", Alloc::Arena, BuildingEvents, Producer},
    {&K::beeGarden, "beeGarden", "Map::cResourceBuilding", Alloc::Arena, BuildingEvents, Producer},
    {&K::cottonFarm, "cottonFarm", "Map::cResourceBuilding", Alloc::Arena, BuildingEvents, Producer},
    {&K::grainFarm, "grainFarm", "Map::cResourceBuilding", Alloc::Arena, BuildingEvents, Producer},
    {&K::cowFarm, "cowFarm", "Map::cResourceBuilding", Alloc::Arena, BuildingEvents, Producer},
    {&K::goatFarm, "goatFarm", "Map::cResourceBuilding", Alloc::Arena, BuildingEvents, Producer},
    {&K::sheepFarm, "sheepFarm", "Map::cResourceBuilding", Alloc::Arena, BuildingEvents, Producer},
    {&K::weavery, "weavery", "Map::cResourceBuilding", Alloc::Arena, BuildingEvents, Producer},
    {Any, nullptr, "Map::cObject", Alloc::Heap, BuildingEvents, PlainObject},
};
// The same three ids as WorkerTrips, written out in place.
const cObjectKind kBuildingFire[] = {
    {Any, nullptr, "Map::cBuildingFire", Alloc::Heap, {{EventWorkerArrived, EventWorkerBitten, EventWorkerRecalled}, 3},
     MakeObjectCreator<Map::cBuildingFire>()}};
const cObjectKind kBuildingTable[] = {
    {Any, nullptr, "Map::cBuildingTable", Alloc::Arena, None, MakeObjectCreator<Map::cBuildingTable>()}};
// A worker's trip matters here as it does for the lava blob, so both use WorkerTrips.
const cObjectKind kMoneyChanger[] = {
    {Any, nullptr, "Map::cMoneyChanger", Alloc::Arena, WorkerTrips, MakeObjectCreator<Map::cMoneyChanger>()}};
// Only operation and upgradeLevel listen to events. Icons cloned from templates get theirs through
// the same lookup, since CloneChild calls Subscribe.
const cObjectKind kIcon[] = {
    {&K::bar, "bar", "Icon::cBar", Alloc::Heap, None, MakeObjectCreator<Icon::cBar>()},
    {&K::operation, "operation", "Icon::cOperationBar", Alloc::Heap, {{EventWorkStarted}, 1},
     MakeObjectCreator<Icon::cOperationBar>()},
    {&K::objectHintMarker, "objectHintMarker", "Icon::cObjectHintMarker", Alloc::Arena, None,
     MakeObjectCreator<Icon::cObjectHintMarker>()},
    {&K::upgradeLevel, "upgradeLevel", "Icon::cUpgradeLevel", Alloc::Arena, {{EventBuildingUpgraded}, 1},
     MakeObjectCreator<Icon::cUpgradeLevel>()},
    {&K::barnWorkers, "barnWorkers", "Icon::cBarnWorkers", Alloc::Arena, None, MakeObjectCreator<Icon::cBarnWorkers>()},
    {&K::hint, "hint", "Icon::cObjectInfo", Alloc::Heap, None, MakeObjectCreator<Icon::cObjectInfo>()},
    {&K::focusMarker, "focusMarker", "Icon::cFocusMarker", Alloc::Heap, None, MakeObjectCreator<Icon::cFocusMarker>()},
    {&K::upgradeHint, "upgradeHint", "Icon::cUpgradeInfo", Alloc::Arena, None,
     MakeObjectCreator<Icon::cUpgradeInfo>()},
    {Any, nullptr, "Map::cIcon", Alloc::Heap, None, MakeObjectCreator<Map::cIcon>()},
};
// None of these effects listens to events. An unlisted subType gives a plain object.
const cObjectKind kFx[] = {
    {&K::flyingMessage, "flyingMessage", "Fx::cFlyingMessage", Alloc::Heap, None, MakeObjectCreator<Fx::cFlyingMessage>()},
    {&K::flies, "flies", "Fx::cFlies", Alloc::Arena, None, MakeObjectCreator<Fx::cFlies>()},
    {&K::birds, "birds", "Fx::cBirds", Alloc::Arena, None, MakeObjectCreator<Fx::cBirds>()},
    {&K::rain, "rain", "Fx::cRain", Alloc::Arena, None, MakeObjectCreator<Fx::cRain>()},
    {&K::rainDrop, "rainDrop", "Fx::cRainDropArea", Alloc::Arena, None, MakeObjectCreator<Fx::cRainDropArea>()},
    {&K::snow, "snow", "Fx::cSnow", Alloc::Arena, None, MakeObjectCreator<Fx::cSnow>()},
    {&K::caustic, "caustic", "Fx::cCaustic", Alloc::Arena, None, MakeObjectCreator<Fx::cCaustic>()},
    {Any, nullptr, "Map::cObject", Alloc::Heap, None, PlainObject},
};
// The rock bridge and the gate both answer to EventFireLit and to nothing else.
const cObjectKind kRockBridge[] = {
    {Any, nullptr, "Map::cRockBridge", Alloc::Arena, {{EventFireLit}, 1}, MakeObjectCreator<Map::cRockBridge>()}};
const cObjectKind kRockTotem[] = {{Any, nullptr, "Map::cRockTotem", Alloc::Arena, {{EventAltarWellFilled}, 1},
                                   MakeObjectCreator<Map::cRockTotem>()}};
const cObjectKind kGate[] = {
    {Any, nullptr, "Map::cGate", Alloc::Arena, {{EventFireLit}, 1}, MakeObjectCreator<Map::cGate>()}};
// Thunder and meteor are type words of their own, not subTypes of fx, so a map names them by type.
const cObjectKind kThunder[] = {{Any, nullptr, "Fx::cThunder", Alloc::Heap, None, MakeObjectCreator<Fx::cThunder>()}};
const cObjectKind kMeteor[] = {{Any, nullptr, "Fx::cMeteor", Alloc::Heap, None, MakeObjectCreator<Fx::cMeteor>()}};
const cObjectKind kMenuBuilding[] = {
    {Any, nullptr, "Map::cBuildingForMenuMap", Alloc::Heap, None, MakeObjectCreator<Map::cBuildingForMenuMap>()}};

// Belongs to no row, and FindObjectKind never returns it: an unknown type gives null there. It is
// reached through UnknownObjectKind alone.
const cObjectKind kUnknown{Any, nullptr, "Map::cObject", Alloc::Heap, None, PlainObject};

// The kind count is deduced from the array, so a list can grow without a number to keep in step.
template <size_t N>
constexpr cObjectTypeRow Row(const u32* key, const char* type, const cObjectKind (&kinds)[N]) {
  return {key, type, kinds, i32(N)};
}

// Rows hold the address of a key, and the key is read at lookup time, not when the table is built.
// The row order carries no meaning while the type keys differ; with two equal keys the first row
// would win.
const cObjectTypeRow kRows[] = {
    Row(&K::person, "person", kPerson),
    Row(&K::menuPerson, "menuPerson", kMenuPerson),
    Row(&K::frozenPerson, "frozenPerson", kFrozenPerson),
    Row(&K::simple, "simple", kSimple),
    Row(&K::cave, "cave", kCave),
    Row(&K::fire, "fire", kFire),
    Row(&K::totem, "totem", kTotem),
    Row(&K::globalTotem, "globalTotem", kGlobalTotem),
    Row(&K::volcanoSmoke, "volcanoSmoke", kVolcanoSmoke),
    Row(&K::altar, "altar", kAltar),
    Row(&K::baloon, "baloon", kBaloon),
    Row(&K::sledge, "sledge", kSledge),
    Row(&K::ship, "ship", kShip),
    Row(&K::boat, "boat", kBoat),
    Row(&K::vegetableField, "vegetableField", kVegetableField),
    Row(&K::buildingPlace, "buildingPlace", kBuildingPlace),
    Row(&K::creature, "creature", kCreature),
    Row(&K::brokenPath, "brokenPath", kBrokenPath),
    Row(&K::lava, "lava", kLava),
    Row(&K::bonusPlace, "bonusPlace", kBonusPlace),
    Row(&K::bonus, "bonus", kBonus),
    Row(&K::building, "building", kBuilding),
    Row(&K::buildingFire, "buildingFire", kBuildingFire),
    Row(&K::buildingTable, "buildingTable", kBuildingTable),
    Row(&K::moneyChanger, "moneyChanger", kMoneyChanger),
    Row(&K::icon, "icon", kIcon),
    Row(&K::fx, "fx", kFx),
    Row(&K::rockBridge, "rockBridge", kRockBridge),
    Row(&K::rockTotem, "rockTotem", kRockTotem),
    Row(&K::gate, "gate", kGate),
    Row(&K::thunder, "thunder", kThunder),
    Row(&K::meteor, "meteor", kMeteor),
    Row(&K::menuBuilding, "menuBuilding", kMenuBuilding),
};
constexpr i32 kRowCount = i32(sizeof kRows / sizeof kRows[0]);

}  // namespace

const cObjectTypeRow* ObjectTypeRows() { return kRows; }
i32 ObjectTypeRowCount() { return kRowCount; }
const cObjectKind& UnknownObjectKind() { return kUnknown; }

// Makes the object and tells the caller through fromArena who owns its memory. An arena kind
// without an allocator goes to the heap like the others, so the same table serves with and without
// a level arena.
Map::cObject* ConstructObjectKind(const cObjectKind& kind, cAllocator* allocator, bool& fromArena) {
  fromArena = false;
  if (!kind.creator.Filled()) return nullptr;
  // A null address asks the creator for a heap object; a non-null one has it construct in that
  // memory.
  if (kind.allocation != ObjectAllocation::Arena || allocator == nullptr) return kind.creator.construct(nullptr);
  void* memory = allocator->Alloc(kind.creator.size);
  // A full arena does not fall back to the heap for this class; fromArena stays false and the
  // factory makes a plain object.
  if (memory == nullptr) return nullptr;
  fromArena = true;
  return kind.creator.construct(memory);
}

// Two linear searches: first the row by type, then the kind by subType. The result is null only
// when the type is empty or unknown, as an unknown subType ends at the row's catch-all.
const cObjectKind* FindObjectKind(u32 typeKey, u32 subTypeKey) {
  // Key 0 stands for the empty word, which describes no object.
  if (typeKey == 0) return nullptr;
  for (const cObjectTypeRow& row : kRows) {
    if (*row.typeKey != typeKey) continue;
    for (i32 k = 0; k < row.kindCount; ++k) {
      const cObjectKind& kind = row.kinds[k];
      // For bonus and bear the search passes creature, boar and goat and returns the entry at
      // index 3. With an unlisted subType, or with key 0, no named entry fits and the null one at
      // index 10 is returned.
      if (kind.subTypeKey == nullptr || (subTypeKey != 0 && *kind.subTypeKey == subTypeKey)) return &kind;
    }
    // Reached only by a row without a catch-all; its last kind is then used, so a row needs at
    // least one kind.
    return &row.kinds[row.kindCount - 1];
  }
  return nullptr;
}
