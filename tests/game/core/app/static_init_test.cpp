// The start-up objects: the name keys computed before the entry function, and the exit
// tear-down of a real program, watched from outside.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "game/core/app/static_init.h"
#include "game/core/util/object_type_keys.h"
#include "game/core/util/name_hash.h"
#include "test_paths.h"

namespace {

// Hashes the letters without the closing zero. The tests use the game's own HashName, so they
// check which word belongs to which key, not the hash itself.
u32 keyOf(const char* word) { return HashName(word, u32(std::strlen(word))); }

TEST(StaticInit, TipKeysByTipNumber) {
  struct Case {
    i32 tip;
    const char* word;  // null: no object
  };
  // Covers the gaps inside the range (2, 6, 8 and 11) as well as numbers just outside the named
  // tips (-1, 0 and 12). Both kinds give key 0.
  const Case cases[] = {
      {1, "Wood"},   {2, nullptr},          {3, "SawMill"}, {4, "Totem21"},    {5, "Bridge11"}, {6, nullptr},
      {7, "BuildingPlace1"}, {8, nullptr},  {9, "BeeGarden1"}, {10, "Upgrade"}, {11, nullptr},
      {0, nullptr},  {12, nullptr},         {-1, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(TipObjectKey(c.tip), c.word ? keyOf(c.word) : 0u) << c.tip;
}

TEST(StaticInit, EachTypeKeyIsTheHashOfItsWord) {
  struct Case {
    const u32* key;
    const char* word;
  };
  // Four words stand here twice, once for a plain key and once for its Query twin: barn, school,
  // factory and hospital. A new key needs a row here and a change to the counts below.
  const Case cases[] = {
      {&ObjectTypeKey::null, "null"}, {&ObjectTypeKey::barnQuery, "barn"},
      {&ObjectTypeKey::schoolQuery, "school"}, {&ObjectTypeKey::factoryQuery, "factory"},
      {&ObjectTypeKey::hospitalQuery, "hospital"}, {&ObjectTypeKey::person, "person"},
      {&ObjectTypeKey::menuPerson, "menuPerson"}, {&ObjectTypeKey::frozenPerson, "frozenPerson"},
      {&ObjectTypeKey::simple, "simple"}, {&ObjectTypeKey::patrol, "patrol"}, {&ObjectTypeKey::tree, "tree"},
      {&ObjectTypeKey::water, "water"}, {&ObjectTypeKey::wave, "wave"},
      {&ObjectTypeKey::buildingPlace, "buildingPlace"}, {&ObjectTypeKey::creature, "creature"},
      {&ObjectTypeKey::boar, "boar"}, {&ObjectTypeKey::goat, "goat"}, {&ObjectTypeKey::bear, "bear"},
      {&ObjectTypeKey::snowLeopard, "snowLeopard"}, {&ObjectTypeKey::moving, "moving"},
      {&ObjectTypeKey::slidingPenguin, "slidingPenguin"}, {&ObjectTypeKey::flock, "flock"},
      {&ObjectTypeKey::wasps, "wasps"}, {&ObjectTypeKey::brokenPath, "brokenPath"},
      {&ObjectTypeKey::bonusPlace, "bonusPlace"}, {&ObjectTypeKey::bonus, "bonus"},
      {&ObjectTypeKey::bonusChest, "bonusChest"}, {&ObjectTypeKey::building, "building"},
      {&ObjectTypeKey::menuBuilding, "menuBuilding"}, {&ObjectTypeKey::barn, "barn"},
      {&ObjectTypeKey::sawMill, "sawMill"}, {&ObjectTypeKey::weavery, "weavery"},
      {&ObjectTypeKey::waterTower, "waterTower"}, {&ObjectTypeKey::beeGarden, "beeGarden"},
      {&ObjectTypeKey::cottonFarm, "cottonFarm"}, {&ObjectTypeKey::grainFarm, "grainFarm"},
      {&ObjectTypeKey::cowFarm, "cowFarm"}, {&ObjectTypeKey::goatFarm, "goatFarm"},
      {&ObjectTypeKey::sheepFarm, "sheepFarm"}, {&ObjectTypeKey::quarry, "quarry"},
      {&ObjectTypeKey::buildingTable, "buildingTable"}, {&ObjectTypeKey::buildingFire, "buildingFire"},
      {&ObjectTypeKey::icon, "icon"}, {&ObjectTypeKey::operation, "operation"}, {&ObjectTypeKey::bar, "bar"},
      {&ObjectTypeKey::upgradeLevel, "upgradeLevel"}, {&ObjectTypeKey::barnWorkers, "barnWorkers"},
      {&ObjectTypeKey::hint, "hint"}, {&ObjectTypeKey::focusMarker, "focusMarker"},
      {&ObjectTypeKey::upgradeHint, "upgradeHint"}, {&ObjectTypeKey::fx, "fx"},
      {&ObjectTypeKey::flyingMessage, "flyingMessage"}, {&ObjectTypeKey::flies, "flies"},
      {&ObjectTypeKey::birds, "birds"}, {&ObjectTypeKey::rain, "rain"}, {&ObjectTypeKey::rainDrop, "rainDrop"},
      {&ObjectTypeKey::snow, "snow"}, {&ObjectTypeKey::caustic, "caustic"},
      {&ObjectTypeKey::vegetableField, "vegetableField"}, {&ObjectTypeKey::snake, "snake"},
      {&ObjectTypeKey::school, "school"}, {&ObjectTypeKey::shaman, "shaman"}, {&ObjectTypeKey::cave, "cave"},
      {&ObjectTypeKey::treasure, "treasure"}, {&ObjectTypeKey::chest, "chest"},
      {&ObjectTypeKey::factory, "factory"}, {&ObjectTypeKey::fire, "fire"}, {&ObjectTypeKey::boat, "boat"},
      {&ObjectTypeKey::harvestOption, "harvestOption"}, {&ObjectTypeKey::objectHintMarker, "objectHintMarker"},
      {&ObjectTypeKey::totem, "totem"}, {&ObjectTypeKey::altar, "altar"}, {&ObjectTypeKey::baloon, "baloon"},
      {&ObjectTypeKey::sledge, "sledge"}, {&ObjectTypeKey::ship, "ship"},
      {&ObjectTypeKey::hospital, "hospital"}, {&ObjectTypeKey::lava, "lava"},
      {&ObjectTypeKey::rockBridge, "rockBridge"}, {&ObjectTypeKey::rockTotem, "rockTotem"},
      {&ObjectTypeKey::gate, "gate"}, {&ObjectTypeKey::thunder, "thunder"}, {&ObjectTypeKey::meteor, "meteor"},
      {&ObjectTypeKey::moneyChanger, "moneyChanger"}, {&ObjectTypeKey::globalTotem, "globalTotem"},
      {&ObjectTypeKey::volcanoSmoke, "volcanoSmoke"},
  };
  std::set<std::string> words;
  std::set<u32> keys;
  for (const Case& c : cases) {
    EXPECT_EQ(*c.key, keyOf(c.word)) << c.word;
    words.insert(c.word);
    keys.insert(*c.key);
  }
  // The 85 rows less the 4 repeated words leave 81 distinct words.
  EXPECT_EQ(std::size(cases), 85u);
  EXPECT_EQ(words.size(), 81u);
  // As many distinct keys as distinct words means that no two words share a hash, so a key is
  // enough to tell the types apart.
  EXPECT_EQ(keys.size(), 81u);
  // Zero has to stay free, because TipObjectKey returns it for a tip without an object.
  EXPECT_FALSE(keys.count(0u));
}

TEST(StaticInit, DoubledKeysAreEqual) {
  // Each pair is two separate variables computed from the same word, so code may compare an
  // object's type with either of them.
  EXPECT_EQ(ObjectTypeKey::barnQuery, ObjectTypeKey::barn);
  EXPECT_EQ(ObjectTypeKey::schoolQuery, ObjectTypeKey::school);
  EXPECT_EQ(ObjectTypeKey::factoryQuery, ObjectTypeKey::factory);
  EXPECT_EQ(ObjectTypeKey::hospitalQuery, ObjectTypeKey::hospital);
}

// The child checks the debug switches as main begins and names each object as the exit
// tear-down releases it: the last constructed first. Built with the sanitizers, a release that
// is missing, doubled or touches freed memory fails its exit status.
TEST(StaticInit, ExitTearDownRunsInReverseOrderInAChildProcess) {
  // A separate program is needed because this process destroys its own static objects only after
  // the tests have finished. The single quotes keep a path with spaces in one piece for the shell,
  // and 2>&1 brings error output into the same pipe, so a sanitizer report shows up in the failure
  // message and also spoils the exact match below.
  FILE* child = popen("'" HV_TEARDOWN_CHILD "' 2>&1", "r");
  ASSERT_NE(child, nullptr);
  std::string output;
  // A line longer than 255 characters arrives in several pieces, which the loop joins again. It
  // reads to the end of the pipe before pclose, so the child can write everything it has.
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, child)) output += buffer;
  // pclose returns a wait status, not the exit code. WEXITSTATUS has a meaning only after a normal
  // exit, so a child ended by a signal stops the test at the assertion.
  const int status = pclose(child);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  // The first line is printed as main begins and the rest during the exit. Read from the bottom
  // up, they give the order of construction: the resource-building table first, the map file
  // stream last. A new start-up object that the child names needs its line at the matching place.
  EXPECT_EQ(output,
            "switches 0\nmap file stream\nplayer list\nmenu-map slots\nmap section list\nwork-sound list\n"
            "animation registry\n"
            "recording stream\nresource names\nresource-building table\n");
}

}  // namespace
