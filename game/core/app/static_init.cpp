// The start-up list: every process-wide object of the game is defined here, in the order in
// which it must come to life, so that C++ constructs them in that order before the entry
// function and destroys them in the reverse order at exit. Objects created later during the
// run (the static default elements of the containers) are destroyed before all of these.
// Nothing here reads a file, and no release calls the graphics or sound layer: the game's own
// shutdown has dropped every sprite and sound before it ends them. An object joins at its
// numbered place below, as a cStartupObject (its destructor is its release) or as a
// cStartupStep with a set-up and a release.
#include "game/core/app/static_init.h"
#include "game/core/util/object_type_keys.h"

#include <unistd.h>

#include <cstring>
#include <span>

#include "game/core/anim/animation_manager.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/heap_statistics.h"
#include "game/core/economy/resource_building_table.h"
#include "game/core/economy/resource_names.h"
#include "game/core/level/level_playback.h"
#include "game/core/players/player_list.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/ini_section_list.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/work_sound_list.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "game/fx/particles/random_mt.h"

namespace {

int g_traceFd = -1;

void traceTearDown(const char* name) {
  if (g_traceFd < 0) return;
  if (write(g_traceFd, name, std::strlen(name)) < 0 || write(g_traceFd, "\n", 1) < 0) g_traceFd = -1;
}

// One entry of the list: its set-up runs in its place at start, its release in its place at exit.
class cStartupStep {
public:
  cStartupStep(const char* name, void (*setUp)(), void (*release)()) : name_(name), release_(release) {
    if (setUp) setUp();
  }
  cStartupStep(const cStartupStep&) = delete;
  cStartupStep& operator=(const cStartupStep&) = delete;
  ~cStartupStep() {
    if (!release_) return;
    traceTearDown(name_);
    release_();
  }

private:
  const char* name_;
  void (*release_)();
};

// An object of the list, constructed in its place and destroyed in its place.
template <class T>
struct cStartupObject {
  const char* name;
  T value{};
  ~cStartupObject() { traceTearDown(name); }
};

struct cKeyWord {
  u32* key;
  const char* word;
};

void computeKeys(std::span<const cKeyWord> keys) {
  for (const cKeyWord& k : keys) *k.key = HashString(k.word);
}

// Tip numbers 1 to 11.
constexpr const char* kTipWords[kTipCount] = {
    "Wood", nullptr, "SawMill", "Totem21", "Bridge11", nullptr, "BuildingPlace1", nullptr, "BeeGarden1", "Upgrade",
    nullptr,
};
u32 g_tipKeys[kTipCount];

void computeTipKeys() {
  for (i32 i = 0; i < kTipCount; ++i) g_tipKeys[i] = HashString(kTipWords[i]);
}

constexpr cKeyWord kQueryKeys[] = {
    {&ObjectTypeKey::null, "null"},       {&ObjectTypeKey::barnQuery, "barn"},
    {&ObjectTypeKey::schoolQuery, "school"}, {&ObjectTypeKey::factoryQuery, "factory"},
    {&ObjectTypeKey::hospitalQuery, "hospital"},
};

constexpr cKeyWord kTypeKeys[] = {
    {&ObjectTypeKey::person, "person"},
    {&ObjectTypeKey::menuPerson, "menuPerson"},
    {&ObjectTypeKey::frozenPerson, "frozenPerson"},
    {&ObjectTypeKey::simple, "simple"},
    {&ObjectTypeKey::patrol, "patrol"},
    {&ObjectTypeKey::tree, "tree"},
    {&ObjectTypeKey::water, "water"},
    {&ObjectTypeKey::wave, "wave"},
    {&ObjectTypeKey::buildingPlace, "buildingPlace"},
    {&ObjectTypeKey::creature, "creature"},
    {&ObjectTypeKey::boar, "boar"},
    {&ObjectTypeKey::goat, "goat"},
    {&ObjectTypeKey::bear, "bear"},
    {&ObjectTypeKey::snowLeopard, "snowLeopard"},
    {&ObjectTypeKey::moving, "moving"},
    {&ObjectTypeKey::slidingPenguin, "slidingPenguin"},
    {&ObjectTypeKey::flock, "flock"},
    {&ObjectTypeKey::wasps, "wasps"},
    {&ObjectTypeKey::brokenPath, "brokenPath"},
    {&ObjectTypeKey::bonusPlace, "bonusPlace"},
    {&ObjectTypeKey::bonus, "bonus"},
    {&ObjectTypeKey::bonusChest, "bonusChest"},
    {&ObjectTypeKey::building, "building"},
    {&ObjectTypeKey::menuBuilding, "menuBuilding"},
    {&ObjectTypeKey::barn, "barn"},
    {&ObjectTypeKey::sawMill, "sawMill"},
    {&ObjectTypeKey::weavery, "weavery"},
    {&ObjectTypeKey::waterTower, "waterTower"},
    {&ObjectTypeKey::beeGarden, "beeGarden"},
    {&ObjectTypeKey::cottonFarm, "cottonFarm"},
    {&ObjectTypeKey::grainFarm, "grainFarm"},
    {&ObjectTypeKey::cowFarm, "cowFarm"},
    {&ObjectTypeKey::goatFarm, "goatFarm"},
    {&ObjectTypeKey::sheepFarm, "sheepFarm"},
    {&ObjectTypeKey::quarry, "quarry"},
    {&ObjectTypeKey::buildingTable, "buildingTable"},
    {&ObjectTypeKey::buildingFire, "buildingFire"},
    {&ObjectTypeKey::icon, "icon"},
    {&ObjectTypeKey::operation, "operation"},
    {&ObjectTypeKey::bar, "bar"},
    {&ObjectTypeKey::upgradeLevel, "upgradeLevel"},
    {&ObjectTypeKey::barnWorkers, "barnWorkers"},
    {&ObjectTypeKey::hint, "hint"},
    {&ObjectTypeKey::focusMarker, "focusMarker"},
    {&ObjectTypeKey::upgradeHint, "upgradeHint"},
    {&ObjectTypeKey::fx, "fx"},
    {&ObjectTypeKey::flyingMessage, "flyingMessage"},
    {&ObjectTypeKey::flies, "flies"},
    {&ObjectTypeKey::birds, "birds"},
    {&ObjectTypeKey::rain, "rain"},
    {&ObjectTypeKey::rainDrop, "rainDrop"},
    {&ObjectTypeKey::snow, "snow"},
    {&ObjectTypeKey::caustic, "caustic"},
    {&ObjectTypeKey::vegetableField, "vegetableField"},
    {&ObjectTypeKey::snake, "snake"},
    {&ObjectTypeKey::school, "school"},
    {&ObjectTypeKey::shaman, "shaman"},
    {&ObjectTypeKey::cave, "cave"},
    {&ObjectTypeKey::treasure, "treasure"},
    {&ObjectTypeKey::chest, "chest"},
    {&ObjectTypeKey::factory, "factory"},
    {&ObjectTypeKey::fire, "fire"},
    {&ObjectTypeKey::boat, "boat"},
    {&ObjectTypeKey::harvestOption, "harvestOption"},
    {&ObjectTypeKey::objectHintMarker, "objectHintMarker"},
    {&ObjectTypeKey::totem, "totem"},
    {&ObjectTypeKey::altar, "altar"},
    {&ObjectTypeKey::baloon, "baloon"},
    {&ObjectTypeKey::sledge, "sledge"},
    {&ObjectTypeKey::ship, "ship"},
    {&ObjectTypeKey::hospital, "hospital"},
    {&ObjectTypeKey::lava, "lava"},
    {&ObjectTypeKey::rockBridge, "rockBridge"},
    {&ObjectTypeKey::rockTotem, "rockTotem"},
    {&ObjectTypeKey::gate, "gate"},
    {&ObjectTypeKey::thunder, "thunder"},
    {&ObjectTypeKey::meteor, "meteor"},
    {&ObjectTypeKey::moneyChanger, "moneyChanger"},
    {&ObjectTypeKey::globalTotem, "globalTotem"},
    {&ObjectTypeKey::volcanoSmoke, "volcanoSmoke"},
};

// 1. The core tables: which resource each building kind produces, and the resource names.
cStartupStep g_resourceBuildingTable{"resource-building table", nullptr, cResourceBuildingTable::Destroy};
cStartupStep g_resourceNames{"resource names", nullptr, DestroyResourceNameTable};
// 2. The recording stream, closed at exit.
cStartupObject<cBinaryStream> g_recordingStream{"recording stream"};
// 3. The tip object keys.
cStartupStep g_tipKeysStep{"tip keys", computeTipKeys, nullptr};
// 4. The debug switches, all 0 until GameInit reads them, and the heap statistics' last totals.
cStartupStep g_debugSwitches{"debug switches", [] { gDebugSwitches = cDebugSwitches{}; }, nullptr};
cStartupStep g_heapStatistics{"heap statistics", ResetHeapStatistics, nullptr};
// 5. The animation registry, with room for 700 records.
cStartupObject<Core::cAnimationManager> g_animationRegistry{"animation registry"};
// 6. The buildings' work-sound list, empty.
cStartupObject<cWorkSoundList> g_workSoundList{"work-sound list"};
// 7. The text map's section list (its offsets reserved to 50).
cStartupObject<cIniSectionList> g_mapSectionList{"map section list"};
// 8. The three menu-map slots, each without map and path finder.
cStartupObject<cMenuMapSlots> g_menuMapSlots{"menu-map slots"};
// 9. The keys of the building queries.
cStartupStep g_queryKeys{"building query keys", [] { computeKeys(kQueryKeys); }, nullptr};
// 10. The particle generator, seeded from the system's random source.
cStartupStep g_particleSeed{"particle generator seed", RandomMT::Seed, nullptr};
// 11. The player list (no players, none current) with the current profile's start values.
cStartupObject<cPlayerList> g_playerList{"player list"};
// 12. The level's map file, closed at exit.
cStartupObject<cBinaryStream> g_mapFileStream{"map file stream"};
// 13. The three key-quest flags join here.
// 14. The object type keys.
cStartupStep g_typeKeys{"object type keys", [] { computeKeys(kTypeKeys); }, nullptr};

}  // namespace

cPlayerList& gPlayerList = g_playerList.value;
cBinaryStream& gRecordingStream = g_recordingStream.value;
cIniSectionList& gMapSectionList = g_mapSectionList.value;
cMenuMapSlots& gMenuMapSlots = g_menuMapSlots.value;
cBinaryStream& gLevelMapStream = g_mapFileStream.value;

Core::cAnimationManager& Core::AnimationManager() { return g_animationRegistry.value; }

cWorkSoundList& WorkSoundList() { return g_workSoundList.value; }

u32 TipObjectKey(i32 tip) { return tip >= 1 && tip <= kTipCount ? g_tipKeys[tip - 1] : 0; }

void SetStaticTearDownTrace(int fd) { g_traceFd = fd; }
