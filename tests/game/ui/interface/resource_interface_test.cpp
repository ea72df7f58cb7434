// The resource bar: which values show on which events, the numbers from the stock, the strip of
// slab tiles under them, the lack pulse and the number pop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/core/economy/resource_names.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/building.h"
#include "game/map/core/map.h"
#include "game/ui/interface/resource_interface.h"
#include "game/ui/interface/resource_value.h"
#include "tests/game/ui/interface/interface_fixture.h"

namespace interfacetest {
namespace {

using Interface::UIResourceInterface;
using Interface::UIResourceValue;

// Two flat, different colours, neither of them 0, so a pixel read back from the frame tells slab,
// corner and nothing drawn apart.
constexpr u32 kSlab = 0xC00000;
constexpr u32 kCorner = 0x0000C0;

// A building that produces a resource.
class Producer : public Map::cBuilding {
public:
  // The type words and their hashed keys are set as pairs by hand; change a word and its key must
  // change with it. A resource of 12 is how these tests say that a building produces nothing.
  explicit Producer(i32 r) : resource(r) {
    type.Append("building");
    typeKey = HashString("building");
    subType.Append("beeGarden");
    subTypeKey = HashString("beeGarden");
  }
  i32 GetProducedResource() override { return resource; }
  i32 resource;
};

// Drives a real bar by hand: the ini is written and loaded in SetUp, Send passes events straight
// to OnEvent, and the tests read back the hidden flags, texts and drawn pixels. The bar finds the
// producers through gLevelMap, which points at this fixture's own map.
class ResourceBar : public InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    std::string file = "[Slab]\ntype=sprite\nstage=0\ny=0\nignore=" + solid("slab.tga", 20, 30, kSlab) + "\n";
    file += "[SlabCorner]\ntype=sprite\nstage=0\ny=0\nignore=" + solid("corner.tga", 8, 30, kCorner) + "\n";
    // The box has no width of its own and sits at x 500, the middle the values spread from. Its
    // values cover y 5 to 25 and the tiles reach down to 30, so y 27 shows bare slab.
    file += "[ResourcesBox]\ntype=box\nx=500\ny=5\nxs=0\nys=20\n";
    const std::string icon = solid("icon.tga", 16, 16, 0x00C000);
    // The section names come from GetResourceName, so the name table has to exist by now, and each
    // resource needs its section here before the bar is loaded.
    for (i32 r = 0; r < kResourceCount; ++r)
      file += std::string("[") + GetResourceName(r) + "]\ntype=resourceValue\nxs=20\nys=20\nfont=block.tga\nignore=" + icon + "\n";
    write("data/interface/resource.ini", file);
    bar = std::make_unique<UIResourceInterface>();
    bar->LoadFromIni("data/interface/resource.ini", "ResourceInterface");
    gLevelMap = &map;
  }
  // The global is cleared while the map is still alive, and the bar goes before the base fixture
  // takes down what it set up.
  void TearDown() override {
    gLevelMap = nullptr;
    bar.reset();
    InterfaceTest::TearDown();
  }
  void Send(i32 id, i32 resource = 12) {
    cGameEvent e;
    InitGameEvent(e, id);
    e.resource = resource;
    bar->OnEvent(e);
  }
  // Ids count on through the whole test, even after map.Clear(), so no two producers share one.
  Producer* AddProducer(i32 r, i32 state) {
    auto* p = new Producer(r);
    p->id = nextId_++;
    p->state = state;
    map.AddObject(p);
    return p;
  }
  // Walks the resources by number, so the answer is in ascending order and expected lists must be
  // too.
  std::vector<i32> Shown() {
    std::vector<i32> shown;
    for (i32 r = 0; r < kResourceCount; ++r)
      if (!bar->ValueWindow(r)->IsHidden()) shown.push_back(r);
    return shown;
  }
  // Null when the window is missing or is not a resource value; the loading test asserts this for
  // each resource.
  UIResourceValue* Value(i32 r) { return dynamic_cast<UIResourceValue*>(bar->ValueWindow(r)); }
  std::unique_ptr<UIResourceInterface> bar;
  cMap map;
  // The building of the current row in the event table, replaced for each row after the map is
  // cleared.
  Producer* producer = nullptr;
  i32 nextId_ = 1;
};

const std::vector<i32> kBasic{ResourceWorker, ResourceWater, ResourceWood, ResourceStone};

TEST_F(ResourceBar, LoadingMakesAHiddenValuePerResourceInTheBox) {
  EXPECT_TRUE(Child(bar.get(), "Slab")->IsHidden());
  EXPECT_TRUE(Child(bar.get(), "SlabCorner")->IsHidden());
  UIWnd* box = Child(bar.get(), "ResourcesBox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ChildCount(), kResourceCount);
  for (i32 r = 0; r < kResourceCount; ++r) {
    ASSERT_NE(Value(r), nullptr) << r;
    EXPECT_TRUE(Value(r)->IsHidden());
    EXPECT_EQ(Text(Value(r)), "0");
  }
  // Herbs are switched off and honey is on. This is why the event table below expects picked honey
  // to show and picked herbs to stay hidden.
  EXPECT_EQ(bar->enabledResources[ResourceHerbs], 0);
  EXPECT_EQ(bar->enabledResources[ResourceHoney], 1);
}

// Of the three buildings only honey's counts: cotton's is broken and the third produces nothing.
// The fur mark must be wiped by the event, or the last level's resources would show again.
TEST_F(ResourceBar, TheLevelBeginsWithTheBasicFourAndTheProducersOfNormalBuildings) {
  AddProducer(ResourceHoney, Map::BuildingNormal);
  AddProducer(ResourceCotton, Map::BuildingBroken);
  AddProducer(12, Map::BuildingNormal);
  bar->shownResources[ResourceFur] = 1;  // from the level before
  Send(EventLevelBegun);
  EXPECT_EQ(Shown(), (std::vector<i32>{ResourceWorker, ResourceWater, ResourceWood, ResourceStone, ResourceHoney}));
}

TEST_F(ResourceBar, EachEventShowsWhatItShould) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can capture nothing and get the producer as an
    // argument. Null means the map is left as it is.
    void (*prepare)(Producer&);
    i32 event;
    i32 resource;
    std::vector<i32> extra;  // shown besides the basic four
  };
  // The repaired and built events carry 12 and name no building, so cotton can only show if the
  // bar looks at the map's producers again. The joy row shows that the event alone is not enough:
  // the state must be normal.
  const Case cases[] = {
      {"a repaired producer", [](Producer& p) { p.state = Map::BuildingNormal; }, EventObjectRepaired, 12,
       {ResourceCotton}},
      {"a producer still in its joy", [](Producer& p) { p.state = Map::BuildingBuiltJoy; }, EventBuildingBuilt,
       12, {}},
      {"a built producer", [](Producer& p) { p.state = Map::BuildingNormal; }, EventBuildingBuilt, 12,
       {ResourceCotton}},
      {"honey added", nullptr, EventResourceAdded, ResourceHoney, {ResourceHoney}},
      {"honey picked", nullptr, EventBonusResourcePicked, ResourceHoney, {ResourceHoney}},
      {"herbs picked", nullptr, EventBonusResourcePicked, ResourceHerbs, {}},
      {"herbs added", nullptr, EventResourceAdded, ResourceHerbs, {}},
      {"no resource added", nullptr, EventResourceAdded, 12, {}},
      {"no resource picked", nullptr, EventBonusResourcePicked, 12, {}},
      {"a lack", nullptr, EventResourceLacking, ResourceHoney, {}},
      {"another event", nullptr, EventTaskAppeared, ResourceHoney, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map.Clear();
    producer = AddProducer(ResourceCotton, Map::BuildingBroken);
    Send(EventLevelBegun);
    // Also proves that the new level hid what the row before had shown.
    ASSERT_EQ(Shown(), kBasic);
    if (c.prepare) c.prepare(*producer);
    Send(c.event, c.resource);
    std::vector<i32> expected = kBasic;
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    // The extras were added at the end, but Shown() goes by resource number.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Shown(), expected);
  }
  Send(EventBonusResourcePicked, ResourceHerbs);
  EXPECT_EQ(bar->shownResources[ResourceHerbs], 1);
  EXPECT_TRUE(Value(ResourceHerbs)->IsHidden()) << "noted, never shown";
}

// The samples fit a straight rise over 250 ms and the same way back: at 125 ms half of the rise is
// done, 1 + 0.5 = 1.5. The time runs on from sample to sample, 20 updates of 25 ms in all.
TEST_F(ResourceBar, AnAddedResourcePopsItsNumberGreenToTwiceItsSize) {
  Send(EventResourceAdded, ResourceWood);
  UIResourceValue* wood = Value(ResourceWood);
  EXPECT_TRUE(wood->NumberPopRunning());
  struct Sample {
    int ms;
    f32 scale;
  };
  const Sample samples[] = {{0, 1.0f}, {125, 1.5f}, {250, 2.0f}, {375, 1.5f}, {500, 1.0f}};
  int at = 0;
  for (const Sample& s : samples) {
    for (; at < s.ms; at += 25) wood->Update(25);
    EXPECT_NEAR(wood->NumberScale(), s.scale, 1e-4) << s.ms;
  }
  EXPECT_FALSE(wood->NumberPopRunning());
  EXPECT_FALSE(Value(ResourceWater)->NumberPopRunning());
}

TEST_F(ResourceBar, ALackPulsesThePictureThreeTimesAndAgainFromTheStart) {
  UIResourceValue* stone = Value(ResourceStone);
  i32 w = 0;
  i32 h = 0;
  Send(EventResourceLacking, ResourceStone);
  ASSERT_TRUE(stone->LackPulseRunning());
  int widest = 0;
  int peaks = 0;
  int steps = 0;
  // The cap of 100 steps ends the loop if the pulse never stops. One run takes 12 steps and is
  // widest at 150 ms, exactly on step 6, so each run gives one width of 24. The two pauses between
  // runs add one step each: 36 + 2 = 38.
  for (; stone->LackPulseRunning() && steps < 100; ++steps) {
    stone->Update(25);
    stone->ImageSize(w, h);
    if (w == 24) ++peaks;
    widest = std::max(widest, w);
  }
  EXPECT_EQ(widest, 24) << "1.5 times 16";
  EXPECT_EQ(peaks, 3);
  EXPECT_EQ(steps, 3 * 12 + 2) << "three runs of 300 ms, 25 ms apart";
  stone->ImageSize(w, h);
  EXPECT_EQ(w, 16);
  Send(EventResourceLacking, ResourceStone);
  // 13 steps go past the 12 of the first run, so zero cycles and a zero value afterwards can only
  // come from a restart.
  for (int i = 0; i < 13; ++i) stone->Update(25);
  Send(EventResourceLacking, ResourceStone);
  EXPECT_EQ(stone->lackPulse.cycles, 0);
  EXPECT_EQ(stone->lackPulse.run.value, 0) << "restarted from its first run";
}

TEST_F(ResourceBar, TheStripHasOneTileAValueBetweenTwoCorners) {
  struct Case {
    std::vector<i32> extra;
    int left;  // the strip's left end
  };
  // Four values of 20 px make 80, half of it left of 500, so the tiles start at 460 and the left
  // corner at 452. With honey there are five: 100 px, tiles from 450, corner from 442.
  const Case cases[] = {{{}, 500 - 40 - 8}, {{ResourceHoney}, 500 - 50 - 8}};
  for (const Case& c : cases) {
    Send(EventLevelBegun);
    for (i32 r : c.extra) Send(EventBonusResourcePicked, r);
    const int n = int(4 + c.extra.size());
    // The stock grows by 7 with each case, so the text is compared with the store's own amount and
    // not with a fixed number.
    store.Add(ResourceWood, 7, false, {});
    grBeginFrame();
    bar->Draw();
    SCOPED_TRACE(n);
    EXPECT_EQ(at(c.left - 1, 27), 0u);
    EXPECT_EQ(at(c.left + 1, 27), kCorner);
    for (int i = 0; i < n; ++i) EXPECT_EQ(at(c.left + 8 + 20 * i + 10, 27), kSlab) << i;
    EXPECT_EQ(at(c.left + 8 + 20 * n + 1, 27), kCorner);
    EXPECT_EQ(at(c.left + 8 + 20 * n + 9, 27), 0u);
    // One slab window and one corner window serve the whole strip. They must come out of Draw as
    // they went in, hidden and not flipped, or the next frame would start from a changed state.
    EXPECT_TRUE(Child(bar.get(), "Slab")->IsHidden());
    EXPECT_EQ(Child(bar.get(), "SlabCorner")->flip, 0);
    EXPECT_EQ(Text(Value(ResourceWood)), std::to_string(store.Amount(ResourceWood)));
    // Wood is the third value, two tiles of 20 px in from the first: 500 with four values, 490
    // with five.
    EXPECT_EQ(Value(ResourceWood)->x, c.left + 8 + 40) << "the values stand on the tiles";
  }
}

TEST_F(ResourceBar, WithoutTheStoreNoNumbersAndNoStrip) {
  // The four values are shown first, so the empty pixel at 453, where the left corner would be,
  // comes from the missing store and not from an empty bar.
  Send(EventLevelBegun);
  gResourceStore = nullptr;
  grBeginFrame();
  bar->Draw();
  EXPECT_EQ(at(453, 27), 0u);
  EXPECT_EQ(Text(Value(ResourceWood)), "0");
}

TEST_F(ResourceBar, WithoutTheNamesNoValuesAreMade) {
  DestroyResourceNameTable();
  UIResourceInterface bare;
  bare.LoadFromIni("data/interface/resource.ini", "ResourceInterface");
  // The file still has the box and all the resource sections, yet without names neither becomes a
  // child of the bar.
  EXPECT_EQ(bare.UIWnd::ChildCount(), 2) << "the slab and its corner only";
  // Put back for the rest of the fixture, which expects the table to exist.
  CreateResourceNameTable();
}

}  // namespace
}  // namespace interfacetest
