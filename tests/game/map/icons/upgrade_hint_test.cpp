// The upgrade hint of a building: the next level's cost and yield, the shortfall while the stock
// does not cover it, the text when no worker is free, and its name line kept whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sys/ini.h"
#include "game/core/util/app_text.h"
#include "game/map/buildings/resource_building.h"
#include "game/map/icons/hint_info.h"
#include "game/map/icons/object_info.h"
#include "tests/game/map/buildings/building_world.h"

namespace {

using Icon::cHintInfo;

// Fills a building's upgrade hint in a small town written to disk and reads back what its window
// holds. UpgradeTown writes the hint, translation and map data, loads a mill and ties the hint to
// it by id. The tests then change the stock, the request, the level or the state, fill or show the
// hint, and check the window's parts or the mill. The files have to be written before the window
// and the mill are loaded from them.
constexpr const char* kHintIni =
    "[Main]\n[Name]\ntype=text\nxs=180\nys=20\n[Status]\ntype=text\nxs=180\nys=16\n"
    "[OperationStatus]\ntype=text\nxs=180\nys=14\n[Spend]\ntype=text\nxs=40\nys=24\n[SpendSign]\ntype=text\n"
    "[Get]\ntype=text\nxs=40\nys=24\n[GetSign]\ntype=text\n[Line]\ntype=text\n[ShortFall]\ntype=text\nxs=50\nys=24\n"
    "[ResourcesBox]\ntype=box\n[ResourcesBox2]\ntype=box\n[ExchangeBox]\ntype=box\n[Arrow]\ntype=text\n"
    "[Frame]\ntype=frame\n[Frame2]\ntype=frame\n[Dot1]\ntype=text\n[Dot2]\ntype=text\n";

struct UpgradeTown {
  explicit UpgradeTown(i32 workers, const std::string& millName = "Mill") {
    town.dir.write("data/hint/hint.ini", kHintIni);
    std::string icons;
    // Gives each resource its own text section, so a row icon can be found by resource name, such
    // as "Stone".
    for (i32 r = 0; r < kResourceCount; ++r) icons += std::string("[") + GetResourceName(r) + "]\ntype=text\nxs=40\n";
    town.dir.write("data/hint/hintResources.ini", icons);
    town.dir.write("data/translation.ini",
                   "#MILL=" + millName + "\n#OBJECT_HINT_UPGRADE=upgrade\n#OBJECT_HINT_NOFREEWORKER=Nobody\n");
    // The tests write the same paths again, the translation with a mill name of their own, so the
    // names are forgotten before the first load.
    iniForget("data/translation.ini");
    iniForget(cHintInfo::kFile);
    iniForget(cHintInfo::kResourcesFile);
    window.LoadFromIni(cHintInfo::kFile, cHintInfo::kSection);
    town.AddRealBarn(workers);
    // An upgrade costs 3 stone and raises the wood yield from 2 to 5; level 1 is the last one.
    town.WriteMap(buildingtest::MillSection("Mill", "name=#MILL"
                                                        "\nresource=Wood\nresourceValue=2\nresourceValue1=5\n"
                                                        "upgradeLevelMax=1\nPerson_Uprade_Time_Stone=3\n"));
    mill = town.LoadAs<Map::cResourceBuilding>("Mill");
    // A constructor cannot use ASSERT, so a failed load leaves mill null and parentId -1, and the
    // tests check mill before they use it.
    if (mill != nullptr) mill->OnReachable();
    hint.parentId = mill != nullptr ? mill->id : -1;
    hint.boundXS = 100;
    hint.boundYS = 50;
  }
  // A part the window does not have counts as not shown. Text has no such check and needs an
  // existing part.
  bool Shown(const char* part) const { return window.Part(part) != nullptr && !window.Part(part)->IsHidden(); }
  const wchar16* Text(const char* part) const { return window.Part(part)->text; }

  buildingtest::Town town;
  cHintInfo window;
  Map::cResourceBuilding* mill = nullptr;
  Icon::cUpgradeInfo hint{&window};
};

// A null text becomes an empty string, since std::u16string must not be built from null.
std::u16string Wide(const wchar16* text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

// The spend row shows the full cost of 3 stone until a request is short of stock; with 1 stone in
// stock it shows the missing 3 - 1 = 2. At level 1 there is no next yield, so the Wood2 icon stays
// away while the cost is still shown.
TEST(UpgradeHint, TheRowsShowTheNextLevelsCostAndYieldOrWhatIsMissing) {
  struct Case {
    const char* what;
    i32 stone;
    bool requested;
    i32 level;
    std::u16string spendStone;  // the text of the spend row's stone icon
    bool get;
    bool shortFall;
  } cases[] = {
      {"affordable", 5, false, 0, u"3", true, false},
      {"requested, two short", 1, true, 0, u"2", false, true},
      {"at the last level", 5, false, 1, u"3", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpgradeTown t(1);
    ASSERT_NE(t.mill, nullptr);
    t.town.store.Add(ResourceWood, 5, false, {});
    t.town.store.Add(ResourceStone, c.stone, false, {});
    t.mill->requested = c.requested ? 1 : 0;
    t.mill->upgradeLevel = c.level;
    EXPECT_FALSE(t.hint.FillHint({500, 400}, 255));
    EXPECT_EQ(Wide(t.Text("Name")), u"Mill upgrade");
    EXPECT_TRUE(t.Shown("Stone"));
    EXPECT_EQ(Wide(t.Text("Stone")), c.spendStone);
    EXPECT_EQ(t.Shown("Wood2"), c.get);
    if (c.get) {
      EXPECT_EQ(Wide(t.Text("Wood2")), u"5");
    }
    EXPECT_EQ(t.Shown("ShortFall"), c.shortFall);
    // The frame changes to state 1 together with the shortfall text.
    EXPECT_EQ(t.window.Part("Frame")->state, c.shortFall ? 1 : 0);
    EXPECT_FALSE(t.Shown("Status"));
  }
}

// The stock of 5 stone covers the cost of 3, so the missing worker is all that is left to report.
TEST(UpgradeHint, NoFreeWorkerForAPaidRequestShowsItsText) {
  UpgradeTown t(0);
  ASSERT_NE(t.mill, nullptr);
  t.town.store.Add(ResourceWood, 5, false, {});
  t.town.store.Add(ResourceStone, 5, false, {});
  t.mill->requested = 1;
  EXPECT_FALSE(t.hint.FillHint({500, 400}, 255));
  EXPECT_TRUE(t.Shown("OperationStatus"));
  EXPECT_EQ(Wide(t.Text("OperationStatus")), u"Nobody");
  EXPECT_EQ(t.window.Part("Frame")->state, 1);
}

TEST(UpgradeHint, ALongNameIsKeptWholeBeforeTheUpgradeText) {
  const std::string longName(150, 'n');
  UpgradeTown t(1, longName);
  ASSERT_NE(t.mill, nullptr);
  EXPECT_FALSE(t.hint.FillHint({500, 400}, 255));
  EXPECT_EQ(Wide(t.Text("Name")), std::u16string(150, u'n') + u" upgrade");
  // During the upgrade the word after the name is dropped, but the space before it stays.
  t.mill->state = Map::BuildingBeingUpgraded;
  t.hint.FillHint({500, 400}, 255);
  EXPECT_EQ(Wide(t.Text("Name")), std::u16string(150, u'n') + u" ");
}

// The second call finds the hint already shown, so a request made in the meantime survives it.
TEST(UpgradeHint, ShowingItTakesBackTheParentsRequest) {
  UpgradeTown t(1);
  ASSERT_NE(t.mill, nullptr);
  t.mill->requested = 1;
  t.hint.SetHidden(false);
  EXPECT_EQ(t.mill->requested, 0);
  t.mill->requested = 1;
  t.hint.SetHidden(false);
  EXPECT_EQ(t.mill->requested, 1) << "only a hidden hint takes it back";
}

}  // namespace
