/*
 * Checks the resource names, the stock that grows and shrinks by adding and spending, and the
 * small records that hold amounts in ini text and binary. Tests of the stock install an event
 * recorder as the global dispatcher and compare the amounts with the events sent, since the two
 * may differ when a change is clamped. Index 12, one past the last resource, stands for no
 * resource throughout. The fixture creates the name table that lookups and ini keys depend on, and
 * resets the one debug switch the tests change.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/core/events/event_recorder.h"
#include "game/core/util/binary_stream.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/level_balance.h"
#include "game/core/economy/resource_amount.h"
#include "game/core/economy/resource_store.h"
#include "support/temp_dir.h"

namespace {

class ResourceTest : public ::testing::Test {
protected:
  void SetUp() override { CreateResourceNameTable(); }
  void TearDown() override {
    DestroyResourceNameTable();
    // The switch is global and would otherwise give later tests 200 of every resource.
    SetDebugSwitch(DebugSwitch::Game_Many_Resources, 0);
  }
};

TEST_F(ResourceTest, NamesAndLookups) {
  struct Case {
    const char* name;
    i32 index;
  };
  // Case does not matter but the whole name must match: both the shorter "Woo" and the longer
  // "Woods" give 12, as do an empty and a null name.
  const Case cases[] = {{"Worker", 0}, {"wood", 2}, {"MAGICCRYSTALS", 8}, {"Fur", 11},
                        {"Gold", 12},  {"", 12},    {nullptr, 12},       {"Woo", 12}, {"Woods", 12}};
  for (const Case& c : cases) EXPECT_EQ(FindResourceIndex(c.name), c.index) << (c.name ? c.name : "null");
  EXPECT_STREQ(GetResourceName(6), "CowMilk");
  // An index outside the table gives an empty string, not a null pointer, so callers can print the
  // result.
  EXPECT_STREQ(GetResourceName(12), "");
  EXPECT_STREQ(GetResourceName(-1), "");
  // TearDown destroys the table a second time, so destroying it twice must be harmless.
  DestroyResourceNameTable();
  EXPECT_EQ(FindResourceIndex("Wood"), 12);
  EXPECT_STREQ(GetResourceName(2), "");
}

TEST_F(ResourceTest, SpendClampsButAnnouncesTheRequest) {
  EventRecorder recorder({EventResourcesChanged, EventResourceAdded, EventResourceSpent});
  cResourceStore store;
  store.Add(ResourceStone, 30, true, Point{7, 9});
  // 30 - 50 stops at 0, while the event below still carries the requested 50.
  store.Spend(ResourceStone, 50);
  EXPECT_EQ(store.Amount(ResourceStone), 0);
  // Each change sends the general event 62 first and then its own: 63 for an addition, 64 for a
  // spending.
  ASSERT_EQ(recorder.Ids(), (std::vector<i32>{62, 63, 62, 64}));
  const cGameEvent& changed = recorder.events[0];
  // The general event names no resource and no amount; a listener has to read the stock itself.
  EXPECT_EQ(changed.resource, 12);
  EXPECT_EQ(changed.amount, 0);
  const cGameEvent& added = recorder.events[1];
  EXPECT_EQ(added.resource, ResourceStone);
  EXPECT_EQ(added.amount, 30);
  // The value repeats the third argument of Add, and x and y repeat its point.
  EXPECT_EQ(added.value, 1);
  EXPECT_EQ(added.x, 7);
  EXPECT_EQ(added.y, 9);
  const cGameEvent& spent = recorder.events[3];
  EXPECT_EQ(spent.amount, 50);
  EXPECT_EQ(spent.value, 1);
  EXPECT_EQ(spent.x, 0);
}

TEST_F(ResourceTest, AddNeverClampsAndVectorsGoInIndexOrder) {
  EventRecorder recorder({EventResourceAdded, EventResourceSpent});
  cResourceStore store;
  store.Add(ResourceWood, -5, false, Point{});
  // Unlike spending, adding a negative amount may take the stock below zero.
  EXPECT_EQ(store.Amount(ResourceWood), -5);
  EXPECT_EQ(recorder.events.back().value, 0);
  cResourceVector v;
  v[ResourceFur] = 2;
  v[ResourceWater] = 3;
  v[ResourceStone] = -4;
  // Drops the event of the -5 above, so the indices below count from the vector calls.
  recorder.events.clear();
  store.AddVector(v, Point{1, 2});
  store.SpendVector(v);
  // Two events come from each vector call, water before fur although fur was set first. The stone
  // entry of -4 is not positive and is skipped both ways.
  ASSERT_EQ(recorder.events.size(), 4u);
  EXPECT_EQ(recorder.events[0].resource, ResourceWater);
  EXPECT_EQ(recorder.events[0].value, 0);
  EXPECT_EQ(recorder.events[1].resource, ResourceFur);
  EXPECT_EQ(recorder.events[2].id, EventResourceSpent);
  EXPECT_EQ(recorder.events[2].resource, ResourceWater);
  EXPECT_EQ(store.Amount(ResourceStone), 0);
}

// Additions and spending saturate at the store's bound, never wrap; the events name the
// requested amounts.
TEST_F(ResourceTest, ChangesSaturateAtTheStoresBound) {
  // Taken from the store itself, so the cases still hold if the bound changes.
  constexpr i32 kMost = cResourceStore::kMaxAmount;
  struct Case {
    const char* name;
    i32 start;   // added first
    bool spend;  // then added or spent
    i32 amount;
    i32 stock;
  };
  // A loss by Add stops at -kMost but a spending stops at 0. Spending INT32_MIN acts as a gain and
  // stops at kMost; its negation does not fit in 32 bits, so it cannot simply be negated and
  // added.
  const Case cases[] = {
      {"a gain past the bound", kMost, false, 5, kMost},
      {"the largest gain", kMost, false, INT32_MAX, kMost},
      {"the largest gain from nothing", 0, false, INT32_MAX, kMost},
      {"a gain up to the bound", kMost - 5, false, 5, kMost},
      {"the largest loss", -kMost, false, INT32_MIN, -kMost},
      {"a negative spending", kMost, true, INT32_MIN, kMost},
      {"the largest spending", kMost, true, INT32_MAX, 0},
      {"a plain spending", 30, true, 12, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventRecorder recorder({EventResourceAdded, EventResourceSpent});
    cResourceStore store;
    // This first addition sends its event even when the start is 0, which is why every case
    // expects two events and looks at the second.
    store.Add(ResourceWood, c.start, false, Point{});
    if (c.spend) {
      store.Spend(ResourceWood, c.amount);
    } else {
      store.Add(ResourceWood, c.amount, true, Point{});
    }
    EXPECT_EQ(store.Amount(ResourceWood), c.stock);
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1].amount, c.amount);
  }
}

TEST_F(ResourceTest, NoDispatcherChangesWithoutEvents) {
  // The global is restored at the end, because a null dispatcher would silence the tests that run
  // later.
  cEventDispatcher* saved = gEventDispatcher;
  gEventDispatcher = nullptr;
  cResourceStore store;
  store.Add(ResourceHoney, 4, true, Point{});
  store.Spend(ResourceHoney, 1);
  EXPECT_EQ(store.Amount(ResourceHoney), 3);
  // Reading an index past the last resource gives 0.
  EXPECT_EQ(store.Amount(12), 0);
  gEventDispatcher = saved;
}

TEST_F(ResourceTest, VectorHelpers) {
  cResourceVector cost, stock;
  cost[ResourceWood] = 5;
  cost[ResourceStone] = 2;
  stock[ResourceWood] = 5;
  stock[ResourceStone] = 1;
  // Wood is covered, 5 of 5, but stone is 1 short; one missing resource is enough to fail. An
  // equal amount counts as covered.
  EXPECT_FALSE(cResourceVector::Covers(cost, stock));
  stock[ResourceStone] = 2;
  EXPECT_TRUE(cResourceVector::Covers(cost, stock));
  stock[ResourceWood] = 1;
  // What is still missing: 5 - 1 = 4 wood and 2 - 2 = 0 stone.
  const cResourceVector missing = cResourceVector::SubtractClamped(cost, stock);
  EXPECT_EQ(missing[ResourceWood], 4);
  EXPECT_EQ(missing[ResourceStone], 0);
  EXPECT_EQ(cResourceVector::CountPositive(cost), 2);
  // A write to index 12 is accepted but lost, and reads back as 0.
  cost[12] = 9;
  EXPECT_EQ(cost[12], 0);
}

TEST_F(ResourceTest, IniAndBinaryRecords) {
  testsupport::TempDir folder;
  const std::string file = folder.write("object.ini", "[fire]\n2Wood=4\n2Fur=1\n[bonus]\nresource=honey\nresourceValue=15\n"
                                                       "[up]\nresourceValue=1\nresourceValue0=9\nresourceValue3=4\n");
  cResourceVector v;
  // The prefix is put before each resource name, so "2" picks the keys 2Wood and 2Fur; water has
  // no key and stays 0.
  v.ReadIni(file.c_str(), "fire", "2");
  EXPECT_EQ(v[ResourceWood], 4);
  EXPECT_EQ(v[ResourceFur], 1);
  EXPECT_EQ(v[ResourceWater], 0);
  cResourceAmount amount;
  amount.ReadIni(file.c_str(), "bonus");
  EXPECT_EQ(amount.resource, ResourceHoney);
  EXPECT_EQ(amount.amount, 15);
  cUpgradeAmounts up;
  up.ReadIni(file.c_str(), "up");
  // The first amount comes from the key without a number, so resourceValue0=9 is ignored; the
  // later ones use their own number.
  EXPECT_EQ(up.amounts[0], 1);
  EXPECT_EQ(up.amounts[3], 4);

  // An amount of no resource is not kept: the 77 reads back as 0. The target starts as {3, 3} so
  // that a field left untouched by the reader would show.
  cResourceAmount none{12, 77};
  none.WriteIni(file.c_str(), "none");
  cResourceAmount back{3, 3};
  back.ReadIni(file.c_str(), "none");
  EXPECT_EQ(back.resource, 12);
  EXPECT_EQ(back.amount, 0);

  const std::string bin = folder.file("v.bin");
  {
    cBinaryStream out;
    ASSERT_TRUE(out.OpenWrite(bin.c_str()));
    v.WriteBinary(out);
    amount.WriteBinary(out);
    up.WriteBinary(out);
  }
  // Twelve resources, a resource with its amount, and four upgrade amounts, at 4 bytes each.
  EXPECT_EQ(testsupport::readFile(bin).size(), 48u + 8u + 16u);
  cBinaryStream in;
  ASSERT_TRUE(in.OpenRead(bin.c_str()));
  cResourceVector v2;
  cResourceAmount a2;
  cUpgradeAmounts u2;
  EXPECT_TRUE(v2.ReadBinary(in));
  EXPECT_TRUE(a2.ReadBinary(in));
  EXPECT_TRUE(u2.ReadBinary(in));
  EXPECT_EQ(v2[ResourceFur], 1);
  EXPECT_EQ(a2.amount, 15);
  EXPECT_EQ(u2.amounts[3], 4);
  // The three records use up the file exactly, so one more read must report failure.
  EXPECT_FALSE(u2.ReadBinary(in));
}

TEST_F(ResourceTest, StartingStockAndHarvest) {
  testsupport::TempDir folder;
  const std::string file = folder.write(
      "balance.ini", "[Resources]\nWorker=3\nWood=10\n[ResourceHarvest]\nWood=1\nWater=1\n");
  cLevelBalance balance;
  balance.Read(file.c_str());
  {
    EventRecorder recorder({EventResourceAdded});
    cResourceStore store;
    store.ApplyStartingStock(balance);
    EXPECT_EQ(store.Amount(ResourceWorker), 3);
    EXPECT_EQ(store.Amount(ResourceWood), 10);
    // Only the two resources with a starting amount send an event; the others, at 0, send none.
    EXPECT_EQ(recorder.events.size(), 2u);
    EXPECT_TRUE(store.HarvestAllowed(ResourceWood));
    EXPECT_TRUE(store.HarvestAllowed(ResourceWater));
    // Stone has no key in the harvest section, so it starts forbidden until it is allowed by a
    // call.
    EXPECT_FALSE(store.HarvestAllowed(ResourceStone));
    store.SetHarvestAllowed(ResourceStone, true);
    EXPECT_TRUE(store.HarvestAllowed(ResourceStone));
  }
  SetDebugSwitch(DebugSwitch::Game_Many_Resources, 1);
  EventRecorder recorder({EventResourceAdded});
  cResourceStore store;
  store.ApplyStartingStock(balance);
  // The switch overrides the balance file: worker and wood get 200 as well, not 3 and 10, and
  // harvesting is allowed for all.
  for (i32 i = 0; i < kResourceCount; ++i) {
    EXPECT_EQ(store.Amount(i), 200);
    EXPECT_TRUE(store.HarvestAllowed(i));
  }
  // One event for each resource, with value 0, so the starting stock is not counted as gained.
  ASSERT_EQ(recorder.events.size(), 12u);
  for (const cGameEvent& e : recorder.events) EXPECT_EQ(e.value, 0);
}

}  // namespace
