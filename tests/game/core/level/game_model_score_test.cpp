// The model's score per event, its achievement counters and the level result.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/level/player_command.h"
#include "game/core/util/name_hash.h"
#include "game/map/workers/walking_total.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/fog/fog.h"
#include "game/map/workers/walking_total.h"
#include "tests/game/core/level/level_fixture.h"

namespace leveltest {
namespace {

using Game::cGameModel;

// Builds an event at the fixed point 11,22, which the journal checks later look for as "at 11,22"
// or "11,22 ...". The fill callback runs last, so it can overwrite whatever InitGameEvent or the
// point set.
cGameEvent Event(i32 id, std::function<void(cGameEvent&)> fill = nullptr) {
  cGameEvent e;
  InitGameEvent(e, id);
  e.x = 11;
  e.y = 22;
  if (fill) fill(e);
  return e;
}

// Events carry type and subType as name hashes, so the cases hash the words the same way instead
// of comparing strings.
u32 Key(const char* word) { return HashString(word); }

// Gives a test a model already begun on level 7, not expert, with known score values and counters
// the test can preset and read directly. The balance and score tables used here are inherited from
// LevelTest.
class ModelScore : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Value i is 10 (i + 1), so every use names its own value.
    for (i32 i = 0; i < kScoreValueCount; ++i) scores_.values[i] = 10 * (i + 1);
    // The score values are filled in before the model exists, so the level begins with the test's
    // table in place.
    model_ = std::make_unique<cGameModel>();
    model_->BeginLevel(7, false);
    // The model keeps a pointer to this array and adds into it. A model created later, as
    // ModelResult does, has to be pointed at it again before its counts show up here.
    model_->achievementCounters = counters_;
    // The hook receives the counter's new total, not the increment: a counter at 5 raised by 1 is
    // noted as "medal 19 6 at 11,22".
    Game::LevelHooks().achievements.countProgress = [](i32 index, i32 value, Point at) {
      Note("medal " + std::to_string(index) + " " + std::to_string(value) + " at " + std::to_string(at.x) + "," +
           std::to_string(at.y));
    };
  }
  std::unique_ptr<cGameModel> model_;
  // Starts at zero for each test, because the test framework builds a new fixture object per test.
  i32 counters_[Game::kAchievementCount] = {};
};

// Runs one event per row from the same starting point and checks three effects together: the
// points, the one counter that may move, and the achievement hook. With value i at 10 (i + 1), a
// result of 180 can only come from values[17], so a mixed-up index shows at once.
TEST_F(ModelScore, PointsCountersAndAchievementsPerEvent) {
  struct Case {
    const char* name;
    cGameEvent event;
    i32 points;
    // Index into the counters. A resource delivery uses the resource's own number, while other
    // events have fixed indexes such as 18 for a fire put out.
    i32 achievement;  // -1 none
    i32 achievementAmount;
  };
  // The inner lambdas capture by value because they are returned from here and run later inside
  // Event().
  const auto typed = [](u32 type) { return [type](cGameEvent& e) { e.type = type; }; };
  const auto sub = [](u32 subType) { return [subType](cGameEvent& e) { e.subType = subType; }; };
  // Points are paid per event, not per unit: 1000 wood earns 40 points, yet moves its counter by
  // 1000. The meaning of value depends on the event: 1 silences an upgrade or a building placed at
  // load, but marks added resources as the player's own delivery. A resource added without a kind
  // still earns its points but has no counter to raise.
  const Case cases[] = {
      {"task completed", Event(EventTaskCompleted), 180, -1, 0},
      {"building repaired", Event(EventObjectRepaired, typed(Key("building"))), 170, 19, 1},
      {"path repaired", Event(EventObjectRepaired, typed(Key("brokenPath"))), 160, -1, 0},
      {"building fire out", Event(EventFireSourceOut, typed(Key("building"))), 100, 18, 1},
      {"fire out", Event(EventFireSourceOut, typed(Key("fire"))), 80, 18, 1},
      {"lava out", Event(EventFireSourceOut, typed(Key("lava"))), 80, -1, 0},
      {"silent upgrade", Event(EventBuildingUpgraded, [](cGameEvent& e) { e.value = 1; }), 0, -1, 0},
      {"upgrade", Event(EventBuildingUpgraded, sub(Key("sawMill"))), 20, 20, 1},
      {"barn upgrade", Event(EventBuildingUpgraded, sub(Key("barn"))), 20, 0, 1},
      {"built at load", Event(EventBuildingBuilt, [](cGameEvent& e) { e.value = 1; }), 0, -1, 0},
      {"built", Event(EventBuildingBuilt), 60, -1, 0},
      {"building warmed", Event(EventBuildingWarmed), 50, -1, 0},
      {"worker warmed", Event(EventWorkerWarmed), 90, -1, 0},
      {"worker cured", Event(EventWorkerToHospital), 150, -1, 0},
      {"stock not counted",
       Event(EventResourceAdded, [](cGameEvent& e) { e.resource = ResourceStone, e.amount = 5, e.value = 0; }), 0, -1,
       0},
      {"1000 wood delivered",
       Event(EventResourceAdded, [](cGameEvent& e) { e.resource = ResourceWood, e.amount = 1000, e.value = 1; }), 40,
       ResourceWood, 1000},
      {"added without a resource",
       Event(EventResourceAdded, [](cGameEvent& e) { e.resource = kNoResource, e.amount = 3, e.value = 1; }), 40, -1,
       0},
      {"spent", Event(EventResourceSpent, [](cGameEvent& e) { e.resource = ResourceStone, e.amount = 5, e.value = 1; }),
       120, -1, 0},
      {"score bonus", Event(EventBonusScorePicked, [](cGameEvent& e) { e.value = 777; }), 777, -1, 0},
      {"production collected", Event(EventProductionCollected), 140, -1, 0},
      {"wasps chased", Event(EventBonusPicked, sub(Key("wasps"))), 0, 12, 1},
      {"snow leopard chased", Event(EventBonusPicked, sub(Key("snowLeopard"))), 0, 17, 1},
      {"chest", Event(EventBonusPicked, sub(Key("chest"))), 0, -1, 0},
      {"shop built", Event(EventShopBuilt), 0, 21, 1},
      {"totem lit", Event(EventTotemLit), 0, 22, 1},
      {"worker sent", Event(EventWorkerSent), 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row so that points is the event's whole score and not a running sum.
    model_->levelScore.Clear();
    // Starting from 5 rather than 0 tells adding apart from overwriting: a counter set to 1 would
    // fail where 6 is expected.
    for (i32& n : counters_) n = 5;
    Journal().clear();
    model_->OnEvent(c.event);
    EXPECT_EQ(model_->levelScore.score, c.points);
    // Goes over the whole array, so an event that raises a second counter fails too.
    for (i32 i = 0; i < Game::kAchievementCount; ++i)
      EXPECT_EQ(counters_[i], i == c.achievement ? 5 + c.achievementAmount : 5) << "counter " << i;
    // A row without an achievement expects an empty journal, meaning the hook must not be called
    // at all, not even with an unchanged count.
    const std::vector<std::string> medal =
        c.achievement < 0 ? std::vector<std::string>{}
                          : std::vector<std::string>{"medal " + std::to_string(c.achievement) + " " +
                                                     std::to_string(5 + c.achievementAmount) + " at 11,22"};
    EXPECT_EQ(Journal(), medal);
  }
}

// Follows a short run of events on one model to separate three records: what the player gained,
// what was spent, and which resources have appeared in the level.
TEST_F(ModelScore, GainedSpentTasksAndSeenResources) {
  // Stone arrives with value 0, so it must be left out of gained but still be marked as seen.
  model_->OnEvent(Event(EventResourceAdded, [](cGameEvent& e) { e.resource = ResourceStone, e.amount = 7, e.value = 0; }));
  model_->OnEvent(Event(EventResourceAdded, [](cGameEvent& e) { e.resource = ResourceHoney, e.amount = 4, e.value = 1; }));
  model_->OnEvent(Event(EventResourceSpent, [](cGameEvent& e) { e.resource = ResourceHoney, e.amount = 3, e.value = 1; }));
  model_->OnEvent(Event(EventTaskCompleted));
  model_->OnEvent(Event(EventTaskCompleted));
  const cLevelScore& s = model_->levelScore;
  EXPECT_EQ(s.gained[ResourceStone], 0) << "starting stock and refunds are not the player's gain";
  EXPECT_EQ(s.gained[ResourceHoney], 4);
  EXPECT_EQ(s.spent[ResourceHoney], 3);
  EXPECT_EQ(s.tasksCompleted, 2);
  for (i32 i = 0; i < kResourceCount; ++i) {
    // Water and wood have no event in this test, so they must already count as seen from the start
    // of the level. Stone and honey join them through the events above.
    const bool seen = i == ResourceWater || i == ResourceWood || i == ResourceStone || i == ResourceHoney;
    EXPECT_EQ(model_->result.resourceSeen[i], seen ? 1 : 0) << i;
  }
}

// Once the state is no longer playing, score, task count and achievements stand still, but
// resourceSeen is still updated.
TEST_F(ModelScore, NothingCountsOnceTheLevelIsOver) {
  for (Game::ModelState state : {Game::kModelAwaitTotems, Game::kModelFinished, Game::kModelGameOver}) {
    SCOPED_TRACE(state);
    // The state is set directly, which avoids having to play a level through to each of its
    // endings.
    model_->state = state;
    model_->OnEvent(Event(EventTaskCompleted));
    model_->OnEvent(Event(EventTotemLit));
    model_->OnEvent(Event(EventResourceAdded, [](cGameEvent& e) { e.resource = ResourceFur, e.amount = 2, e.value = 1; }));
    EXPECT_EQ(model_->levelScore.score, 0);
    EXPECT_EQ(model_->levelScore.tasksCompleted, 0);
    // 22 is the counter a lit totem raises while the level is being played.
    EXPECT_EQ(counters_[22], 0);
    EXPECT_EQ(model_->result.resourceSeen[ResourceFur], 1);
  }
}

// Sums stop at their limit instead of overflowing; signed overflow would be undefined behaviour
// and could turn a high score negative.
TEST_F(ModelScore, CountersNeverWrap) {
  // The upgrade is worth 20 points, so the plain sum would be 1000010. The score has to stop at
  // kLevelScoreMax instead.
  model_->levelScore.score = 999990;
  model_->OnEvent(Event(EventBuildingUpgraded));
  EXPECT_EQ(model_->levelScore.score, kLevelScoreMax);
  // The score is already at its limit here, so adding INT32_MAX in plain 32-bit arithmetic would
  // overflow before any later comparison could cap it.
  for (i32 i = 0; i < 2; ++i) model_->OnEvent(Event(EventBonusScorePicked, [](cGameEvent& e) { e.value = INT32_MAX; }));
  EXPECT_EQ(model_->levelScore.score, kLevelScoreMax);
  // Only 10 units of room are left for a delivery of 1000, so both the counter and the gained
  // amount must end exactly at INT32_MAX.
  counters_[ResourceWood] = INT32_MAX - 10;
  model_->levelScore.gained[ResourceWood] = INT32_MAX - 10;
  model_->OnEvent(Event(EventResourceAdded, [](cGameEvent& e) { e.resource = ResourceWood, e.amount = 1000, e.value = 1; }));
  EXPECT_EQ(counters_[ResourceWood], INT32_MAX);
  EXPECT_EQ(model_->levelScore.gained[ResourceWood], INT32_MAX);
}

// The result of a level that ends at a given time; the clock has 30 s bonus, 60 s level, 20 s dark.
class ModelResult : public ModelScore {
protected:
  // Starts the level, completes it at completeAt (never when negative) and steps until it ends.
  void play(bool expert, i32 completeAt) {
    // Times are in milliseconds and must be set before BeginLevel below, so that the level starts
    // with them.
    balance_.tBonusTime = 30000;
    balance_.tLevelTime = 60000;
    balance_.tDarkTime = 20000;
    // The dispatcher lives only as long as this call, so the global pointer has to be reset before
    // returning.
    cEventDispatcher dispatcher;
    gEventDispatcher = &dispatcher;
    // Replaces the fixture's model, so a score or task count set before play() is lost and
    // counters_ is no longer attached. Results are read from the new model_ afterwards.
    model_ = std::make_unique<cGameModel>();
    // The model hears that the tasks are done through the dispatcher; without this subscription
    // the event would not reach it.
    dispatcher.Subscribe(EventAllTasksCompleted, model_.get());
    model_->BeginLevel(7, expert);
    cPlayerCommand command;
    command.Init(kCommandStart);
    // The clock stands still until the start command, so it has to come before the first step.
    Game::ExecutePlayerCommand(command, model_.get());
    // The bound of 400 s keeps a level that fails to end from looping forever. It lies well beyond
    // the longest case, 110 s.
    for (i32 now = 0; now < 400000; now += 25) {
      // Compared before the step, so completing at 10000 happens after exactly 400 steps of 25 ms
      // and gives a timeUsed of 10000. completeAt must be a multiple of 25 to be hit; -1 matches
      // no step.
      if (now == completeAt) {
        command.Init(kCommandCompleteLevel);
        Game::ExecutePlayerCommand(command, model_.get());
      }
      // A return of 1 means the level has ended and its result is filled in.
      if (model_->Update(25) == 1) break;
    }
    gEventDispatcher = nullptr;
  }
};

// With 30 s bonus and 60 s level time, overtime begins at 90 s. Without expert it has no limit, so
// a win at 100 s still counts; with expert it lasts 20 s more and the level is lost at 30 + 60 +
// 20 = 110 s. The bonuses of 30 and 10 equal values[2] and values[0] of the score table.
TEST_F(ModelResult, TimeUsedAndTimeBonus) {
  struct Case {
    const char* name;
    bool expert;
    i32 completeAt;
    u8 won;
    i32 timeUsed;
    i32 timeBonus;
    u8 inBonusTime;
  };
  const Case cases[] = {
      {"won in the bonus time", false, 10000, 1, 10000, 30, 1},
      {"won in the normal time", false, 40000, 1, 40000, 10, 0},
      {"won in untimed overtime", false, 100000, 1, 100000, 0, 0},
      {"won in timed overtime", true, 95000, 1, 95000, 0, 0},
      {"lost by the clock", true, -1, 0, 110000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.expert, c.completeAt);
    const cLevelResult& r = model_->result;
    EXPECT_EQ(r.won, c.won);
    EXPECT_EQ(r.timeUsed, c.timeUsed);
    EXPECT_EQ(r.timeBonus, c.timeBonus);
    EXPECT_EQ(r.inBonusTime, c.inBonusTime);
  }
}

// Checks the parts of the result that come from outside the model: the stock, the distance walked
// and the fireworks hook.
TEST_F(ModelResult, PartsFromTasksStockWalkAndEvents) {
  Map::gWalkingTotal = 10.25f;
  Game::LevelHooks().tasks.exists = [] { return true; };
  Game::LevelHooks().effects.startFireworks = [] { Note("fireworks"); };
  cResourceStore store;
  // Five workers are in stock, but only 3 water and 2 fur are paid for, which gives 5 units at
  // 130. The workers still appear in finalStock.
  store.Add(ResourceWorker, 5, false, Point{});
  store.Add(ResourceWater, 3, false, Point{});
  store.Add(ResourceFur, 2, false, Point{});
  gResourceStore = &store;
  // Set on the model that play() throws away, so the zeros expected below prove that the result
  // belongs to the new one.
  model_->levelScore.score = 1234;
  model_->levelScore.tasksCompleted = 2;
  play(false, 1000);
  // The store is a local object, so the global pointer must not outlive it.
  gResourceStore = nullptr;
  // The walking total is global too and would otherwise leak into the walk score of later tests.
  Map::gWalkingTotal = 0.0f;
  const cLevelResult& r = model_->result;
  EXPECT_EQ(r.eventScore, 0) << "a fresh model for the play";
  EXPECT_EQ(r.tasksScore, 0);
  EXPECT_EQ(r.resourcesScore, 130 * 5) << "workers are not counted";
  // 110 x 10.25 is 1127.5, so cutting off the fraction would give 1127.
  EXPECT_EQ(r.walkScore, 1128) << "110 x 10.25, rounded";
  EXPECT_EQ(r.finalStock[ResourceWorker], 5);
  EXPECT_EQ(r.finalStock[ResourceFur], 2);
  // Comparing the whole journal also proves that the fireworks start just once.
  EXPECT_EQ(Journal(), std::vector<std::string>{"fireworks"});
}

// Does the steps of play() by hand, because the task events have to be sent between BeginLevel and
// the end of the level.
TEST_F(ModelResult, TasksScoreAndEventScoreOfThePlay) {
  Game::LevelHooks().tasks.exists = [] { return true; };
  balance_.tBonusTime = 30000;
  balance_.tLevelTime = 60000;
  cEventDispatcher dispatcher;
  gEventDispatcher = &dispatcher;
  model_ = std::make_unique<cGameModel>();
  dispatcher.Subscribe(EventAllTasksCompleted, model_.get());
  // Needed here in addition to the completion event: the two finished tasks are counted only if
  // they reach the model.
  dispatcher.Subscribe(EventTaskCompleted, model_.get());
  model_->BeginLevel(7, false);
  dispatcher.Send(Event(EventTaskCompleted));
  dispatcher.Send(Event(EventTaskCompleted));
  dispatcher.Send(Event(EventAllTasksCompleted));
  i32 result = 0;
  // At most 100 steps, 2.5 s of model time, so a level that does not end fails the check below
  // instead of hanging.
  for (i32 i = 0; i < 100 && result == 0; ++i) result = model_->Update(25);
  gEventDispatcher = nullptr;
  EXPECT_EQ(result, 1);
  // A finished task pays twice: 180 at once into the event score and 70 more when the level result
  // is made up.
  EXPECT_EQ(model_->result.tasksScore, 2 * 70);
  EXPECT_EQ(model_->result.eventScore, 2 * 180);
}

// Checks the mapping from event to counter on its own, without a model. A delivery counts its
// amount, while the other events count 1 whatever their amount is. Counter 0 is shared by
// delivered workers and, in the table further up, by barn upgrades; the barn row here has value 1,
// a silent upgrade, and counts nothing.
TEST(ModelAchievements, IndexTable) {
  struct Case {
    i32 id;
    u32 type, subType;
    i32 resource, amount, value;
    i32 index, counted;
  };
  const Case cases[] = {
      {EventResourceAdded, 0, 0, ResourceWorker, 3, 1, 0, 3},
      {EventResourceAdded, 0, 0, ResourceFur, 9, 1, 11, 9},
      {EventResourceAdded, 0, 0, ResourceFur, 9, 0, -1, 0},
      {EventResourceAdded, 0, 0, kNoResource, 9, 1, -1, 0},
      {EventBonusPicked, 0, Key("snake"), 0, 0, 0, 13, 1},
      {EventBonusPicked, 0, Key("boar"), 0, 0, 0, 14, 1},
      {EventBonusPicked, 0, Key("goat"), 0, 0, 0, 15, 1},
      {EventBonusPicked, 0, Key("bear"), 0, 0, 0, 16, 1},
      {EventBonusPicked, 0, Key("treasure"), 0, 0, 0, -1, 0},
      {EventBuildingUpgraded, 0, Key("barn"), 0, 0, 1, -1, 0},
      {EventObjectRepaired, Key("totem"), 0, 0, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    cGameEvent e = Event(c.id);
    // Sets the fields outright, so a row does not depend on the defaults InitGameEvent leaves
    // behind.
    e.type = c.type;
    e.subType = c.subType;
    e.resource = c.resource;
    e.amount = c.amount;
    e.value = c.value;
    // -7 is neither a valid index nor the table's -1, so an output left unwritten is noticed.
    i32 index = -7, amount = -7;
    EXPECT_EQ(Game::AchievementFor(e, index, amount), c.index >= 0) << c.id;
    // The outputs are compared only when the function reports an achievement; otherwise a caller
    // must not rely on them.
    if (c.index >= 0) {
      EXPECT_EQ(index, c.index) << c.id;
      EXPECT_EQ(amount, c.counted) << c.id;
    }
  }
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

// The rising messages: their text or amount and animation, in every state of the model.
TEST_F(ModelScore, FlyingMessages) {
  // In the playing state a chased boar also raises a counter; without this its medal note would
  // land among the messages.
  Game::LevelHooks().achievements.countProgress = nullptr;
  cMap map;
  // Messages appear only while a level map is set, as the last check of this test shows.
  gLevelMap = &map;
  Game::LevelHooks().effects.flyingMessage = [](Point at, const wchar16* text, const char* animation) {
    std::string narrow;
    // Narrowing each character is enough because the texts used here are plain ASCII. A null text
    // yields an empty string.
    for (const wchar16* c = text; c != nullptr && *c != 0; ++c) narrow += char(*c);
    Note(std::to_string(at.x) + "," + std::to_string(at.y) + " " + narrow + (animation ? std::string(" ") + animation : ""));
  };
  // Must be in place before the first message looks up its text.
  writeFile("data/translation.ini", "#FLYING_MESSAGE_OBJECT_REPAIRED=Repaired\n#FLYING_MESSAGE_TREASURE_FOUND=Found\n"
                                    "#FLYING_MESSAGE_OBSTACLE_REMOVED=Cleared\n#FLYING_MESSAGE_WARMED=Warm\n");
  struct Case {
    const char* name;
    cGameEvent event;
    std::string shown;  // empty: none
  };
  const auto sub = [](const char* word) { return [word](cGameEvent& e) { e.subType = Key(word); }; };
  // Amounts are built from the event instead of the translation: 3 wood brought home gives "+3"
  // with the animation "Wood_Flying". A worker coming home with nothing shows no message, nor does
  // a silent upgrade.
  const Case cases[] = {
      {"repaired", Event(EventObjectRepaired), "11,22 Repaired"},
      {"warmed worker", Event(EventWorkerWarmed), "11,22 Warm"},
      {"treasure", Event(EventBonusPicked, sub("treasure")), "11,22 Found"},
      {"boar chased", Event(EventBonusPicked, sub("boar")), "11,22 Cleared"},
      {"silent upgrade", Event(EventBuildingUpgraded, [](cGameEvent& e) { e.value = 1; }), ""},
      {"score bonus", Event(EventBonusScorePicked, [](cGameEvent& e) { e.value = 250; }), "11,22 +250"},
      {"cargo home", Event(EventWorkerSentHome, [](cGameEvent& e) { e.resource = ResourceWood, e.amount = 3; }),
       "11,22 +3 Wood_Flying"},
      {"empty-handed home", Event(EventWorkerSentHome), ""},
      {"task completed", Event(EventTaskCompleted), ""},
  };
  // Unlike the score, messages keep rising after play has ended, so the same expectations hold in
  // all three states.
  for (Game::ModelState state : {Game::kModelPlaying, Game::kModelAwaitTotems, Game::kModelGameOver}) {
    model_->state = state;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Journal().clear();
      model_->OnEvent(c.event);
      EXPECT_EQ(Journal(), c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    }
  }
  // Also required because the map is a local object that ends with this test.
  gLevelMap = nullptr;
  Journal().clear();
  model_->OnEvent(Event(EventObjectRepaired));
  EXPECT_TRUE(Journal().empty()) << "no message without a level map";
}

// The end of a level done with fog: at once unless every totem is lit, then the walking fires.
TEST_F(ModelScore, TotemsHoldTheEndBack) {
  struct Case {
    const char* name;
    i32 expected, lit;
    bool firesLit;
    Game::ModelState state;
  };
  const Case cases[] = {
      {"a totem unlit: won at once", 2, 1, false, Game::kModelFinished},
      {"every totem lit: the walking fires first", 2, 2, false, Game::kModelAwaitTotems},
      {"every totem and fire lit", 2, 2, true, Game::kModelFinished},
      {"no totems", 0, 0, true, Game::kModelFinished},
  };
  // Static so that the lambda below can read it without a capture.
  static bool firesLit;
  Game::LevelHooks().effects.walkingFireTotemsLit = [] { return firesLit; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Map::cFog fog;
    fog.expectedTotems = c.expected;
    fog.litTotems = c.lit;
    // The fog has to be in place before the level begins and ends, since its totem counts decide
    // how the level closes.
    Map::gFog = &fog;
    firesLit = c.firesLit;
    model_ = std::make_unique<cGameModel>();
    model_->BeginLevel(7, false);
    model_->OnEvent(Event(EventAllTasksCompleted));
    // Set in every row, even with one of two totems unlit, so it marks the end of the wait for
    // totems and not that they are lit.
    EXPECT_EQ(fog.areTotemsDone, 1);
    // 41 steps of 25 ms are 1025 ms, just over a second, after which the state must have settled.
    // With both totems lit but the walking fires still out, it has to be waiting even then.
    for (i32 i = 0; i < 41; ++i) model_->Update(25);
    EXPECT_EQ(model_->state, c.state);
    // The fog belongs to this pass of the loop, so the pointer is dropped before the object is.
    Map::gFog = nullptr;
  }
}

TEST_F(ModelScore, TheFogShowsOnlyOnLevelsWithFog) {
  Map::cFog fog;
  Map::gFog = &fog;
  // Alternates twice on the same fog object, so beginning a level must both set and clear the
  // Hidden flag; setting it alone would fail on the next value.
  for (u8 withFog : {0, 1, 0, 1}) {
    // Changed before BeginLevel, which is where the flag is decided.
    balance_.fog = withFog;
    model_ = std::make_unique<cGameModel>();
    model_->BeginLevel(7, false);
    EXPECT_EQ(fog.Has(Map::ObjectFlags::Hidden), withFog == 0);
  }
  Map::gFog = nullptr;
}

}  // namespace
}  // namespace leveltest
