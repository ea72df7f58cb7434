// The shipped menu maps and world map as the start-up loads them from the run folder: the world
// map's totem of every campaign level once and its focus marker; each menu map's village and one
// building per level it shows, in the look of the level's episode, with the buildings and
// workers the debug switch's level value shows (Game_Map_Menu 1 to 3).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/debug/debug_switches.h"
#include "game/core/util/object_type_keys.h"
#include "game/map/buildings/menu_building.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/totems/world_totem.h"
#include "game/map/workers/menu_person.h"
#include "game/ui/menu/main_menu.h"
#include "game/ui/menu/menu_map.h"
#include "test_paths.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/game/ui/menu/menu_fixture.h"

namespace {

constexpr i32 kCampaignLevels = 30;

// The main menu of the run folder on a soft screen, with a user folder of its own and no player
// yet (the switch chooses the map all the same).
class MenuMapsContent : public uitest::MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    folder = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    iniFreeAll();
    ASSERT_TRUE(animations.Load("data/animations.xml"));
    for (i32 stage = 0; stage <= 6; ++stage) AppInitMapStage(stage);
  }
  void TearDown() override {
    SetDebugSwitch(DebugSwitch::Game_Map_Menu, 0);
    ReleaseMapGlobals();
    folder.reset();
    MenuTest::TearDown();
  }
  std::unique_ptr<maptest::ScopedFolder> folder;
  maptest::Animations animations;
};

TEST_F(MenuMapsContent, TheWorldMapHoldsEachLevelsTotemOnceAndTheMarker) {
  ASSERT_NE(gWorldMap, nullptr);
  std::map<i32, i32> totems;
  for (i32 i = 0; i < gWorldMap->Count(); ++i) {
    const auto* totem = dynamic_cast<const Map::cTotemForWorldMap*>(gWorldMap->At(i));
    if (totem != nullptr && totem->typeKey == ObjectTypeKey::globalTotem) ++totems[totem->level];
  }
  for (i32 level = 1; level <= kCampaignLevels; ++level) EXPECT_EQ(totems[level], 1) << "level " << level;
  EXPECT_EQ(totems.size(), size_t(kCampaignLevels)) << "a totem of no campaign level";
  EXPECT_NE(gWorldMap->FindObjectOfType("icon", "focusMarker"), nullptr);
}

TEST_F(MenuMapsContent, EachMenuMapShowsTheBuildingsOfItsLevelsUnderTheSwitch) {
  struct Case {
    i32 mapSwitch;
    i32 lastLevel;  // the map holds one building for each level from 1 to this
  } cases[] = {{1, 9}, {2, 19}, {3, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Game_Map_Menu " + std::to_string(c.mapSwitch));
    SetDebugSwitch(DebugSwitch::Game_Map_Menu, c.mapSwitch);
    const cMenuMapSlot& slot = GetMenuMapSlot(c.mapSwitch - 1);
    ASSERT_NE(slot.map, nullptr);
    ASSERT_NE(slot.finder, nullptr);
    std::unique_ptr<Menu::UIMainMenu> menu(Menu::CreateMainMenuScreen());
    ASSERT_NE(menu, nullptr);
    const auto* window = dynamic_cast<Menu::UIMapForMainMenu*>(child(menu.get(), "MenuMap"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->map, slot.map);
    const i32 levelValue = 10 * c.mapSwitch;  // the switch's level value
    std::map<i32, i32> buildings;
    i32 workers = 0;
    for (i32 i = 0; i < slot.map->Count(); ++i) {
      const Map::cObject* object = slot.map->At(i);
      const bool shown = !object->Has(Map::ObjectFlags::Hidden);
      if (const auto* b = dynamic_cast<const Map::cBuildingForMenuMap*>(object)) {
        SCOPED_TRACE(object->name.Text());
        ++buildings[b->level];
        EXPECT_EQ(shown, b->level <= levelValue);
        EXPECT_EQ(b->episode, b->level > 10 ? 1 : 0) << "the look of the level's episode";
        EXPECT_GT(b->idleSet.LayerCount(), 0) << "no idle picture of " << b->subType.Text();
      } else if (const auto* w = dynamic_cast<const Map::cPersonForMenuMap*>(object)) {
        SCOPED_TRACE(object->name.Text());
        ++workers;
        EXPECT_LE(w->level, c.lastLevel) << "a worker of a level the map never shows";
        EXPECT_EQ(w->disabled, w->level > levelValue);
        EXPECT_EQ(w->episode, w->level > 10 ? 1 : 0);
      }
    }
    EXPECT_EQ(buildings[0], 1) << "the village";
    for (i32 level = 1; level <= c.lastLevel; ++level) EXPECT_EQ(buildings[level], 1) << "level " << level;
    EXPECT_EQ(buildings.size(), size_t(c.lastLevel + 1));
    EXPECT_GE(workers, 3);
  }
}

}  // namespace
