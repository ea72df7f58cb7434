// The sign naming a resource and the building picture of a menu map: their records, the
// resource named, the script chosen by episode, the idle and worker plays, and a menu map of
// building pictures loaded in one go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/building_table.h"
#include "game/map/buildings/menu_building.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/object_factory.h"
#include "test_paths.h"
#include "tests/game/map/buildings/building_world.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using buildingtest::Town;
using namespace Map;

// The resource name is looked up when the sign is loaded. Each result is then saved in both forms
// and compared again.
TEST(BuildingTable, TheSignNamesItsResourceIgnoringCaseAndNoneForAnUnknownName) {
  struct Case {
    const char* name;
    // False removes the name table before loading, and then even a known name gives ResourceNone.
    bool table;
    i32 resource;
    // The table's own spelling is written and not the map's, so "WOOD" comes back as "Wood". No
    // resource is written as an empty value.
    const char* written;
  } cases[] = {
      {"wood", true, ResourceWood, "Wood"},     {"WOOD", true, ResourceWood, "Wood"},
      {"Fur", true, ResourceFur, "Fur"},        {"planks", true, ResourceNone, ""},
      {"", true, ResourceNone, ""},             {"wood", false, ResourceNone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.table ? "" : ", no name table"));
    Town town;
    if (!c.table) DestroyResourceNameTable();
    town.WriteMap(std::string("[Sign]\ntype=buildingTable\nsubType=sign\nx=40\ny=50\nanim0=PlaceA\nanim1=PlaceB\n") +
                  "resource=" + c.name + "\n");
    auto* sign = town.LoadAs<cBuildingTable>("Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->resource, c.resource);
    EXPECT_FALSE(sign->Has(ObjectFlags::Operable));
    // The table is needed again to turn the resource into a name on saving, and by the cases that
    // follow.
    CreateResourceNameTable();

    const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { sign->SaveBinary(s); });
    cBuildingTable fromBinary;
    cBinaryStream s;
    // Skips the type and subtype in front of the record: 2 + 13 + 2 + 4 = 21 bytes.
    const size_t words = 2 + 13 + 2 + 4;  // "buildingTable", "sign"
    s.SetData(bytes.data() + words, u32(bytes.size() - words));
    ASSERT_TRUE(fromBinary.LoadBinary(s));
    EXPECT_EQ(fromBinary.resource, c.resource);
    const std::string saved = town.dir.file("saved.ini");
    sign->SaveIni(saved.c_str());
    iniFreeAll();
    // A missing key would give "?", so an expected empty string shows that the key was written.
    EXPECT_STREQ(iniGetString(saved.c_str(), "Sign", "resource", "?"), c.written);
  }
}

// The valid numbers are 0 to 11, and -1 and 12 lie just outside them. Such a value does not make
// loading fail: the sign is loaded without a resource.
TEST(BuildingTable, AStoredResourceOutsideTheTwelveIsNone) {
  for (i32 stored : {-1, 12, 99}) {
    cBuildingTable sign;
    const std::string bytes = maptest::Bytes().PlainBlock("Sign", 0, 0).I32(stored).str();
    cBinaryStream s;
    s.SetData(bytes.data(), u32(bytes.size()));
    ASSERT_TRUE(sign.LoadBinary(s));
    EXPECT_EQ(sign.resource, ResourceNone) << stored;
  }
}

// The kinds file of the menu-map tests: both kinds with a script for each episode.
void WriteMenuKinds(const Town& town) {
  // The mill and the tower have both scripts, while the quarry's key is present but empty, for the
  // case without any picture of its own.
  town.dir.write("data/buildings/buildings.ini",
                 "[sawMill]\nanimScript=data/buildings/anim/mill.ini\nanimScript2=data/buildings/anim/mill2.ini\n"
                 "[waterTower]\nanimScript=data/buildings/anim/mill.ini\nanimScript2=data/buildings/anim/mill2.ini\n"
                 "[quarry]\nanimScript=\n");
  iniFreeAll();
}

// Gives the animation key of the first idle layer, or 0 when there are no layers, which is how the
// tests recognise a missing script.
u32 IdleLook(const cBuildingForMenuMap& b) {
  return b.idleSet.LayerCount() > 0 ? b.idleSet.Layer(0).anim.idKey : 0u;
}

TEST(MenuBuilding, TheEpisodeChoosesTheScriptAndAnEmptyKeyLeavesOnlyTheMapAnimation) {
  struct Case {
    const char* subType;
    // Episode 1 selects animScript2. Episodes 0 and -2 both use animScript.
    i32 episode;
    u32 look;
    i32 workLayers;
  } cases[] = {
      {"sawMill", 0, HashString("MIdle"), 1},
      {"sawMill", 1, HashString("MIdle2"), 1},
      {"waterTower", -2, HashString("MIdle"), 1},
      {"quarry", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.subType) + " episode " + std::to_string(c.episode));
    Town town;
    WriteMenuKinds(town);
    town.WriteMap(std::string("[Pic]\ntype=menuBuilding\nsubType=") + c.subType +
                  "\nx=100\ny=80\nanim0=MNormal\nlevel=7\nepisode=" + std::to_string(c.episode) + "\n");
    auto* pic = town.LoadAs<cBuildingForMenuMap>("Pic");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->level, 7);
    EXPECT_EQ(IdleLook(*pic), c.look);
    EXPECT_EQ(pic->workSet.LayerCount(), c.workLayers);
    // The animation from the map record stays, whatever the script adds.
    EXPECT_EQ(pic->anims[0].idKey, HashString("MNormal"));
    if (c.look != 0) {
      EXPECT_FALSE(pic->idleSet.clock.Has(kTimerFinished));  // idling from its set-up
    }

    const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { pic->SaveBinary(s); });
    cBinaryStream tail;
    // The record ends with two 4-byte numbers, the episode and then the level, so the last 8 bytes
    // are enough to check them. An episode of -2 is stored unchanged.
    tail.SetData(bytes.data() + bytes.size() - 8, 8);
    i32 episode = 0, level = 0;
    tail.ReadI32(episode);
    tail.ReadI32(level);
    EXPECT_EQ((std::vector<i32>{episode, level}), (std::vector<i32>{c.episode, 7}));
    cBuildingForMenuMap fromBinary;
    // The subtype stands in the skipped part of the bytes, so it is set by hand before loading,
    // which needs it to find the script of the kind.
    fromBinary.subType.Append(c.subType);
    cBinaryStream s;
    // "menuBuilding" has 12 letters, so for "sawMill" the skip is 2 + 12 + 2 + 7 = 23 bytes.
    const size_t words = 2 + 12 + 2 + std::string(c.subType).size();
    s.SetData(bytes.data() + words, u32(bytes.size() - words));
    ASSERT_TRUE(fromBinary.LoadBinary(s));
    EXPECT_EQ(IdleLook(fromBinary), c.look);
    EXPECT_EQ(fromBinary.level, 7);
  }
}

TEST(MenuBuilding, AVisitingWorkersPlayEndsInTheIdlePlayAgain) {
  Town town;
  WriteMenuKinds(town);
  town.WriteMap("[Pic]\ntype=menuBuilding\nsubType=sawMill\nx=100\ny=80\n");
  auto* pic = town.LoadAs<cBuildingForMenuMap>("Pic");
  pic->workSet.Play("WorkerOperation", 500);
  // The idle play is marked as finished, so that its new start can be seen.
  pic->idleSet.clock.Set(kTimerFinished, true);
  // 19 updates of 25 ms make 475 of the worker's 500 ms, so the idle play must still be waiting.
  // The next update reaches 500.
  for (int i = 0; i < 19; ++i) pic->UpdateAnimation(25);
  EXPECT_TRUE(pic->idleSet.clock.Has(kTimerFinished));
  pic->UpdateAnimation(25);  // the worker's play ends
  EXPECT_TRUE(pic->workSet.clock.Has(kTimerFinished));
  EXPECT_FALSE(pic->idleSet.clock.Has(kTimerFinished));
  EXPECT_EQ(pic->idleSet.stateKey, HashString("Idle"));
}

TEST(MenuBuilding, AMenuMapOfBuildingPicturesLoadsInOneGoFromBothForms) {
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "map.bin" : "map.ini");
    Town town;
    WriteMenuKinds(town);
    const std::string fixture = std::string(HV_MAP_FIXTURES) + "/menubuildings/data/maps/52/";
    // Both forms are put in place in each round, and the switch below decides which one is loaded.
    town.dir.write("data/maps/52/map.bin", testsupport::readFile(fixture + "map.bin"));
    town.dir.write("data/maps/52/map.ini", testsupport::readFile(fixture + "map.ini"));
    SetDebugSwitch(DebugSwitch::Game_No_Binary_Load, binary ? 0 : 1);
    // Menu loading is set on the factory before the map is read. It is cleared straight
    // afterwards, ahead of the assertions, so a failed check cannot leave it on.
    town.factory->SetMenuLoad(true);
    cMap menu;
    LoadMap(52, menu, nullptr);
    town.factory->SetMenuLoad(false);
    // The switch is global, so it is put back for the tests that follow.
    SetDebugSwitch(DebugSwitch::Game_No_Binary_Load, 0);
    ASSERT_EQ(menu.Count(), 3);
    auto* mill = dynamic_cast<cBuildingForMenuMap*>(menu.FindObjectByTag(HashString("Mill")));
    auto* tower = dynamic_cast<cBuildingForMenuMap*>(menu.FindObjectByTag(HashString("Tower")));
    ASSERT_NE(mill, nullptr);
    ASSERT_NE(tower, nullptr);
    // The mill has episode 0 and level 1, the tower episode 1 and level 12. Their looks below
    // therefore come from different scripts.
    EXPECT_EQ((std::vector<i32>{mill->episode, mill->level, tower->episode, tower->level}),
              (std::vector<i32>{0, 1, 1, 12}));
    EXPECT_EQ(IdleLook(*mill), HashString("MIdle"));
    EXPECT_EQ(IdleLook(*tower), HashString("MIdle2"));
    EXPECT_FALSE(mill->idleSet.clock.Has(kTimerFinished));
    EXPECT_TRUE(town.events.ListsOf(mill).empty());  // no events on a menu map
  }
}

}  // namespace
