// A vegetable field: its records in both map forms, the quest that opens it, the paid waterings
// with their pictures and events, the fog after the last one, and the "pour" row its level gives
// the crew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/quest/vegetable_field.h"
#include "tests/game/map/buildings/works_town.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using namespace buildingtest;
using namespace Map;

Keys FieldKeys() {
  // Two stages go with three pictures: MStage1 before any watering, then one for each watering
  // done. One watering costs 1 water.
  return {{"type", "vegetableField"},
          {"subType", "carrot"},
          {"x", "200"},
          {"y", "100"},
          {"boundXS", "20"},
          {"boundYS", "20"},
          {"supportY", "20"},
          {"anim0", "MStage1"},
          {"anim1", "MStage2"},
          {"anim2", "MStage3"},
          {"stageMax", "2"},
          {"isFogArea", "1"},
          {"fogAreaRadius", "50"},
          {"Person_Get_Resource_Time", "500"},
          {"Person_Get_Resource_Time_Water", "1"},
          {"childScript", "data/buildings/icons.ini"}};
}

// A barn with one worker and fields of the keys ("Field", then "Field2" when two).
struct Garden {
  explicit Garden(Keys keys = {}, int fields = 1) {
    town.AddRealBarn(1);
    town.dir.write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=Refuse\n[carrot]\nsound0=Splash\n");
    std::string text = KeySection("Field", FieldKeys(), keys);
    // The second field takes the same changes as the first and differs in its x alone, which is
    // set last and so wins over an x given by the test.
    Keys second = keys;
    second["x"] = "250";
    if (fields > 1) text += KeySection("Field2", FieldKeys(), second);
    town.WriteMap(text);
    field = town.LoadAs<cVegetableField>("Field");
    // With one field this pointer stays null, so only tests that ask for two may use it.
    if (fields > 1) field2 = town.LoadAs<cVegetableField>("Field2");
  }
  // The event is sent to every subscriber and names no field, so one call reaches all the fields
  // of the garden. The quest number goes in value.
  void Quest(i32 type) {
    cGameEvent requested;
    InitGameEvent(requested, EventQuestRequested);
    requested.value = type;
    SendGameEvent(requested);
  }
  // One watering from the order to its stage; false when it was not taken or never ended.
  bool Water() {
    // The events of earlier waterings stay in the list, so the wait is for one more than before:
    // after a first watering it ends at the second event. A refused order returns at once, without
    // stepping.
    const size_t before = town.Events(EventFieldStageDone).size();
    if (!Order(*field)) return false;
    return town.StepUntil([&] { return town.Events(EventFieldStageDone).size() > before; }) >= 0;
  }
  Town town;
  cVegetableField* field = nullptr;
  cVegetableField* field2 = nullptr;
};

TEST(FieldRecords, BothFormsKeepTheStagesAndAShortRecordFails) {
  Garden g(Keys{{"stageMax", "3"}});
  ASSERT_NE(g.field, nullptr);
  const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { g.field->SaveBinary(s); });
  // The saved record starts with the type and subtype, each with two bytes in front: 2 + 14 + 2 +
  // 6 = 24 bytes. LoadBinary expects the data after them, so the test skips that many.
  const size_t words = 2 + std::string("vegetableField").size() + 2 + std::string("carrot").size();
  cVegetableField fromBinary;
  cBinaryStream s;
  s.SetData(bytes.data() + words, u32(bytes.size() - words));
  ASSERT_TRUE(fromBinary.LoadBinary(s));
  // Nothing may be left over, or the next record of a real map would start at the wrong place.
  EXPECT_TRUE(s.AtEnd());
  EXPECT_EQ(fromBinary.stageMax, 3);
  // The same bytes without the last one must fail the load.
  s.SetData(bytes.data() + words, u32(bytes.size() - words - 1));
  cVegetableField cut;
  EXPECT_FALSE(cut.LoadBinary(s));
  // The child script is written by a call of its own, so it is checked apart from the record. In
  // the text form it is an ordinary key of the section.
  const std::string child = maptest::WrittenBy([&](cBinaryStream& out) { g.field->SaveChildScript(out); });
  EXPECT_NE(child.find("data/buildings/icons.ini"), std::string::npos);

  const std::string saved = g.town.dir.file("saved.ini");
  g.field->SaveIni(saved.c_str());
  iniFreeAll();
  EXPECT_STREQ(iniGetString(saved.c_str(), "Field", "childScript", ""), "data/buildings/icons.ini");
  cVegetableField fromText;
  ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Field"));
  EXPECT_EQ(fromText.stageMax, 3);
}

TEST(FieldQuest, OnlyTheFieldQuestOpensEveryFieldOfTheLevel) {
  Garden g({}, 2);
  ASSERT_NE(g.field, nullptr);
  ASSERT_NE(g.field2, nullptr);
  EXPECT_EQ(g.field->inactive, 1);
  // 5 and 7 are the neighbours of the right number, 6, so a test by range instead of equality
  // would be caught here.
  for (i32 other : {0, 5, 7}) g.Quest(other);
  EXPECT_EQ(g.field->inactive, 1);
  EXPECT_EQ(g.field2->inactive, 1);
  g.Quest(6);
  EXPECT_EQ(g.field->inactive, 0);
  EXPECT_EQ(g.field2->inactive, 0);
}

TEST(FieldWatering, EachWateringIsPaidCarriedPouredAndShownUntilTheLastClosesTheField) {
  Garden g;
  ASSERT_NE(g.field, nullptr);
  g.Quest(6);
  // Water for exactly two waterings. The 1 left after the order shows that each one is paid when
  // ordered, not when poured.
  g.town.store.Add(ResourceWater, 2, false, {});
  g.town.sounds.autoPlays.clear();
  ASSERT_TRUE(Order(*g.field));
  EXPECT_EQ(g.town.store.Amount(ResourceWater), 1);
  // The worker walks out with the water, pours, and comes back with the plain move.
  EXPECT_EQ((std::vector<i32>{g.field->record.walkAction, g.field->record.workAction, g.field->record.returnAction}),
            (std::vector<i32>{ActionMoveWithWater, ActionPour, ActionMove}));
  ASSERT_GE(g.town.StepUntil([&] { return g.field->record.state == OperationWorking; }), 0);
  EXPECT_STREQ(g.field->GetOperationHint(), cVegetableField::kPourHint);
  ASSERT_GE(g.town.StepUntil([&] { return !g.town.Events(EventFieldStageDone).empty(); }), 0);
  EXPECT_STREQ(g.field->GetOperationHint(), "");
  const cGameEvent first = g.town.Events(EventFieldStageDone)[0];
  // The event carries the field's own position and a value of 0, because one more stage is to
  // come. The last watering sends 1, which is the value the shaman counts.
  EXPECT_EQ((std::vector<i32>{first.x, first.y, first.value}), (std::vector<i32>{200, 100, 0}));
  // The stage number is also the slot of the picture shown: stage 1 shows MStage2.
  EXPECT_EQ(g.field->stage, 1);
  EXPECT_EQ(g.field->currentAnimation, 1u);
  EXPECT_EQ(g.field->inactive, 0);
  EXPECT_TRUE(g.town.Events(EventFogReveal).empty());
  // The stage is counted before the worker is home, so the record is still busy. The next order
  // has to wait until it is idle.
  ASSERT_GE(g.town.StepUntil([&] { return g.field->record.state == OperationIdle; }), 0);
  ASSERT_TRUE(g.Water());
  EXPECT_EQ(g.town.Events(EventFieldStageDone)[1].value, 1);
  EXPECT_EQ(g.field->stage, 2);
  EXPECT_EQ(g.field->currentAnimation, 2u);
  // The last watering closes the field again and reveals the fog once; the first one revealed
  // nothing.
  EXPECT_EQ(g.field->inactive, 1);
  EXPECT_EQ(g.town.Events(EventFogReveal).size(), 1u);
  EXPECT_EQ(g.town.Events(EventFieldStageDone).size(), 2u);
  // Done: no more waterings.
  g.field->inactive = 0;
  g.town.store.Add(ResourceWater, 1, false, {});
  ASSERT_GE(g.town.StepUntil([&] { return g.field->record.state == OperationIdle; }), 0);
  EXPECT_FALSE(g.field->CanOperate());
  EXPECT_EQ(g.field->RequestOperation(true), RequestRefused);
  EXPECT_EQ(g.town.store.Amount(ResourceWater), 1);
}

TEST(FieldWatering, AFieldOfNoStagesOrAShortStockIsNeverWatered) {
  // The first row has water but no stages, the second has stages but no water. Either alone must
  // be enough to refuse.
  struct Case {
    const char* what;
    const char* stageMax;
    i32 water;
  } cases[] = {{"stageMax 0", "0", 5}, {"no water", "2", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Garden g(Keys{{"stageMax", c.stageMax}});
    ASSERT_NE(g.field, nullptr);
    // The quest opens the field first, so the refusal below is not due to it being inactive.
    g.Quest(6);
    g.town.store.Add(ResourceWater, c.water, false, {});
    cResourceVector gain;
    cResourceVector cost;
    EXPECT_FALSE(g.field->CanPayOperation(gain, cost));
    EXPECT_FALSE(Order(*g.field));
    EXPECT_EQ(g.field->RequestOperation(true), RequestRefused);
    g.town.Step(100);
    EXPECT_TRUE(g.town.Events(EventFieldStageDone).empty());
    // A refused order must not take any water, even after a while.
    EXPECT_EQ(g.town.store.Amount(ResourceWater), c.water);
  }
}

TEST(FieldWatering, TheCrewOfALevelHoldingAFieldPours) {
  // The town's level is not level 6: only a field on its map gives its crew the "pour" row.
  Town town;
  town.AddRealBarn(1);
  const Map::cPerson* before = Game::gWorkersController->GetWorker(0);
  ASSERT_NE(before, nullptr);
  // The worker that came with the barn was made before any field existed, so he has no picture for
  // pouring. The cast is needed because GetWorker gives a const pointer and Anim cannot be called
  // through it.
  EXPECT_EQ(const_cast<Map::cPerson*>(before)->Anim(ActionPour, kDirectionDown).sprite, nullptr);
  town.WriteMap(KeySection("Field", FieldKeys(), {}));
  ASSERT_NE(town.LoadAs<cVegetableField>("Field"), nullptr);
  // A new worker is made after the field is loaded, since the extra row is checked on one created
  // with the field present.
  Map::cPerson* after = town.SpawnWorker();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after->Anim(ActionPour, kDirectionDown).sprite, nullptr);
  EXPECT_EQ(after->Anim(ActionPour, kDirectionDown).Period(), 800);
}

}  // namespace
