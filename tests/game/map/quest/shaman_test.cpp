// The shaman: the free talk with its quest half-way, what follows it by isPayment, the paid
// leave, the fields counted only while he waits for them, the leave's event first and its end
// (the hidden bonus shown, the cells freed, removed), his alpha, and both record forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/name_hash.h"
#include "game/map/quest/shaman.h"
#include "game/map/workers/person.h"
#include "tests/game/map/creatures/creature_world.h"

namespace {

using creaturetest::Keys;
using creaturetest::Meadow;
using Map::cShaman;

// The hash is written as a signed decimal, so one with its top bit set appears in the map text as
// a negative number: 4294967294 becomes "-2". The bits are unchanged, and the tests can compare
// the loaded field with the unsigned hash.
std::string TagValue(const char* name) { return std::to_string(i32(HashString(name))); }

Keys Shaman(Keys extra = {}) {
  // Several values are picked for the checks below. The work time 5001 is odd, so its half shows
  // integer division: 2500. The two idle periods are equal, so 400 can be expected exactly. A
  // payment costs 2 wood, and isPayment 1 makes him wait for it after the talk.
  Keys keys{{"type", "bonus"},          {"subType", "shaman"},          {"x", "155"},
            {"y", "105"},               {"boundXS", "10"},              {"boundYS", "10"},
            {"anim0", "CIdle"},         {"anim1", "CAct"},              {"isObstacle", "1"},
            {"obstacleXS", "15"},       {"obstacleYS", "15"},           {"idlePeriodMin", "400"},
            {"idlePeriodMax", "400"},   {"Person_Get_Resource_Time", "5001"},
            {"Person_Get_Resource_Time_Wood", "2"}, {"quest", "3"},     {"isPayment", "1"},
            {"bonus", TagValue("Chest")}, {"bridge", TagValue("Bridge")}, {"supportY", "25"},
            {"childScript", "data/bonus/icons.ini"}};
  // A key in extra replaces the default of the same name or adds a new one: {"isPayment", "0"}
  // changes the 1 above, while {"score", "10"} has no default to replace.
  for (const auto& [k, v] : extra) keys[k] = v;
  return keys;
}

// Nothing in these keys hides the chest. The Hidden flag that the tests see on it comes with the
// shaman, whose bonus key holds the chest's tag.
Keys Chest() {
  return {{"type", "bonus"}, {"x", "300"}, {"y", "300"}, {"anim0", "MBonus"}, {"childScript", "data/bonus/icons.ini"}};
}

struct Camp {
  explicit Camp(Keys extra = {}) {
    meadow.AddRealBarn(1);
    // Both sections go into one map text, and the chest is loaded before the shaman who refers to
    // it. The cast below gives null if the section did not become a shaman, so the tests that
    // check it do so before use.
    meadow.WriteMap(creaturetest::Section("Chest", Chest()) + creaturetest::Section("Shaman", Shaman(extra)));
    chest = meadow.Load("Chest");
    shaman = dynamic_cast<cShaman*>(meadow.Load("Shaman"));
  }
  // The click, a worker sent; the steps until the work starts.
  int Order() {
    // The click only makes the order; nobody walks until the object's id is put into the queue.
    // The result is negative if the work never starts, which is why callers check for 0 or more.
    EXPECT_TRUE(shaman->OnClick(true));
    Game::gOperationsQueue->Enqueue(shaman->id);
    return meadow.StepUntil([&] { return shaman->record.state == OperationWorking; });
  }
  int StepUntilIdle() {
    // Idle is also the state before any order, so this must follow Order or another wait that has
    // seen the work begin. Called earlier, it would return at once.
    return meadow.StepUntil([&] { return shaman->record.state == OperationIdle; }, 8000);
  }
  Meadow meadow;
  Map::cObject* chest = nullptr;
  // Both pointers refer to objects that the map can remove. After the shaman leaves, this one is
  // no longer valid, so tests that wait for his end copy his id first and search by that.
  cShaman* shaman = nullptr;
};

TEST(Shaman, TheTalkIsFreeAndOpensTheQuestHalfWay) {
  Camp camp;
  ASSERT_NE(camp.shaman, nullptr);
  EXPECT_EQ(camp.shaman->shamanState, Map::AwaitingTalk);
  EXPECT_TRUE(camp.chest->Has(Map::ObjectFlags::Hidden)) << "his bonus waits hidden";
  cResourceVector gain, cost;
  // The first operation is the talk, which costs nothing although the keys name a price of 2 wood.
  // The price applies only once he awaits payment.
  EXPECT_TRUE(camp.shaman->CanPayOperation(gain, cost)) << "an empty stock still talks";
  ASSERT_TRUE(camp.shaman->OnClick(true));
  EXPECT_EQ((std::vector<i32>{camp.shaman->record.walkAction, camp.shaman->record.workAction,
                              camp.shaman->record.returnAction, camp.shaman->record.paid}),
            (std::vector<i32>{Map::ActionMove, Map::ActionTalk, Map::ActionMove, 0}));
  // Half of 5001 ms in integer division.
  EXPECT_EQ(camp.shaman->questTimer.period, 2500);
  Game::gOperationsQueue->Enqueue(camp.shaman->id);
  // The comparison is "at least" and not "equal", so a step that runs past the starting state is
  // still caught. The count below then begins at the worker's arrival.
  ASSERT_GE(camp.meadow.StepUntil([&] { return camp.shaman->record.state >= OperationWorkStarting; }), 0);
  EXPECT_TRUE(camp.meadow.EventsOf(EventQuestRequested).empty());
  const int toQuest = camp.meadow.StepUntil([&] { return !camp.meadow.EventsOf(EventQuestRequested).empty(); });
  // One step is 25 ms, so 2500 ms are 100 steps. The tolerance of one allows for the step in which
  // the arrival falls.
  EXPECT_NEAR(toQuest, 100, 1) << "2500 ms after the arrival";
  const std::vector<cGameEvent> quest = camp.meadow.EventsOf(EventQuestRequested);
  ASSERT_EQ(quest.size(), 1u);
  // The quest number 3 travels in value alone; both ids are -1 and no resource is named, so a
  // listener cannot tell from them who asked.
  EXPECT_EQ((std::vector<i32>{quest[0].objectId, quest[0].secondId, quest[0].resource, quest[0].value}),
            (std::vector<i32>{-1, -1, ResourceNone, 3}));
  EXPECT_STREQ(camp.shaman->GetOperationHint(), "") << "no pay line during the talk";
  ASSERT_GE(camp.StepUntilIdle(), 0);
  EXPECT_EQ(camp.shaman->shamanState, Map::AwaitingPayment);
  // The talk runs on for its second half after the quest was requested, and its end must not
  // request it again.
  EXPECT_EQ(camp.meadow.EventsOf(EventQuestRequested).size(), 1u);
}

TEST(Shaman, WhatFollowsTheTalkComesFromIsPayment) {
  // Each row gives the key's text, the number kept after loading, and the state before and after
  // one talk. An unknown 9 is kept as -1 and leaves him awaiting another talk, while an empty text
  // reads as 0 and so makes him wait for fields.
  struct Case {
    const char* isPayment;
    i32 read;
    Map::ShamanState loaded, afterTalk;
  } cases[] = {
      {"1", 1, Map::AwaitingTalk, Map::AwaitingPayment}, {"0", 0, Map::AwaitingTalk, Map::AwaitingFields},
      {"2", 2, Map::AwaitingTalk, Map::Leaving},         {"9", -1, Map::AwaitingTalk, Map::AwaitingTalk},
      {"", 0, Map::AwaitingTalk, Map::AwaitingFields},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isPayment);
    Camp camp(Keys{{"isPayment", c.isPayment}});
    ASSERT_NE(camp.shaman, nullptr);
    EXPECT_EQ(camp.shaman->isPayment, c.read);
    EXPECT_EQ(camp.shaman->shamanState, c.loaded);
    ASSERT_GE(camp.Order(), 0);
    ASSERT_GE(camp.StepUntilIdle(), 0);
    EXPECT_EQ(camp.shaman->shamanState, c.afterTalk);
    // The leave event goes out as soon as the talk ends in Leaving, so only isPayment 2 has one
    // here.
    EXPECT_EQ(camp.meadow.EventsOf(EventShamanLeft).size(), c.afterTalk == Map::Leaving ? 1u : 0u);
  }
  // isPayment 3 skips the talk: the first click already pays.
  Camp first(Keys{{"isPayment", "3"}});
  EXPECT_EQ(first.shaman->shamanState, Map::AwaitingPayment);
  // With an empty stock the click is refused and reported as unaffordable. This proves that the
  // price is asked at once, since a talk would have been free.
  EXPECT_FALSE(first.shaman->OnClick(true)) << "the stock does not cover the payment";
  EXPECT_EQ(first.meadow.EventsOf(EventOrderUnaffordable).size(), 1u);
}

TEST(Shaman, ThePaymentStartsTheLeaveAndItsEndUncoversTheBonus) {
  Camp camp;
  // The cells have to be entered into the finder before he can be found there. His position (155,
  // 105) lies in cell (15, 10).
  camp.meadow.map->BlockAllObstacles();
  EXPECT_EQ(camp.meadow.finder->CellBlockingId(15, 10), camp.shaman->id) << "he stands in the way";
  ASSERT_GE(camp.Order(), 0);
  ASSERT_GE(camp.StepUntilIdle(), 0);
  ASSERT_EQ(camp.shaman->shamanState, Map::AwaitingPayment);
  // Exactly the price is added, so the 0 expected after the click shows that the whole payment is
  // taken at the order and not when the worker arrives.
  camp.meadow.store.Add(ResourceWood, 2, false, {});
  EXPECT_TRUE(camp.shaman->OnClick(true));
  EXPECT_EQ(camp.meadow.store.Amount(ResourceWood), 0) << "paid at once";
  // His record is already taken by the paid order although it is not yet in the queue. A second
  // request is refused, so he cannot be paid twice.
  EXPECT_EQ(camp.shaman->RequestOperation(true), Map::RequestRefused) << "one payment at a time";
  Game::gOperationsQueue->Enqueue(camp.shaman->id);
  ASSERT_GE(camp.meadow.StepUntil([&] { return camp.shaman->record.state == OperationWorking; }), 0);
  EXPECT_STREQ(camp.shaman->GetOperationHint(), cShaman::kPayHint);
  // The events of the talk are dropped, so the list below holds only what the payment itself
  // sends.
  camp.meadow.ClearEvents();
  ASSERT_GE(camp.meadow.StepUntil([&] { return camp.shaman->shamanState == Map::Leaving; }, 8000), 0);
  // The ids come in the order of sending, and that order is the point: the worker's collect is
  // reported before the leave.
  const std::vector<i32> ids = camp.meadow.EventIds({EventShamanLeft, EventBonusPicked});
  EXPECT_EQ(ids, (std::vector<i32>{EventBonusPicked, EventShamanLeft})) << "the collect, then the leave";
  const std::vector<cGameEvent> left = camp.meadow.EventsOf(EventShamanLeft);
  EXPECT_EQ((std::vector<i32>{left[0].objectId, left[0].secondId, left[0].resource}),
            (std::vector<i32>{-1, -1, ResourceNone}));
  EXPECT_EQ(left[0].tag, HashString("Shaman"));
  EXPECT_TRUE(camp.shaman->body.inAction);
  EXPECT_EQ(camp.shaman->DrawAlpha(), 255);
  cResourceVector gain, cost;
  EXPECT_FALSE(camp.shaman->CanPayOperation(gain, cost)) << "a click during the fade is refused";
  // 40 steps of 25 ms are 1000 ms, half of the 2000 ms fade, so the alpha is half of 255, about
  // 128. Until the fade ends he still blocks his cells and the chest stays hidden.
  camp.meadow.Step(40);
  EXPECT_NEAR(camp.shaman->DrawAlpha(), 128, 1);
  EXPECT_TRUE(camp.chest->Has(Map::ObjectFlags::Hidden));
  EXPECT_TRUE(camp.shaman->Has(Map::ObjectFlags::Obstacle));
  // The id is copied while he still exists, because the next 40 steps complete the fade and the
  // map removes him.
  const i32 id = camp.shaman->id;
  camp.meadow.Step(40);
  EXPECT_EQ(camp.meadow.map->FindObject(id), nullptr) << "gone after 2000 ms";
  EXPECT_NE(camp.meadow.finder->CellBlockingId(15, 10), id) << "his cells are free";
  EXPECT_FALSE(camp.chest->Has(Map::ObjectFlags::Hidden));
  EXPECT_EQ(camp.meadow.EventsOf(EventShamanLeft).size(), 1u);
}

TEST(Shaman, FieldsCountOnlyWhileHeWaitsForThem) {
  Camp camp(Keys{{"isPayment", "0"}});
  // The event is sent directly, without a real field, and reaches the shaman through his
  // subscription. A value of 1 marks the last stage of a field and 0 an earlier one, as the
  // vegetable field itself sends them.
  auto field = [&](i32 done) {
    cGameEvent e;
    InitGameEvent(e, EventFieldStageDone);
    e.value = done;
    SendGameEvent(e);
  };
  field(1);
  EXPECT_EQ(camp.shaman->fieldsDone, 0) << "before the talk";
  ASSERT_GE(camp.Order(), 0);
  ASSERT_GE(camp.StepUntilIdle(), 0);
  ASSERT_EQ(camp.shaman->shamanState, Map::AwaitingFields);
  camp.meadow.ClearEvents();
  // While he waits for fields there is no work to order. The request only sends
  // EventShamanOrdered, and the record stays idle.
  EXPECT_EQ(camp.shaman->RequestOperation(true), Map::RequestNothingToDo);
  EXPECT_EQ(camp.meadow.EventsOf(EventShamanOrdered).size(), 1u);
  EXPECT_EQ(camp.shaman->record.state, OperationIdle) << "nothing queued";
  field(0);
  EXPECT_EQ(camp.shaman->fieldsDone, 0) << "a stage that is not the last";
  // Two finished fields are needed: the first leaves him waiting and the second starts the leave.
  // The one sent before the talk was not counted, or he would have left here already.
  field(1);
  EXPECT_EQ(camp.shaman->shamanState, Map::AwaitingFields);
  field(1);
  EXPECT_EQ(camp.shaman->shamanState, Map::Leaving);
  EXPECT_EQ(camp.meadow.EventsOf(EventShamanLeft).size(), 1u);
  // The count stays at 2 and no second leave event follows, since he no longer awaits fields.
  field(1);
  EXPECT_EQ(camp.shaman->fieldsDone, 2) << "later fields do nothing";
  EXPECT_EQ(camp.meadow.EventsOf(EventShamanLeft).size(), 1u);
}

TEST(Shaman, BothRecordFormsKeepHisFields) {
  // 3 is a known value and is kept. 9 and -2 lie on either side of the known range, and both are
  // kept as -1.
  struct Case {
    const char* isPayment;
    i32 read;
  } cases[] = {{"3", 3}, {"9", -1}, {"-2", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isPayment);
    Meadow meadow;
    cShaman* shaman = meadow.LoadSection<cShaman>("Shaman", Shaman({{"isPayment", c.isPayment}, {"quest", "5"}}));
    ASSERT_NE(shaman, nullptr);
    const std::string block = creaturetest::BlockOf(*shaman);
    cShaman back;
    bool atEnd = false;
    ASSERT_TRUE(creaturetest::LoadBlock(back, block, &atEnd));
    // The loader must use up the whole block. A field that is saved but not loaded would leave
    // bytes behind and fail here.
    EXPECT_TRUE(atEnd);
    // The signed fields are cast so that all four fit one vector. A kept -1 becomes 4294967295 on
    // both sides, so the comparison still holds.
    EXPECT_EQ((std::vector<u32>{back.bridge, back.bonus, u32(back.quest), u32(back.isPayment)}),
              (std::vector<u32>{HashString("Bridge"), HashString("Chest"), 5u, u32(c.read)}));
    EXPECT_EQ(back.body.idlePeriodMin, 400);
    cShaman cut;
    // One byte less must fail the load instead of leaving the last field half read.
    EXPECT_FALSE(creaturetest::LoadBlock(cut, block.substr(0, block.size() - 1)));
    const std::string saved = meadow.dir.file("saved.ini");
    shaman->SaveIni(saved.c_str());
    iniFreeAll();
    cShaman fromText;
    ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Shaman"));
    EXPECT_EQ((std::vector<u32>{fromText.bridge, fromText.bonus, u32(fromText.quest), u32(fromText.isPayment)}),
              (std::vector<u32>{HashString("Bridge"), HashString("Chest"), 5u, u32(c.read)}));
    EXPECT_EQ(fromText.body.idlePeriodMin, 400);
  }
}

TEST(Shaman, TheFactoryMakesHimSubscribedToFieldsFirst) {
  Meadow meadow;
  Map::cObject* made = meadow.factory->Create("bonus", "shaman");
  ASSERT_NE(dynamic_cast<cShaman*>(made), nullptr);
  // The made object was never put on a map, so the test has to destroy it itself.
  Map::DestroyObject(made);
  cShaman* shaman = meadow.LoadSection<cShaman>("Shaman", Shaman());
  // The count must be exactly 1: with a second subscription each finished field would count twice,
  // and one would be enough to make him leave.
  EXPECT_EQ(meadow.events.Count(EventFieldStageDone, shaman), 1);
  EXPECT_EQ(meadow.events.Count(EventWorkerBitten, shaman), 1);
}

// A score changes how the payment ends. He is picked up as a score bonus and removed, and since
// the leave is skipped, nothing uncovers the chest.
TEST(Shaman, WithAScoreThePaymentTakesHimAsAScoreBonus) {
  Camp camp(Keys{{"score", "10"}});
  ASSERT_GE(camp.Order(), 0);
  ASSERT_GE(camp.StepUntilIdle(), 0);
  ASSERT_EQ(camp.shaman->shamanState, Map::AwaitingPayment);
  camp.meadow.store.Add(ResourceWood, 2, false, {});
  ASSERT_TRUE(camp.shaman->OnClick(true));
  Game::gOperationsQueue->Enqueue(camp.shaman->id);
  // The id is taken before the wait, because the wait ends when he is gone and the pointer can no
  // longer be used.
  const i32 id = camp.shaman->id;
  ASSERT_GE(camp.meadow.StepUntil([&] { return camp.meadow.map->FindObject(id) == nullptr; }, 8000), 0);
  EXPECT_EQ(camp.meadow.EventsOf(EventBonusScorePicked).size(), 1u);
  EXPECT_TRUE(camp.meadow.EventsOf(EventShamanLeft).empty()) << "no leave";
  EXPECT_TRUE(camp.chest->Has(Map::ObjectFlags::Hidden)) << "his bonus stays hidden";
}

}  // namespace
